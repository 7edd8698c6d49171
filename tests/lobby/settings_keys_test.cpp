// The settings popup's controls page, played by taps and by keys as the window hands them over:
// a key bound by pressing it, a key in use refused with the action that holds it, Escape
// cancelling a wait, the bindings kept across a relaunch and reset, the help page naming the
// player's keys, and a run played with remapped keys whose input holds only the default keys.
#include "lobby/option_pup_control.h"
#include "lobby/settings_pup_control.h"
#include "lobby_fixture.h"
#include "object_path.h"
#include "platform/ui/label.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

using namespace key_id;

class SettingsKeysTest : public LobbyFixture {
protected:
    GameObject& In(std::string_view path) const {
        return ObjectAt(Named("SettingsPup"), std::string("ControlsTabPage/") + std::string(path));
    }
    std::string Shown(std::string_view row) const {
        return In(std::string(row) + "Button/Caption").GetComponent<Label>()->text;
    }
    std::string Message() const { return In("KeyMessage").GetComponent<Label>()->text; }
    std::string HelpText() const {
        return ObjectAt(Named("SettingsPup"), "HelpTabPage/KeyboardText")
            .GetComponent<Label>()
            ->text;
    }
    // A key of the keyboard as the window hands it over, pressed and released (two frames).
    void Press(KeyId key) {
        engine->keyBindings().Feed(key, true, engine->input);
        StepFrames(1);
        engine->keyBindings().Feed(key, false, engine->input);
        StepFrames(1);
    }
    SettingsPupControl& OpenControls() {
        Tap(Named("OptionsButton"));
        Settle();
        Tap(ObjectAt(Named("OptionPup"), "SettingsButton"));
        Settle();
        Tap(ObjectAt(Named("SettingsPup"), "ControlsTab"));
        return *Named("SettingsPup").GetComponent<SettingsPupControl>();
    }
    void English() { dm().myLanguage("English"); }
};

TEST_F(SettingsKeysTest, AKeyIsBoundByPressingItAndAKeyInUseIsRefused) {
    UIManager& ui = OpenLobby([this] { English(); });
    SettingsPupControl& pup = OpenControls();
    EXPECT_EQ(Shown("KeyLeft"), "\u2190");
    EXPECT_EQ(Shown("KeySpace"), "Space");
    EXPECT_EQ(Message(), "Tap a button, then press the new key. ") << "a keyed text without a word";

    struct Step {
        const char* what;
        const char* tap; // a row's button, or null
        KeyId press;
        const char* message;
        std::vector<std::pair<const char*, const char*>> shown; // row, key name
    };
    const Step steps[] = {
        {"the wait", "KeyLeft", 0, "Press the new key (Esc cancels) for: Left", {}},
        {"a free key", nullptr, 'a', "New key saved for: Left", {{"KeyLeft", "A"}}},
        {"a key in use",
         "KeyRight",
         'a',
         "That key is already used for: Left",
         {{"KeyLeft", "A"}, {"KeyRight", "\u2192"}}},
        {"Escape cancels", nullptr, kEscape, "Nothing changed. ", {{"KeyRight", "\u2192"}}},
        {"a second key",
         "KeyConfirm",
         kF1 + 1,
         "New key saved for: Confirm",
         {{"KeyConfirm", "F2"}}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.tap) Tap(In(std::string(s.tap) + "Button"));
        if (s.press) Press(s.press);
        EXPECT_EQ(Message(), s.message);
        for (const auto& [row, name] : s.shown)
            EXPECT_EQ(Shown(row), name) << row;
    }
    EXPECT_EQ(ui.curOpenPopup, &pup) << "the Escape of a wait closes nothing";
    EXPECT_EQ(prefs->GetInt(KeyBindings::StoreKey(KeyCode::LeftArrow)), 'a') << "stored";
    EXPECT_EQ(prefs->GetInt(KeyBindings::StoreKey(KeyCode::Return)), kF1 + 1);

    // Not waiting, Escape is the back key again.
    Press(kEscape);
    StepSeconds(SettingsPupControl::kParentDelay + 0.05);
    EXPECT_EQ(ui.curOpenPopup, static_cast<PopupBase*>(ui.optionPup));

    RelaunchGame();
    OpenLobby([this] { English(); });
    OpenControls();
    EXPECT_EQ(Shown("KeyLeft"), "A") << "kept across the relaunch";
    EXPECT_EQ(Shown("KeyConfirm"), "F2");
    Tap(In("KeyResetButton"));
    EXPECT_EQ(Shown("KeyLeft"), "\u2190");
    EXPECT_EQ(Shown("KeyConfirm"), "Enter");
    EXPECT_EQ(engine->keyBindings().Bound(KeyCode::LeftArrow), kLeft);
    EXPECT_FALSE(prefs->TryGetInt(KeyBindings::StoreKey(KeyCode::LeftArrow))) << "the reset kept";
}

