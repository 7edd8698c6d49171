// The keyboard focus of the UI input system: the arrows walk the controls a tap could reach, by
// their place on the screen; Return presses the focused one; a popup's backdrop keeps the focus
// on the popup; disabled, hidden and skipped controls are passed over; the pointer drops it.
#include "platform/ui/button.h"
#include "platform/ui/default_button.h"
#include "platform/ui/key_focus_skip.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_input_system.h"
#include "ui_fixture.h"

#include <string>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

class KeyFocusTest : public testing::UIFixture {
protected:
    Button& Control(const char* name, Vector2 at, int depth = 0) {
        Widget& w = MakeWidget(name, at, {160, 90}, depth);
        Button& b = w.gameObject().AddComponent<Button>();
        b.onClick.push_back([this, name] { clicked += name; });
        return b;
    }
    std::string Focused() const {
        const GameObject* f = UIInputSystem::Of(engine)->focused();
        return f ? f->name : "none";
    }
    std::string clicked;
};

TEST_F(KeyFocusTest, ArrowsWalkTheControlsByTheirPlaceOnTheScreen) {
    // A row of three over a wide button, and a toggle to the right of the row.
    Control("left", {-200, 200});
    Control("middle", {0, 200});
    Control("right", {200, 210}); // a little off the row: still the one to the right
    Button& start = Control("start", {0, -300});
    start.gameObject().AddComponent<DefaultButton>();
    MakeWidget("tab", {330, 200}, {60, 60}).gameObject().AddComponent<Toggle>();
    Control("far", {-300, -300});

    struct Step {
        KeyCode key;
        const char* focused;
    };
    const Step steps[] = {
        {KeyCode::UpArrow, "start"}, // the first arrow lands on the default button
        {KeyCode::UpArrow, "middle"},    {KeyCode::LeftArrow, "left"},
        {KeyCode::LeftArrow, "left"}, // at the edge it stays
        {KeyCode::RightArrow, "middle"}, {KeyCode::RightArrow, "right"},
        {KeyCode::RightArrow, "tab"},    {KeyCode::DownArrow, "start"},
        {KeyCode::LeftArrow, "far"},     {KeyCode::DownArrow, "far"},
    };
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_EQ(Focused(), s.focused) << "after " << static_cast<int>(s.key);
    }
    Key(KeyCode::Return);
    Key(KeyCode::Space);
    EXPECT_EQ(clicked, "farfar") << "the focused control, not the default button";
}

TEST_F(KeyFocusTest, DisabledHiddenCoveredAndSkippedControlsAreNotReached) {
    Control("a", {-200, 0});
    Button& off = Control("disabled", {-100, 0});
    off.SetIsEnabled(false);
    Control("hidden", {0, 0}).gameObject().SetActive(false);
    Control("skipped", {100, 0}).gameObject().AddComponent<KeyFocusSkip>();
    Control("parked", {900, 0}); // off the screen, as a closed popup waits
    Control("b", {200, 0});
    Key(KeyCode::RightArrow);
    Key(KeyCode::RightArrow);
    EXPECT_EQ(Focused(), "b");
    Key(KeyCode::RightArrow);
    EXPECT_EQ(Focused(), "b");

    // A popup with a backdrop: the focus leaves the covered screen and only the popup's
    // controls are reached.
    MakeWidget("backdrop", {0, 0}, {720, 1280}, 10);
    Control("yes", {-120, 0}, 11);
    Control("no", {120, 0}, 11);
    ui.Frame();
    EXPECT_EQ(Focused(), "none") << "covered: dropped";
    Key(KeyCode::RightArrow); // a fresh start: the popup's control nearest the old place
    EXPECT_EQ(Focused(), "no");
    Key(KeyCode::LeftArrow);
    EXPECT_EQ(Focused(), "yes");
    Key(KeyCode::LeftArrow);
    EXPECT_EQ(Focused(), "yes");
    Key(KeyCode::Return);
    EXPECT_EQ(clicked, "yes");

    // The pointer takes over.
    ui.Click(*engine.Find("no"));
    EXPECT_EQ(Focused(), "none");
}

} // namespace
} // namespace pawvane
