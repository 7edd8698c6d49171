// The player's key bindings: the one-key-one-action rule, the window's keys turned into each
// action's default key (and taken by a rebind instead), and the bindings kept in the store.
#include "platform/engine.h"
#include "platform/key_bindings.h"
#include "platform/preference_store.h"
#include "temp_dir.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

using Outcome = KeyBindings::Outcome;
using pawvane::testing::TempDir;
using namespace key_id;

// Records what the bindings queue on the engine's input, as the run's journal sees it.
class Queued final : public InputRecorder {
public:
    // Attaches itself for its whole lifetime, so the Input must be declared before it: locals are
    // destroyed in reverse order, and the destructor still calls into the Input.
    explicit Queued(Input& input) : input_(input) { input_.SetRecorder(this); }
    ~Queued() { input_.SetRecorder(nullptr); }
    std::vector<std::pair<KeyCode, bool>> keys;

private:
    // Keeps just the key and its direction, which is enough here as these tests queue nothing but
    // keys.
    void OnQueued(const InputEvent& e) override { keys.emplace_back(e.key, e.down); }
    Input& input_;
};

TEST(KeyBindings, AKeyDoesOneActionAndARefusalChangesNothing) {
    struct Case {
        const char* what;
        KeyCode action;
        KeyId key;
        Outcome want;
        // Not looked at when the key is bound. On a refusal, Count means that no other action
        // stands in the way: the key itself or the action cannot be bound.
        KeyCode refusedBy; // on a refusal
    };
    // In order, each on the bindings the rows above left.
    const Case cases[] = {
        {"a free letter", KeyCode::LeftArrow, 'a', Outcome::Bound, KeyCode::Count},
        {"the action's own key again", KeyCode::LeftArrow, 'a', Outcome::Bound, KeyCode::Count},
        {"a key another action holds", KeyCode::RightArrow, 'a', Outcome::Refused,
         KeyCode::LeftArrow},
        {"a default key of another action", KeyCode::UpArrow, kSpace, Outcome::Refused,
         KeyCode::Space},
        {"the key given up by a rebind", KeyCode::RightArrow, kLeft, Outcome::Bound,
         KeyCode::Count},
        {"a capital (the window never hands one over)", KeyCode::Return, 'A', Outcome::Refused,
         KeyCode::Count},
        {"F11, the window's own", KeyCode::Return, kF1 + 10, Outcome::Refused, KeyCode::Count},
        {"the phone's back key", KeyCode::Return, kPhoneBack, Outcome::Refused, KeyCode::Count},
        {"the N of development", KeyCode::DownArrow, 'n', Outcome::Bound, KeyCode::Count},
        {"no action", KeyCode::N, 'q', Outcome::Refused, KeyCode::Count},
    };
    // Shared by all rows, so moving a row can change its outcome. RightArrow may take kLeft in the
    // fifth row only because the first row moved LeftArrow to 'a'.
    KeyBindings keys;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both directions of the mapping are saved before the attempt, since a refusal must leave
        // the action's key and the key's action as they were.
        const KeyId before = keys.Bound(c.action);
        const auto held = keys.ActionOf(c.key);
        EXPECT_EQ(keys.Bind(c.action, c.key), c.want);
        if (c.want == Outcome::Bound) {
            EXPECT_EQ(keys.Bound(c.action), c.key);
            EXPECT_EQ(keys.ActionOf(c.key), c.action);
        } else {
            EXPECT_EQ(keys.Bound(c.action), before);
            EXPECT_EQ(keys.ActionOf(c.key), held);
            EXPECT_EQ(keys.refusedBy(), c.refusedBy);
        }
    }
    // Whatever was bound, every action still has a key of its own.
    for (KeyCode a : KeyBindings::kActions)
        for (KeyCode b : KeyBindings::kActions)
            EXPECT_TRUE(a == b || keys.Bound(a) != keys.Bound(b)) << static_cast<int>(a);
}