TEST_F(SettingsKeysTest, TheHelpPageNamesThePlayersKeysInTheirLanguage) {
    OpenLobby([this] { English(); });
    OpenControls();
    Tap(In("KeyLeftButton"));
    Press('a');
    Tap(In("KeyBackButton"));
    Press('p');
    Tap(ObjectAt(Named("SettingsPup"), "HelpTab"));
    EXPECT_EQ(HelpText(), "In a run: A/\u2192 change lanes, \u2191 or Space fires the skill, P "
                          "pauses. In menus: A \u2192 \u2191 \u2193 move between buttons, Enter "
                          "presses. F11: fullscreen.");
    engine->localization().SetLanguage("Korean");
    StepFrames(1);
    EXPECT_NE(HelpText().find("A/\u2192"), std::string::npos) << HelpText();
    EXPECT_NE(HelpText().find("\uc2a4\ud398\uc774\uc2a4"), std::string::npos)
        << "Space named in Korean: " << HelpText();
    EXPECT_EQ(HelpText().find('{'), std::string::npos) << "every key put in";
}

// Records the keys queued on the engine's input: what the run's journal records.
class QueuedKeys final : public InputRecorder {
public:
    std::vector<KeyCode> downs;

private:
    void OnQueued(const InputEvent& e) override {
        if (e.kind == InputEventKind::Key && e.down) downs.push_back(e.key);
    }
};

TEST_F(SettingsKeysTest, ARunPlaysWithRemappedKeysAndItsInputHoldsTheDefaultOnes) {
    UIManager& ui = OpenLobby([this] {
        English();
        SetRelay({0});
    });
    OpenControls();
    const std::pair<const char*, KeyId> binds[] = {
        {"KeyLeft", 'a'}, {"KeyRight", 'd'}, {"KeyBack", 'p'}, {"KeyConfirm", 'e'}};
    for (const auto& [row, key] : binds) {
        Tap(In(std::string(row) + "Button"));
        Press(key);
    }
    // Out of the popups by the new back key, then the lobby's start by the new confirm key.
    Press('p');
    StepSeconds(0.5);
    Press('p');
    StepSeconds(0.5);
    ASSERT_EQ(ui.curOpenPopup, nullptr);
    QueuedKeys queued;
    engine->input.SetRecorder(&queued);
    Press('e');
    ASSERT_TRUE(StepUntil(
        [] { return GameController::instance && GameController::instance->isGameStart; }, 5));
    ASSERT_TRUE(StepUntil([this] { return !gc().isInvincibility; }, 3));

    Press('d');
    EXPECT_EQ(runner().side_, SIDE::Right);
    Press(kRight); // given up to 'd': moves nothing
    Press(kLeft);
    EXPECT_EQ(runner().side_, SIDE::Right);
    Press('a');
    Press('a');
    EXPECT_EQ(runner().side_, SIDE::Left);
    Press('p');
    EXPECT_TRUE(gc().isPause);
    engine->input.SetRecorder(nullptr);

    const std::vector<KeyCode> want{KeyCode::Return, KeyCode::RightArrow, KeyCode::LeftArrow,
                                    KeyCode::LeftArrow, KeyCode::Escape};
    EXPECT_EQ(queued.downs, want);
}

} // namespace
} // namespace pawvane::testing
