// KeyBindings: which key of the keyboard does what, as the player chose on the controls page.
//
// Each action of the run and the lobby is named by the key the game reads for it (LeftArrow: a
// lane to the left, or the focus to the left; Space: the skill, or press; Escape: pause or back;
// ...), and the player may bind another key of the keyboard to it. The window feeds every key it
// gets through Feed, which queues the action's own key on the engine's input. So the game, the
// run's journal and its replays only ever see the default keys: a run recorded with remapped keys
// replays on any install, whatever that install's bindings, and the journal's format stays as it
// is.
//
// Keys are named as the window hands them over (KeyId): a printable key by its unshifted
// character ('a', '7', ';', ' '), the others by the named ids below. One key does one action: a
// key already bound to another action is refused, and the bindings keep their old keys. Escape
// always cancels a rebind, so it cannot be bound to another action (Reset gives it back to Back).
// The phone's back key always means Escape, and N stays the development key when no action
// holds it.
//
// Each binding is an int in the preference store under its own key, written at once. Like the
// other device settings they are local: the cloud save never carries them. A damaged store (an
// unknown key, or one key on two actions) reads as the defaults.
#pragma once

#include "input.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pawvane {

class PreferenceStore;

using KeyId = int32_t;

namespace key_id {
inline constexpr KeyId kBackspace = 8, kTab = 9, kReturn = 13, kEscape = 27, kSpace = 32,
                       kDelete = 127;
inline constexpr KeyId kLeft = 256, kRight = 257, kUp = 258, kDown = 259;
inline constexpr KeyId kInsert = 260, kHome = 261, kEnd = 262, kPageUp = 263, kPageDown = 264;
inline constexpr KeyId kLeftShift = 270, kRightShift = 271, kLeftCtrl = 272, kRightCtrl = 273,
                       kLeftAlt = 274, kRightAlt = 275;
inline constexpr KeyId kF1 = 280;        // kF1 + 0 .. kF1 + 11 (F11 belongs to the window)
inline constexpr KeyId kKeypad0 = 300;   // kKeypad0 + 0 .. kKeypad0 + 9
inline constexpr KeyId kPhoneBack = 400; // not a keyboard key: never bound, always Escape
} // namespace key_id

class KeyBindings {
public:
    static constexpr size_t kActionCount = 7;
    // The actions a key can be bound to, in the order of the controls page.
    static constexpr std::array<KeyCode, kActionCount> kActions{
        KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow,
        KeyCode::Space,     KeyCode::Escape,     KeyCode::Return};

    // What the last offered key did.
    enum class Outcome : uint8_t {
        None,      // nothing offered yet
        Listening, // waiting for a key (Listen, or after a refusal)
        Bound,     // the key now does the action
        Refused,   // the key already does another action (refusedBy); still listening
        Cancelled  // Escape: nothing changed
    };

    static KeyId DefaultKey(KeyCode action);
    // The preference key of `action`'s binding; empty for a key that is no action.
    static std::string_view StoreKey(KeyCode action);
    // Whether the window hands this key over and it may be bound.
    static bool Bindable(KeyId key);
    // The key's name as its keycap prints it ("A", "7", "←", "Enter"); Space has none of its own
    // (the screen names it in the player's language).
    static std::string KeyName(KeyId key);

    // The defaults, held in memory only until Attach.
    KeyBindings();
    // Reads the bindings from `store` and writes every later change to it (null: memory only).
    // The store must outlive this object.
    void Attach(PreferenceStore* store);

    KeyId Bound(KeyCode action) const;
    // The action `key` does, if any.
    std::optional<KeyCode> ActionOf(KeyId key) const;
    // Binds `key` to `action` and stores it: Bound, or Refused (changing nothing) when another
    // action holds it or it cannot be bound.
    Outcome Bind(KeyCode action, KeyId key);
    // Every action back to its default key.
    void ResetDefaults();

    // ---- rebinding by a key press ----------------------------------------------------------
    // The next key pressed is offered to `action` instead of reaching the game.
    void Listen(KeyCode action);
    void StopListening();
    std::optional<KeyCode> listeningFor() const { return listening_; }
    // The action of the last Listen (Count before any), which a Bound outcome is about.
    KeyCode asked() const { return asked_; }
    Outcome outcome() const { return outcome_; }
    // The action that holds the key of the last refusal.
    KeyCode refusedBy() const { return refusedBy_; }

    // A key of the window going down or up. While listening, a press is offered to the action
    // (Escape cancels) and the game sees nothing of it; otherwise the action's own key is queued
    // on `input`. A release goes out as the key its press went out as, so a binding changed while
    // a key is held leaves nothing held.
    void Feed(KeyId key, bool down, Input& input);

    // Rises with every change of a binding, of listening, or of the outcome.
    uint64_t changes() const { return changes_; }

private:
    static size_t Index(KeyCode action);
    void Changed() { ++changes_; }

    std::array<KeyId, kActionCount> keys_{};
    PreferenceStore* store_ = nullptr;
    std::optional<KeyCode> listening_;
    KeyCode asked_ = KeyCode::Count;
    Outcome outcome_ = Outcome::None;
    KeyCode refusedBy_ = KeyCode::Count;
    uint64_t changes_ = 0;
    // The keys held down that reached the game, and as which key.
    struct Held {
        KeyId key;
        KeyCode as;
    };
    std::array<Held, 8> held_{};
    size_t heldCount_ = 0;
};

} // namespace pawvane