// Feed takes a physical key, finds the action bound to it and queues that action's default key on
// the input. With LeftArrow on 'a', pressing 'a' reaches the recorder as LeftArrow, so game code
// can go on asking for the default keys whatever the player chose.
TEST(KeyBindings, TheGameSeesTheDefaultKeyOfTheActionAPhysicalKeyIsBoundTo) {
    Input input;
    Queued queued(input);
    KeyBindings keys;
    ASSERT_EQ(keys.Bind(KeyCode::LeftArrow, 'a'), Outcome::Bound);
    keys.Feed('a', true, input);
    keys.Feed('a', true, input);   // held: no second press
    keys.Feed(kLeft, true, input); // given up: does nothing
    keys.Feed(kPhoneBack, true, input);
    keys.Feed('n', true, input);
    keys.Feed('q', true, input); // bound to nothing
    // Six presses leave three events. The phone's back key arrives as Escape and 'n' as N without
    // any binding made here; the repeat, the given-up key and the unbound 'q' leave nothing.
    const std::vector<std::pair<KeyCode, bool>> want{
        {KeyCode::LeftArrow, true}, {KeyCode::Escape, true}, {KeyCode::N, true}};
    EXPECT_EQ(queued.keys, want);

    // A binding changed while its key is held: the release still lets go of what was pressed.
    queued.keys.clear();
    ASSERT_EQ(keys.Bind(KeyCode::LeftArrow, 'z'), Outcome::Bound);
    // The release follows what the press sent, not the current bindings: 'a' is bound to nothing
    // by now, but without this event LeftArrow would stay held in the game.
    keys.Feed('a', false, input);
    keys.Feed(kLeft, false, input); // never went down
    const std::vector<std::pair<KeyCode, bool>> released{{KeyCode::LeftArrow, false}};
    EXPECT_EQ(queued.keys, released);
}

// Listen puts the bindings into a wait in which Feed hands presses to the rebind instead of the
// game. A refused key keeps the wait open, a bound or cancelling one ends it. The recorder is
// checked once at the end, so it covers all three waits together.
TEST(KeyBindings, ARebindTakesTheNextPressAndEscapeCancelsIt) {
    Input input;
    Queued queued(input);
    KeyBindings keys;
    keys.Feed(kUp, true, input); // held when the wait begins
    // Drops the press made before the wait, so the final list holds only what came after it.
    queued.keys.clear();

    keys.Listen(KeyCode::UpArrow);
    keys.Feed(kSpace, true, input);
    EXPECT_EQ(keys.outcome(), Outcome::Refused);
    EXPECT_EQ(keys.refusedBy(), KeyCode::Space);
    EXPECT_EQ(keys.listeningFor(), KeyCode::UpArrow) << "still waiting for a free key";
    keys.Feed(kUp, false, input); // a release is not a press: it goes out as it came in
    keys.Feed('w', true, input);
    EXPECT_EQ(keys.outcome(), Outcome::Bound);
    EXPECT_FALSE(keys.listeningFor());
    EXPECT_EQ(keys.Bound(KeyCode::UpArrow), 'w');
    // 'w' now belongs to UpArrow, but its press never reached the game, so its release must not
    // either; otherwise a second UpArrow release would show up in the list below.
    keys.Feed('w', false, input); // its press was the rebind's
    keys.Feed(kSpace, false, input);

    keys.Listen(KeyCode::Escape);
    // Escape cancels even when the action being rebound is Escape itself. The key stays the same
    // either way, so only the outcome tells a cancel from a bind.
    keys.Feed(kEscape, true, input);
    EXPECT_EQ(keys.outcome(), Outcome::Cancelled);
    EXPECT_EQ(keys.Bound(KeyCode::Escape), kEscape);
    keys.Listen(KeyCode::LeftArrow);
    keys.Feed(kPhoneBack, true, input);
    EXPECT_EQ(keys.outcome(), Outcome::Cancelled) << "the phone's back key cancels too";
    EXPECT_EQ(keys.Bound(KeyCode::LeftArrow), kLeft);

    const std::vector<std::pair<KeyCode, bool>> want{{KeyCode::UpArrow, false}};
    EXPECT_EQ(queued.keys, want) << "no press during a wait reached the game";
}

