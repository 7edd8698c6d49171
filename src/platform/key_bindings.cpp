/*
 * Translates the window's keys into the keys the game reads, and keeps the player's choice of
 * them. Attach fills keys_ from the store or falls back to the defaults as a whole; Bind and
 * ResetDefaults then change keys_ and the store together. Feed offers a press to Bind while
 * listening, and otherwise maps it through ActionOf and queues the result on the input. It notes
 * each queued press in held_, so that the release matches it whatever the bindings are by then.
 */
#include "key_bindings.h"

#include "log.h"
#include "preference_store.h"

#include <algorithm>

namespace pawvane {
namespace {

using namespace key_id;

// Rows are found by position: the number Index gives for an action picks its entry in kActions, in
// this table and in keys_ alike.
struct ActionInfo {
    KeyCode action;
    KeyId defaultKey;
    std::string_view storeKey;
};
// In the order of KeyBindings::kActions.
constexpr std::array<ActionInfo, KeyBindings::kActionCount> kActionInfos{{
    {KeyCode::LeftArrow, kLeft, "SettingKeyLeft"},
    {KeyCode::RightArrow, kRight, "SettingKeyRight"},
    {KeyCode::UpArrow, kUp, "SettingKeyUp"},
    {KeyCode::DownArrow, kDown, "SettingKeyDown"},
    {KeyCode::Space, kSpace, "SettingKeySpace"},
    {KeyCode::Escape, kEscape, "SettingKeyBack"},
    {KeyCode::Return, kReturn, "SettingKeyConfirm"},
}};

struct NamedKey {
    KeyId key;
    std::string_view name;
};
// Being listed here also makes a key bindable, through FindNamed. Space therefore has a row
// despite its empty name, as IsPrintable leaves it out.
constexpr std::array<NamedKey, 21> kNamedKeys{{
    {kBackspace, "Backspace"},
    {kTab, "Tab"},
    {kReturn, "Enter"},
    {kEscape, "Esc"},
    {kSpace, ""},
    {kDelete, "Del"},
    {kLeft, "\u2190"},
    {kRight, "\u2192"},
    {kUp, "\u2191"},
    {kDown, "\u2193"},
    {kInsert, "Ins"},
    {kHome, "Home"},
    {kEnd, "End"},
    {kPageUp, "PgUp"},
    {kPageDown, "PgDn"},
    {kLeftShift, "Shift"},
    {kRightShift, "Shift"},
    {kLeftCtrl, "Ctrl"},
    {kRightCtrl, "Ctrl"},
    {kLeftAlt, "Alt"},
    {kRightAlt, "Alt"},
}};

// Accepts 280 to 291 except 290, which is F11; F12 at 291 still counts.
constexpr bool IsFunctionKey(KeyId key) {
    return key >= kF1 && key < kF1 + 12 && key != kF1 + 10;
}
constexpr bool IsKeypadDigit(KeyId key) {
    return key >= kKeypad0 && key < kKeypad0 + 10;
}
// A printable key: its unshifted character, so no capital letters.
constexpr bool IsPrintable(KeyId key) {
    return key > kSpace && key < kDelete && !(key >= 'A' && key <= 'Z');
}

const NamedKey* FindNamed(KeyId key) {
    const auto at = std::find_if(kNamedKeys.begin(), kNamedKeys.end(),
                                 [key](const NamedKey& n) { return n.key == key; });
    return at == kNamedKeys.end() ? nullptr : &*at;
}

} // namespace

// Gives kActionCount for KeyCode::N and KeyCode::Count, so callers must check the result before
// using it as an index.
size_t KeyBindings::Index(KeyCode action) {
    const auto at = std::find(kActions.begin(), kActions.end(), action);
    return static_cast<size_t>(at - kActions.begin()); // kActionCount: no action
}

KeyId KeyBindings::DefaultKey(KeyCode action) {
    const size_t i = Index(action);
    return i < kActionCount ? kActionInfos[i].defaultKey : 0;
}

std::string_view KeyBindings::StoreKey(KeyCode action) {
    const size_t i = Index(action);
    return i < kActionCount ? kActionInfos[i].storeKey : std::string_view{};
}

bool KeyBindings::Bindable(KeyId key) {
    return IsPrintable(key) || IsFunctionKey(key) || IsKeypadDigit(key) ||
           FindNamed(key) != nullptr;
}

std::string KeyBindings::KeyName(KeyId key) {
    if (IsPrintable(key)) {
        const char c = static_cast<char>(key);
        return std::string(1, c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    // Appended, not added: GCC 12 warns falsely on a literal plus a moved string.
    std::string name;
    // For example, 280 reads "F1" and 291 reads "F12"; on the keypad the count starts at zero, so
    // 304 reads "Num 4".
    if (IsFunctionKey(key)) return name.append("F").append(std::to_string(key - kF1 + 1));
    if (IsKeypadDigit(key)) return name.append("Num ").append(std::to_string(key - kKeypad0));
    if (const NamedKey* named = FindNamed(key)) return std::string(named->name);
    return "?";
}

KeyBindings::KeyBindings() {
    for (size_t i = 0; i < kActionCount; ++i)
        keys_[i] = kActionInfos[i].defaultKey;
}

// The keys are gathered in a local array and taken over only if the whole set is sound, so keys_
// never mixes stored and rejected values. Falling back to the defaults leaves the store as it was.
void KeyBindings::Attach(PreferenceStore* store) {
    store_ = store;
    std::array<KeyId, kActionCount> keys{};
    bool sound = true;
    for (size_t i = 0; i < kActionCount; ++i) {
        keys[i] = kActionInfos[i].defaultKey;
        if (!store_) continue;
        if (const std::optional<int> stored = store_->TryGetInt(kActionInfos[i].storeKey))
            keys[i] = *stored;
        // Only the entries before i are searched, since the later ones are not filled yet. If left
        // and right both hold 'a', the search at i = 1 stops at 0 instead of 1 and the set is
        // rejected.
        sound = sound && Bindable(keys[i]) &&
                std::find(keys.begin(), keys.begin() + static_cast<ptrdiff_t>(i), keys[i]) ==
                    keys.begin() + static_cast<ptrdiff_t>(i);
    }
    if (sound) {
        keys_ = keys;
    } else {
        // One action without a key, or two on one key, would leave the game unplayable.
        PV_LOG_WARN("keys: the stored bindings hold an unknown or doubled key; the defaults "
                    "stand");
        for (size_t i = 0; i < kActionCount; ++i)
            keys_[i] = kActionInfos[i].defaultKey;
    }
    Changed();
}

KeyId KeyBindings::Bound(KeyCode action) const {
    const size_t i = Index(action);
    return i < kActionCount ? keys_[i] : 0;
}

// Bound keys are looked up first, so a player who binds 'n' to an action gets that action and not
// KeyCode::N.
std::optional<KeyCode> KeyBindings::ActionOf(KeyId key) const {
    for (size_t i = 0; i < kActionCount; ++i)
        if (keys_[i] == key) return kActions[i];
    if (key == kPhoneBack) return KeyCode::Escape;
    if (key == 'n') return KeyCode::N;
    return std::nullopt;
}

KeyBindings::Outcome KeyBindings::Bind(KeyCode action, KeyId key) {
    const size_t i = Index(action);
    if (i == kActionCount || !Bindable(key)) {
        // Count marks a refusal where no other action holds the key, as opposed to a key already
        // taken.
        refusedBy_ = KeyCode::Count;
        PV_LOG_WARN("keys: key %d cannot be bound to action %d", key, static_cast<int>(action));
        return Outcome::Refused;
    }
    for (size_t other = 0; other < kActionCount; ++other)
        if (other != i && keys_[other] == key) {
            refusedBy_ = kActions[other];
            return Outcome::Refused;
        }
    // Offering an action the key it already has still answers Bound, but writes nothing and does
    // not count as a change.
    if (keys_[i] != key) {
        keys_[i] = key;
        if (store_) store_->SetInt(kActionInfos[i].storeKey, key);
        Changed();
    }
    return Outcome::Bound;
}

void KeyBindings::ResetDefaults() {
    for (size_t i = 0; i < kActionCount; ++i) {
        keys_[i] = kActionInfos[i].defaultKey;
        // The entry is deleted, not overwritten, so the next Attach finds nothing stored and takes
        // the default.
        if (store_) store_->DeleteKey(kActionInfos[i].storeKey);
    }
    listening_.reset();
    outcome_ = Outcome::None;
    Changed();
}

void KeyBindings::Listen(KeyCode action) {
    if (Index(action) == kActionCount) {
        PV_LOG_WARN("keys: %d is no action of the controls", static_cast<int>(action));
        return;
    }
    listening_ = action;
    asked_ = action;
    outcome_ = Outcome::Listening;
    Changed();
}

void KeyBindings::StopListening() {
    // Once a rebind has ended in Bound or Cancelled, listening_ is already empty, so returning
    // here keeps that outcome readable.
    if (!listening_) return;
    listening_.reset();
    if (outcome_ == Outcome::Listening || outcome_ == Outcome::Refused) outcome_ = Outcome::None;
    Changed();
}

void KeyBindings::Feed(KeyId key, bool down, Input& input) {
    // Releases are handled before the listening check, so a key pressed before Listen is still
    // released in the game while a rebind waits.
    if (!down) {
        for (size_t i = 0; i < heldCount_; ++i)
            if (held_[i].key == key) {
                input.QueueKey(held_[i].as, false);
                // The last entry fills the gap, as the order of held_ does not matter.
                held_[i] = held_[--heldCount_];
                return;
            }
        return; // its press was taken by a rebind, or did nothing
    }
    if (listening_) {
        // This must come before Bind, which would accept Escape as a bindable key. After a refusal
        // listening_ stays set, so the next press is offered too.
        if (key == kEscape || key == kPhoneBack) {
            listening_.reset();
            outcome_ = Outcome::Cancelled;
        } else {
            outcome_ = Bind(*listening_, key);
            if (outcome_ == Outcome::Bound) listening_.reset();
        }
        // Bind may already have counted the new binding, so one press can raise changes() by two;
        // compare it for difference, not by step.
        Changed();
        return;
    }
    const std::optional<KeyCode> as = ActionOf(key);
    if (!as) return;
    for (size_t i = 0; i < heldCount_; ++i)
        if (held_[i].key == key) return;    // already down
    if (heldCount_ == held_.size()) return; // more keys at once than any player holds
    // The entry is added together with the queued press. A press that returned earlier has no
    // entry, so its release is ignored as well.
    held_[heldCount_++] = {key, *as};
    input.QueueKey(*as, true);
}

} // namespace pawvane
