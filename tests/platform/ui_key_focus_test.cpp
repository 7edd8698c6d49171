// The keyboard focus of the UI input system: the arrows walk the controls a tap could reach, by
// their place on the screen; Return presses the focused one; a popup's backdrop keeps the focus
// on the popup; disabled, hidden and skipped controls are passed over; the pointer drops it.
#include "platform/tween/tween_position.h"
#include "platform/ui/button.h"
#include "platform/ui/default_button.h"
#include "platform/ui/key_focus_skip.h"
#include "platform/ui/panel.h"
#include "platform/ui/scroll_view.h"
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

// The focus checks its control again only when the scene changed or part of the UI moved: each
// way a cover can come over it and go again must count as one of those.
TEST_F(KeyFocusTest, TheFocusFollowsACoverThatComesAndGoes) {
    // The cover is a full-screen widget above the control, made under `parent` (the UI root
    // when null) and then readied to wait out of the way.
    using Move = void (*)(Widget & cover, Engine & engine);
    struct Case {
        const char* name;
        Move ready, show, hide;
    };
    static constexpr Vector3 kAway{0, 2000, 0};
    static constexpr auto scroll = [](Widget& c, float dy) {
        c.transform().parent()->gameObject().GetComponent<ScrollView>()->MoveRelative({0, dy});
    };
    const Case cases[] = {
        {"activated", [](Widget& c, Engine&) { c.gameObject().SetActive(false); },
         [](Widget& c, Engine&) { c.gameObject().SetActive(true); },
         [](Widget& c, Engine&) { c.gameObject().SetActive(false); }},
        {"enabled", [](Widget& c, Engine&) { c.SetEnabled(false); },
         [](Widget& c, Engine&) { c.SetEnabled(true); },
         [](Widget& c, Engine&) { c.SetEnabled(false); }},
        {"slid in by a tween",
         [](Widget& c, Engine&) {
             c.transform().localPosition = kAway;
             auto& slide = c.gameObject().AddComponent<TweenPosition>();
             slide.from = kAway;
             slide.duration = 0.1f;
             slide.SetEnabled(false);
         },
         [](Widget& c, Engine&) { c.gameObject().GetComponent<TweenPosition>()->PlayForward(); },
         [](Widget& c, Engine&) { c.gameObject().GetComponent<TweenPosition>()->PlayReverse(); }},
        {"moved into the UI tree",
         [](Widget& c, Engine& e) {
             c.transform().SetParent(&e.CreateObject("Aside").transform());
         },
         [](Widget& c, Engine& e) { c.transform().SetParent(&e.Find("UI Root")->transform()); },
         [](Widget& c, Engine& e) { c.transform().SetParent(&e.Find("Aside")->transform()); }},
        {"scrolled over it",
         [](Widget& c, Engine& e) {
             GameObject& strip = e.CreateObject("Strip", &e.Find("UI Root")->transform());
             strip.transform().localPosition = kAway;
             strip.AddComponent<Panel>();
             strip.AddComponent<ScrollView>();
             c.transform().SetParent(&strip.transform());
         },
         [](Widget& c, Engine&) { scroll(c, -kAway.y); },
         [](Widget& c, Engine&) { scroll(c, kAway.y); }},
        {"moved by hand, noted", [](Widget& c, Engine&) { c.transform().localPosition = kAway; },
         [](Widget& c, Engine& e) {
             c.transform().localPosition = {};
             e.NoteUiMoved();
         },
         [](Widget& c, Engine& e) {
             c.transform().localPosition = kAway;
             e.NoteUiMoved();
         }},
    };
    Control("under", {0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Widget& cover = MakeWidget(std::string("cover ") + c.name, {}, {720, 1280}, 10);
        c.ready(cover, engine);
        ui.Frame();
        Key(KeyCode::UpArrow);
        ASSERT_EQ(Focused(), "under");
        for (int i = 0; i < 3; ++i)
            ui.Frame(); // steady frames: it stays
        EXPECT_EQ(Focused(), "under");

        c.show(cover, engine);
        for (int i = 0; i < 10; ++i)
            ui.Frame();
        EXPECT_EQ(Focused(), "none") << "covered: dropped";
        c.hide(cover, engine);
        for (int i = 0; i < 10; ++i)
            ui.Frame();
        Key(KeyCode::UpArrow);
        EXPECT_EQ(Focused(), "under") << "uncovered: reached again";
    }
}

} // namespace
} // namespace pawvane
