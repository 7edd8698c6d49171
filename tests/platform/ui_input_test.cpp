// Event delivery: the topmost widget that takes events gets press, release and click; a drag
// past the threshold cancels the click; code can cancel a click; the hovered object is readable
// at release; objects that leave mid-press hear nothing more; Return and Space click the default
// button in front.
#include "platform/ui/button.h"
#include "platform/ui/default_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_input.h"
#include "ui_fixture.h"

#include <gtest/gtest.h>

namespace pawvane {
namespace {

using testing::UIEventRecorder;
using Events = std::vector<std::string>;

class UIInputTest : public testing::UIFixture {};

TEST_F(UIInputTest, AClickIsPressReleaseAndClickOnThePressedWidget) {
    auto& button = MakeWidget("button", {0, 0}, {200, 100});
    auto& rec = Record(button);
    // Click returns the object that was hit, which need not be the one it was aimed at.
    EXPECT_EQ(&button.gameObject(), ui.Click(button.gameObject()));
    EXPECT_EQ((Events{"press", "release", "click"}), rec.events);
}

TEST_F(UIInputTest, TheTopmostWidgetThatTakesEventsGetsThePress) {
    struct Case {
        const char* what;
        int depthA, depthB, panelA, panelB;
        bool bTakesEvents;
        const char* expected;
    };
    // Panel depth is compared first, then widget depth, then tree order. In the third case a has
    // widget depth 9 in panel 0 and b has 0 in panel 1, so b wins.
    const Case cases[] = {
        {"higher depth wins", 5, 1, 0, 0, true, "a"},
        {"same depth: later in the tree wins", 1, 1, 0, 0, true, "b"},
        {"panel depth before widget depth", 9, 0, 0, 1, true, "b"},
        {"a widget that takes no events does not block", 0, 9, 0, 0, false, "a"},
    };
    for (const Case& c : cases) {
        GameObject& pa = engine.CreateObject("panelA", &root.transform());
        pa.AddComponent<Panel>().depth = c.panelA;
        GameObject& pb = engine.CreateObject("panelB", &root.transform());
        pb.AddComponent<Panel>().depth = c.panelB;
        // The widgets are 300 wide and only 50 apart, so a press aimed at a also lies on b, and
        // the ordering alone decides who gets it.
        auto& a = MakeWidget("a", {0, 0}, {300, 300}, c.depthA, &pa.transform());
        auto& b = MakeWidget("b", {50, 0}, {300, 300}, c.depthB, &pb.transform());
        b.takesEvents = c.bTakesEvents;
        GameObject* hit = ui.Click(a.gameObject());
        ASSERT_NE(nullptr, hit) << c.what;
        EXPECT_EQ(c.expected, hit->name) << c.what;
        // Both panels go, and a frame passes, before the next case puts its own widgets in the
        // same place.
        engine.Destroy(pa);
        engine.Destroy(pb);
        ui.Frame();
    }
}

TEST_F(UIInputTest, HiddenDisabledAndClippedWidgetsAreNotHit) {
    auto& back = MakeWidget("back", {0, 0}, {700, 700});
    // At depth 5 this widget and the disabled one would lie in front of the back widget if they
    // could be hit.
    auto& inactive = MakeWidget("inactive", {0, 0}, {100, 100}, 5);
    inactive.gameObject().SetActive(false);
    auto& disabled = MakeWidget("disabled", {0, 0}, {100, 100}, 5);
    disabled.SetEnabled(false);
    EXPECT_EQ(&back.gameObject(), ui.Click(back.gameObject()));

    // A row scrolled out of its clipping panel lies outside the clip: the press reaches the back.
    GameObject& list = engine.CreateObject("list", &root.transform());
    auto& panel = list.AddComponent<Panel>();
    panel.depth = 1;
    panel.clipping = Clipping::SoftClip;
    // The clip covers y from -100 to 100. The row is 100 high, so at y 250 it spans 200 to 300 and
    // lies outside; moved to 50 it spans 0 to 100 and is hit.
    panel.SetClipRegion({0, 0}, {200, 200});
    auto& row = MakeWidget("row", {0, 250}, {200, 100}, 0, &list.transform());
    EXPECT_FALSE(row.isVisible());
    EXPECT_EQ(&back.gameObject(), ui.Click(row.gameObject()));
    row.transform().localPosition = {0, 50, 0};
    EXPECT_EQ(&row.gameObject(), ui.Click(row.gameObject()));
}

TEST_F(UIInputTest, ADragPastTheThresholdCancelsTheClickAndCarriesAllItsMovement) {
    auto& w = MakeWidget("knob", {0, 0}, {200, 200});
    auto& rec = Record(w);
    ui.Drag(w.gameObject(), {0, 40}, 4); // 10 px per frame: the threshold is passed on frame 2
    // The first 10 pixels are held back until the threshold is passed and then arrive with the
    // second 10 as "drag 0,20". The deltas add up to the full 40, and no click follows the
    // release.
    EXPECT_EQ((Events{"press", "drag start", "drag 0,20", "drag 0,10", "drag 0,10", "drag end",
                      "release"}),
              rec.events);

    rec.events.clear();
    ui.Drag(w.gameObject(), {6, 0}, 2); // within the threshold: still a click
    EXPECT_EQ((Events{"press", "release", "click"}), rec.events);
}

TEST_F(UIInputTest, DragDeltasAreWindowPixelsAndTheRootConvertsThem) {
    engine.input.SetScreenSize({360, 640}); // half the virtual size: 2 virtual px per pixel
    EXPECT_FLOAT_EQ(2, root.pixelSizeAdjustment());
    auto& w = MakeWidget("knob", {100, -200}, {100, 100});
    auto& rec = Record(w);
    // At 2 virtual pixels per window pixel, (100, -200) becomes (50, -100). Added to the window's
    // middle, (180, 320), that gives (230, 220).
    const Vector2 s = ui.ScreenPoint({100, -200});
    EXPECT_FLOAT_EQ(230, s.x);
    EXPECT_FLOAT_EQ(220, s.y);
    ui.Drag(w.gameObject(), {0, 100}, 1); // 50 window pixels
    // Index 2 is the first movement, after "press" and "drag start". The 100 virtual pixels arrive
    // as 50 window pixels.
    EXPECT_EQ("drag 0,50", rec.events.at(2));
}

// Cancels the click of the touch it is pressed by, as a draggable key icon does.
struct ClickCanceller : Component, UIEventHandler {
    void OnPress(bool isPressed) override {
        // Must be called from within the handler, since currentTouch() is null once the event has
        // been delivered.
        if (isPressed) UIInputSystem::Of(engine())->currentTouch()->CancelClick();
    }
};

TEST_F(UIInputTest, CodeCanCancelTheClickOfTheCurrentTouch) {
    auto& w = MakeWidget("key", {0, 0}, {100, 100});
    auto& rec = Record(w);
    w.gameObject().AddComponent<ClickCanceller>();
    ui.Click(w.gameObject());
    // Cancelling takes away only the click; the release is still delivered.
    EXPECT_EQ((Events{"press", "release"}), rec.events);
    EXPECT_EQ(nullptr, input.currentTouch()) << "only readable while an event is delivered";
}

// Remembers what lay under the finger when it was lifted.
struct DropProbe : Component, UIEventHandler {
    std::string under;
    void OnPress(bool isPressed) override {
        // OnPress is called for both ends of a press, and false means the release.
        if (isPressed) return;
        GameObject* h = UIInputSystem::Of(engine())->hoveredObject();
        // The hovered object is null over empty space, so it is tested before its tag or name is
        // read.
        under = h && h->CompareTag("Cage") ? "cage" : h ? h->name : "nothing";
    }
};

TEST_F(UIInputTest, TheObjectUnderTheFingerIsReadableAtReleaseAndHearsTheDrop) {
    auto& cage = MakeWidget("cage", {0, 300}, {200, 200});
    cage.gameObject().tag = "Cage";
    auto& cageRec = Record(cage);
    auto& key = MakeWidget("key", {0, -300}, {100, 100});
    auto& rec = Record(key);
    auto& probe = key.gameObject().AddComponent<DropProbe>();
    // The drag of 600 ends at y 300, the middle of the cage. The key widget itself is not moved by
    // it.
    ui.Drag(key.gameObject(), {0, 600});
    EXPECT_EQ("cage", probe.under);
    // The drop is heard by the object under the finger and carries the name of the dragged one.
    EXPECT_EQ((Events{"drop key"}), cageRec.events);
    EXPECT_EQ("release", rec.events.back()) << "the release goes to the pressed object";

    // Ends at (300, -300), clear of both the key and the cage.
    ui.Drag(key.gameObject(), {300, 0});
    EXPECT_EQ("nothing", probe.under);
}

TEST_F(UIInputTest, AnObjectThatLeavesDuringAPressHearsNothingMore) {
    auto& w = MakeWidget("popup button", {0, 0}, {100, 100});
    auto& rec = Record(w);
    ui.Press(w.gameObject());
    w.gameObject().SetActive(false);
    ui.MoveBy({0, 50}, 2);
    ui.Release();
    // Switched back on only after the release, to show that the missed events are not delivered
    // late.
    w.gameObject().SetActive(true);
    EXPECT_EQ((Events{"press"}), rec.events);

    ui.Press(w.gameObject());
    engine.Destroy(w.gameObject());
    ui.Release(); // the object is gone by now; nothing may reach it
    // The touch itself must end too, even though the object it pressed no longer exists.
    EXPECT_EQ(0u, input.touches().size());
}

TEST_F(UIInputTest, TheMouseHoversPressesAndClicksLikeAFinger) {
    auto& w = MakeWidget("tab", {0, 0}, {100, 100});
    auto& rec = Record(w);
    const Vector2 p = ui.ScreenPoint({0, 0});
    // Starts in a corner away from the tab, so that moving onto it counts as entering. A frame
    // after each queued event delivers them one by one.
    engine.input.QueueMouseMove({5, 5});
    ui.Frame();
    engine.input.QueueMouseMove(p);
    ui.Frame();
    engine.input.QueueMouseButton(true, p);
    ui.Frame();
    engine.input.QueueMouseButton(false, p);
    ui.Frame();
    engine.input.QueueMouseMove({5, 5});
    ui.Frame();
    EXPECT_EQ((Events{"hover in", "press", "release", "click", "hover out"}), rec.events);
}

class DefaultButtonTest : public testing::UIFixture {
protected:
    // Makes a widget that Return and Space can click. The depth lets a test stack several of them.
    Widget& Default(const char* name, Vector2 at, int depth = 0) {
        Widget& w = MakeWidget(name, at, {200, 100}, depth);
        w.gameObject().AddComponent<DefaultButton>();
        return w;
    }
};

TEST_F(DefaultButtonTest, ReturnAndSpaceTapTheDefaultButtonInFrontOnly) {
    Widget& start = Default("start", {0, -400});
    auto& rec = Record(start);
    Key(KeyCode::Return);
    EXPECT_EQ((Events{"press", "release", "click"}), rec.events);
    Key(KeyCode::Space);
    // Three events from Return and three more from Space.
    EXPECT_EQ(6u, rec.events.size());
    rec.events.clear();
    for (KeyCode other : {KeyCode::Escape, KeyCode::UpArrow})
        Key(other);
    EXPECT_TRUE(rec.events.empty());

    // A popup opens over it with a backdrop and a default button of its own.
    Widget& backdrop = MakeWidget("backdrop", {0, 0}, {720, 1280}, 10);
    // Depth 11 puts this button above the backdrop at 10, which in turn covers the start button.
    Widget& ok = Default("ok", {0, 0}, 11);
    auto& okRec = Record(ok);
    Key(KeyCode::Return);
    EXPECT_TRUE(rec.events.empty()) << "covered by the backdrop";
    EXPECT_EQ(3u, okRec.events.size());

    // The popup parks off the screen: its button waits, the screen under it is back in front.
    ok.transform().localPosition = {0, 1400, 0};
    // The backdrop has to move away as well: left in place, it would still cover the start button.
    backdrop.transform().localPosition = {0, -3000, 0};
    Key(KeyCode::Return);
    EXPECT_EQ(3u, okRec.events.size());
    // The list was cleared earlier, so these three events come from this last key alone.
    EXPECT_EQ(3u, rec.events.size());
}

TEST_F(DefaultButtonTest, ADisabledButtonOrASelectedTextInputTakesNoKeyClick) {
    Widget& start = Default("start", {0, -400});
    Button& button = start.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.push_back([&] { ++clicks; });
    Key(KeyCode::Return);
    EXPECT_EQ(1, clicks);
    // With the only default button disabled, the key finds nothing to click and is simply dropped.
    button.SetIsEnabled(false);
    Key(KeyCode::Return);
    EXPECT_EQ(1, clicks) << "a disabled button takes no events, so it is not in front";
    button.SetIsEnabled(true);

    Widget& field = MakeWidget("field", {0, 300}, {400, 80});
    TextInput& nick = field.gameObject().AddComponent<TextInput>();
    int submitted = 0;
    nick.onSubmit.push_back([&] { ++submitted; });
    // The click selects the field, and from then on the keys go to it.
    ui.Click(field.gameObject());
    Key(KeyCode::Return);
    Key(KeyCode::Space);
    // Return submits the text once and Space does not submit, so two key presses leave the count
    // at 1.
    EXPECT_EQ(1, submitted);
    EXPECT_EQ(1, clicks) << "the keys belong to the text being typed";
}

} // namespace
} // namespace pawvane