TEST(KeyBindings, BindingsAreKeptAcrossARelaunchAndResetToTheDefaults) {
    TempDir dir;
    // Outlives each launch and holds only a pointer to the store, so prefs must be set again
    // before the next Engine is built.
    EngineServices services;
    {
        PreferenceStore prefs(dir.path());
        services.prefs = &prefs;
        // Declared after the store, so it is destroyed first. The closing brace ends both, and the
        // next block has to read the bindings back from the directory.
        Engine engine(services);
        ASSERT_EQ(engine.keyBindings().Bind(KeyCode::LeftArrow, 'a'), Outcome::Bound);
        ASSERT_EQ(engine.keyBindings().Bind(KeyCode::Return, kF1), Outcome::Bound);
    }
    {
        PreferenceStore prefs(dir.path());
        services.prefs = &prefs;
        Engine engine(services);
        EXPECT_EQ(engine.keyBindings().Bound(KeyCode::LeftArrow), 'a');
        EXPECT_EQ(engine.keyBindings().Bound(KeyCode::Return), kF1);
        EXPECT_EQ(engine.keyBindings().Bound(KeyCode::RightArrow), kRight);
        // Done in the second launch, so that the third can tell a stored reset from one made only
        // in memory: there LeftArrow would still read 'a'.
        engine.keyBindings().ResetDefaults();
        for (KeyCode a : KeyBindings::kActions)
            EXPECT_EQ(engine.keyBindings().Bound(a), KeyBindings::DefaultKey(a));
    }
    PreferenceStore prefs(dir.path());
    services.prefs = &prefs;
    Engine engine(services);
    EXPECT_EQ(engine.keyBindings().Bound(KeyCode::LeftArrow), kLeft) << "the reset was kept";
}

// One bad entry sends the bindings back to the defaults. With 'a' stored for both LeftArrow and
// RightArrow, neither keeps it. A clash can also involve an action with nothing stored: Return on
// kSpace collides with the default of Space.
TEST(KeyBindings, ADamagedStoreReadsAsTheDefaults) {
    struct Case {
        const char* what;
        std::vector<std::pair<KeyCode, int>> stored;
    };
    const Case cases[] = {
        {"an unknown key", {{KeyCode::LeftArrow, 99999}}},
        {"one key on two actions", {{KeyCode::LeftArrow, 'a'}, {KeyCode::RightArrow, 'a'}}},
        {"a default key taken by another action", {{KeyCode::Return, kSpace}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        PreferenceStore prefs(dir.path());
        // Written straight to the store, past the checks in Bind, which would refuse such values.
        for (const auto& [action, key] : c.stored)
            prefs.SetInt(KeyBindings::StoreKey(action), key);
        KeyBindings keys;
        // The stored keys are read here, so they have to be in place before this call.
        keys.Attach(&prefs);
        for (KeyCode a : KeyBindings::kActions)
            EXPECT_EQ(keys.Bound(a), KeyBindings::DefaultKey(a));
    }
}

// Letters have lower-case ids but print as capitals. The function and keypad keys are numbered in
// a row, so kF1 + 11 is F12 and kKeypad0 + 4 is "Num 4". The right shift key is named without its
// side.
TEST(KeyBindings, KeysAreNamedAsTheirKeycapsPrintThem) {
    const std::pair<KeyId, const char*> cases[] = {{'a', "A"},
                                                   {'7', "7"},
                                                   {';', ";"},
                                                   {kLeft, "\u2190"},
                                                   {kReturn, "Enter"},
                                                   {kEscape, "Esc"},
                                                   {kF1 + 11, "F12"},
                                                   {kKeypad0 + 4, "Num 4"},
                                                   {kRightShift, "Shift"}};
    for (const auto& [key, name] : cases)
        EXPECT_EQ(KeyBindings::KeyName(key), name) << key;
}

} // namespace
} // namespace pawvane
