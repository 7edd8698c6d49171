// Widgets as a renderer and the screens read them: rectangles, alpha down the tree, clipping,
// draw order, sprite sizes and gradients, label sizing; buttons, toggle groups, grids, scroll
// views, progress bars and text inputs.
#include "log_capture.h"
#include "platform/ui/button.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/text_input.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_draw_order.h"
#include "ui_fixture.h"

#include <functional>
#include <limits>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

using Names = std::vector<std::string>;

// The plain objects made here carry the panels, grids and scroll views; widgets come from the
// fixture's MakeWidget, which takes a name, position, size, depth and parent.
class UIWidgetsTest : public testing::UIFixture {
protected:
    // With no parent given the object goes under the UI root, so a panel added to it takes part in
    // the same tree as the widgets.
    GameObject& Child(const std::string& name, Transform* parent = nullptr) {
        return engine.CreateObject(name, parent ? parent : &root.transform());
    }
};

// The adjustment is the larger of 1280 / height and 720 / width, so the whole 720 x 1280 screen
// fits and the spare side shows more. For a 1280 x 720 window that is max(1.78, 0.56) = 1.78.
TEST_F(UIWidgetsTest, TheRootFitsTheVirtualScreenIntoAnyWindow) {
    struct Case {
        Vector2 window;
        float adjustment; // virtual pixels per window pixel
        Vector2 topLeft;  // window (0, height) in virtual pixels
    };
    const Case cases[] = {
        {{720, 1280}, 1, {-360, 640}},
        {{360, 640}, 2, {-360, 640}},
        {{1080, 1920}, 1280.0f / 1920, {-360, 640}},
        // Too wide: the height fits and the sides show more than 720 virtual pixels.
        {{1280, 720}, 1280.0f / 720, {-640 * 1280.0f / 720, 640}},
        // Too tall: the width fits.
        {{720, 2000}, 1, {-360, 1000}},
    };
    for (const Case& c : cases) {
        engine.input.SetScreenSize(c.window);
        EXPECT_FLOAT_EQ(c.adjustment, root.pixelSizeAdjustment()) << c.window.x;
        // Window y runs upward, so (0, height) is the top left corner. A 720 x 2000 window keeps 1
        // virtual pixel per window pixel and its top edge lies at 2000 / 2 = 1000.
        const Vector2 p = root.ScreenToVirtual({0, c.window.y});
        EXPECT_NEAR(c.topLeft.x, p.x, 1e-3f) << c.window.x;
        EXPECT_NEAR(c.topLeft.y, p.y, 1e-3f) << c.window.x;
        // Turning the point back must give the window corner again, which holds the two
        // conversions to being inverses of each other.
        const Vector2 back = root.VirtualToScreen(p);
        EXPECT_NEAR(0, back.x, 1e-3f);
        EXPECT_NEAR(c.window.y, back.y, 1e-3f);
    }
}

// A Rect is written as left, bottom, right, top. The widget's origin lands at 100 + 2 * 10 = 120
// across and 50 up, and its size doubles to 80 x 40. A top left pivot spreads it right and down
// from there (120..200, 10..50); a centre pivot spreads it 40 and 20 to each side (80..160,
// 30..70).
TEST_F(UIWidgetsTest, WorldRectFollowsPivotParentsAndScale) {
    GameObject& group = Child("group");
    group.transform().localPosition = {100, 50, 0};
    group.transform().localScale = {2, 2, 1};
    auto& w = MakeWidget("w", {10, 0}, {40, 20}, 0, &group.transform());
    w.pivot = Pivot::TopLeft;
    EXPECT_EQ((Rect{120, 10, 200, 50}), w.worldRect());
    w.pivot = Pivot::Center;
    EXPECT_EQ((Rect{80, 30, 160, 70}), w.worldRect());
    EXPECT_TRUE(w.Contains({150, 60}));
    EXPECT_FALSE(w.Contains({170, 60}));
}

// The label's own alpha of 1 is multiplied by the frame's 0.5 and the panel's 0.5, giving 0.25.
// Only the alpha of its colour changes; the red stays. An alpha of 0 anywhere above is enough to
// make the label invisible.
TEST_F(UIWidgetsTest, FinalAlphaMultipliesDownThroughPanelsAndWidgets) {
    GameObject& popup = Child("popup");
    auto& panel = popup.AddComponent<Panel>();
    panel.SetAlpha(0.5f);
    auto& frame = MakeWidget<Sprite>("frame", {0, 0}, {100, 100}, 0, &popup.transform());
    frame.SetAlpha(0.5f);
    auto& text = MakeWidget<Label>("text", {0, 0}, {100, 100}, 1, &frame.transform());
    text.color = {1, 0, 0, 1};
    EXPECT_FLOAT_EQ(0.25f, text.finalAlpha());
    EXPECT_EQ((Color{1, 0, 0, 0.25f}), text.finalColor());
    panel.SetAlpha(0);
    EXPECT_FALSE(text.isVisible());
}

// The inner region is centred on its object plus the clip offset, at (100, 20), so it covers
// -50..250 by -30..70. The outer one covers -200..200 both ways and cuts the right side to 200.
TEST_F(UIWidgetsTest, ClipRectIsTheIntersectionOfClippingPanelsAbove) {
    GameObject& outer = Child("outer");
    auto& a = outer.AddComponent<Panel>();
    a.clipping = Clipping::SoftClip;
    a.SetClipRegion({0, 0}, {400, 400});
    GameObject& inner = Child("inner", &outer.transform());
    inner.transform().localPosition = {100, 0, 0};
    auto& b = inner.AddComponent<Panel>();
    b.clipping = Clipping::SoftClip;
    b.SetClipRegion({0, 0}, {300, 100});
    b.clipOffset = {0, 20};
    auto& w = MakeWidget("w", {0, 0}, {50, 50}, 0, &inner.transform());
    EXPECT_EQ((Rect{-50, -30, 200, 70}), w.clipRect().value());
    // A panel that does not clip drops out of the intersection, and its region and offset no
    // longer count, so the outer panel's rectangle is left alone.
    b.clipping = Clipping::None;
    EXPECT_EQ((Rect{-200, -200, 200, 200}), w.clipRect().value());
}

// The panel's depth outweighs the widget's: the hud icon has depth 0 but its panel has 2, so it
// draws after everything in the back panel. Between the two widgets of depth 5 the one created
// first draws first.
TEST_F(UIWidgetsTest, DrawOrderIsPanelDepthThenDepthThenTreeOrder) {
    GameObject& hud = Child("hud");
    hud.AddComponent<Panel>().depth = 2;
    GameObject& back = Child("back");
    back.AddComponent<Panel>().depth = 0;
    MakeWidget<Sprite>("hud icon", {0, 0}, {10, 10}, 0, &hud.transform());
    MakeWidget<Sprite>("bg", {0, 0}, {10, 10}, 5, &back.transform());
    MakeWidget<Sprite>("bg text", {0, 0}, {10, 10}, 5, &back.transform());
    MakeWidget<Sprite>("bg frame", {0, 0}, {10, 10}, 1, &back.transform());
    auto& hidden = MakeWidget<Sprite>("hidden", {0, 0}, {10, 10}, 9, &back.transform());
    // A widget with a final alpha of 0 is left out of the list altogether, even though its depth
    // of 9 would have put it last in its panel.
    hidden.SetAlpha(0);
    std::vector<Widget*> order;
    UIDrawOrder().Collect(engine, order);
    Names names;
    for (Widget* w : order)
        names.push_back(w->gameObject().name);
    EXPECT_EQ((Names{"bg frame", "bg", "bg text", "hud icon"}), names);
}

// One draw order kept across frames: it must follow every change of the tree, as the next
// frame after it draws.
TEST_F(UIWidgetsTest, AKeptDrawOrderFollowsEveryChangeOfTheTree) {
    // These widgets share one panel level and one depth, so only their place in the tree orders
    // them, and each tree change below shows up in the list.
    for (const char* name : {"a", "b", "c"})
        MakeWidget<Sprite>(name, {0, 0}, {10, 10});
    // Far off the screen: drawn, but left out where only the screen is collected.
    MakeWidget<Sprite>("parked", {2000, 0}, {10, 10});
    auto named = [this](const char* name) -> GameObject& { return *engine.Find(name); };
    struct Step {
        const char* change;
        std::function<void()> apply;
        Names drawn;
    };
    // The steps build on each other: each list is what is drawn after that change and all those
    // before it. Once \"c\" has its widget disabled, its child \"a\" is still drawn, because
    // disabling a widget does not hide the objects below it, while deactivating an object does.
    const Step steps[] = {
        {"none", [] {}, {"a", "b", "c", "parked"}},
        {"a sibling moved first",
         [&] { named("c").transform().SetAsFirstSibling(); },
         {"c", "a", "b", "parked"}},
        {"a sibling moved last",
         [&] { named("c").transform().SetAsLastSibling(); },
         {"a", "b", "parked", "c"}},
        {"a new parent",
         [&] { named("a").transform().SetParent(&named("c").transform()); },
         {"b", "parked", "c", "a"}},
        {"an object deactivated", [&] { named("b").SetActive(false); }, {"parked", "c", "a"}},
        {"a widget disabled",
         [&] { named("c").GetComponent<Widget>()->SetEnabled(false); },
         {"parked", "a"}},
        {"a widget added",
         [&] {
             MakeWidget<Sprite>("d", {0, 0}, {10, 10});
         },
         {"parked", "a", "d"}},
        {"an object destroyed", [&] { engine.Destroy(named("d")); }, {"parked", "a"}},
    };
    // One object serves all the steps. A fresh one per step would have nothing remembered from the
    // step before and could not show a missed change.
    UIDrawOrder kept;
    std::vector<Widget*> order;
    const Rect screen{-360, -640, 360, 640};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.change);
        s.apply();
        ui.Frame(); // a destroy is done at the end of the frame
        // The same vector goes in each time and the names must match exactly, so Collect has to
        // replace what the vector held and not add to it.
        kept.Collect(engine, order);
        Names names;
        for (Widget* w : order)
            names.push_back(w->gameObject().name);
        EXPECT_EQ(s.drawn, names);
        // The second call gives a rectangle and leaves out widgets outside it: \"parked\" at x
        // 2000 is far beyond the right edge at 360. It uses the same kept order, so the narrower
        // list must not spoil the full one of the next step.
        kept.Collect(engine, order, &screen);
        names.clear();
        for (Widget* w : order)
            names.push_back(w->gameObject().name);
        Names onScreen = s.drawn;
        std::erase(onScreen, "parked");
        EXPECT_EQ(onScreen, names) << "the screen only";
    }
}

TEST_F(UIWidgetsTest, SpritesTakeTheirPixelSizeAndGradients) {
    // The default atlas is shared by the whole process, so what is registered here is still there
    // for later tests unless they clear it.
    SpriteAtlas::Default().Register("Icon_Gold", {64, 48});
    // The count is of sprites taken in. The heading comment, the line without sizes and the empty
    // line add nothing, and spaces after the commas do no harm.
    EXPECT_EQ(2, SpriteAtlas::Default().LoadCsv(
                     "# name,w,h\nIcon_HpH, 40, 40\nbroken\n\nIcon_BronzeKey,52,60\n"));
    auto& s = MakeWidget<Sprite>("icon", {0, 0}, {10, 10});
    s.spriteName = "Icon_Gold";
    s.MakePixelPerfect();
    EXPECT_EQ(64, s.width);
    EXPECT_EQ(48, s.height);
    s.spriteName = "Icon_BronzeKey";
    s.MakePixelPerfect();
    EXPECT_EQ(60, s.height);
    s.spriteName = "not in the table";
    s.MakePixelPerfect();
    EXPECT_EQ(60, s.height) << "an unknown sprite keeps its size";

    // The sprite's colour multiplies both ends of the gradient. White leaves their red and blue as
    // they are, and the alpha of 0.5 carries into each.
    s.color = {1, 1, 1, 0.5f};
    s.SetGradient({1, 0, 0, 1}, {0, 0, 1, 1});
    EXPECT_EQ((Color{1, 0, 0, 0.5f}), s.finalTopColor());
    EXPECT_EQ((Color{0, 0, 1, 0.5f}), s.finalBottomColor());
}

// Without pictures (headless) there is no table to measure against, and saying so for every
// sprite would bury real warnings; with a table, a name missing from it is a fault worth a line.
TEST_F(UIWidgetsTest, AnUnknownSpriteIsToldOnlyWhenPicturesAreLoaded) {
    auto& s = MakeWidget<Sprite>("icon", {0, 0}, {10, 10});
    s.spriteName = "Goods_Gold2";
    // Sprites registered by earlier tests would make the table non-empty, so it is emptied first
    // to get the case without pictures whatever ran before.
    SpriteAtlas::Default().Clear();
    {
        // The inner block ends this capture before the next begins, so the single line expected
        // below can only come from the second call.
        testing::LogCapture log;
        s.MakePixelPerfect();
        EXPECT_TRUE(log.lines().empty());
    }
    // Any one entry makes the table count as loaded, and the name asked for is still missing from
    // it.
    SpriteAtlas::Default().Register("Icon_Gold", {64, 48});
    testing::LogCapture log;
    s.MakePixelPerfect();
    ASSERT_EQ(1u, log.lines().size());
    EXPECT_NE(std::string::npos, log.lines()[0].find("'Goods_Gold2'"));
    EXPECT_EQ(10, s.width) << "either way the sprite keeps its size";
}

// Twenty Latin glyphs at size 20 would be 200 wide in a box of 100, and with no space to break at,
// the size has to halve to 10. With ResizeFreely the box follows the text instead: three wide
// glyphs make 3 * 20 = 60. Two lines with a spacing of 4 are 20 + 4 + 20 = 44 high.
TEST_F(UIWidgetsTest, LabelsShrinkOrGrowToTheirText) {
    auto& l = MakeWidget<Label>("caption", {0, 0}, {100, 30});
    l.fontSize = 20;
    l.text = "abcdefghij"; // 10 Latin glyphs of half an em: 100 x 20
    EXPECT_FLOAT_EQ(20, l.printedFontSize());
    l.text = "abcdefghijklmnopqrst";
    EXPECT_FLOAT_EQ(10, l.printedFontSize());
    l.text = "고양이"; // wide glyphs: a full em each
    l.overflow = Overflow::ResizeFreely;
    l.MakePixelPerfect();
    EXPECT_FLOAT_EQ(60, l.width);
    EXPECT_FLOAT_EQ(20, l.height);
    l.text = "one\ntwo";
    l.spacingY = 4;
    EXPECT_FLOAT_EQ(44, l.textSize().y);
}

TEST(LabelWrap, BreaksAtSpacesAndBetweenWideGlyphsKeepingLongWordsWhole) {
    // The estimate: Latin glyphs half an em (10 px at 20), wide glyphs a full em.
    struct Case {
        const char* text;
        float width;
        const char* printed;
    };
    // In \"Lv.5 고양이\" at width 80 the Latin part and its space take 50 and the first wide glyph
    // brings it to 70; the next would reach 90, so the line breaks between the two glyphs without
    // any space there.
    const Case cases[] = {
        {"one two three", 80, "one two\nthree"},
        {"one two three", 200, "one two three"},
        {"one  two", 40, "one\ntwo"},          // the space at a break goes
        {"abcdefghij k", 50, "abcdefghij\nk"}, // a long word stays whole
        {"first\nsecond line", 70, "first\nsecond\nline"},
        {"고양이가 달려요", 60, "고양이\n가 달\n려요"},
        {"Lv.5 고양이", 80, "Lv.5 고\n양이"},
        {"", 50, ""},
    };
    std::string out;
    for (const Case& c : cases) {
        // The output string is reused from case to case, so Wrap must start it afresh each time.
        Label::Wrap(c.text, 20, c.width, out);
        EXPECT_EQ(out, c.printed) << c.text;
    }
}

// At size 20 a line holds 20 glyphs and the text needs four lines, 80 high in a box of 60. At size
// 16 a line holds 25 glyphs and three lines are enough, 48 high. Shrinking without wrapping again
// would need 69 glyphs on one line, below size 6.
TEST_F(UIWidgetsTest, AShrinkingLabelWrapsAgainAtEachSize) {
    auto& l = MakeWidget<Label>("hint", {0, 0}, {200, 60});
    l.fontSize = 20;
    l.text = "tap the screen and your cat hops one lane to the right and back again";
    const float size = l.printedFontSize();
    EXPECT_LT(size, 20);
    EXPECT_GT(size, 10) << "a few lines, not one tiny one";
    const Vector2 printed = Label::Measure(l.printedText(), size, 0);
    EXPECT_LE(printed.x, 200);
    EXPECT_LE(printed.y, 60);
    // ResizeHeight keeps the width of 200 and the full font size and lets the box grow, so the
    // four lines give 4 * 20 = 80.
    l.overflow = Overflow::ResizeHeight;
    l.MakePixelPerfect();
    EXPECT_FLOAT_EQ(l.height, 80) << "four lines at the full size";
    EXPECT_FLOAT_EQ(l.printedFontSize(), 20);
}

TEST_F(UIWidgetsTest, ButtonsRunTheirCallbacksAndShowTheirState) {
    auto& frame = MakeWidget<Sprite>("start", {0, 0}, {200, 100});
    frame.spriteName = "Btn_Start";
    frame.color = {0.2f, 0.8f, 0.2f, 1};
    auto& button = frame.gameObject().AddComponent<Button>();
    button.disabledSprite = "Btn_Locked";
    int clicks = 0;
    const Button* current = nullptr;
    // The callback takes no argument, so it asks Button::current() which button is running it. The
    // answer is stored here to be compared once the click is over.
    button.onClick.push_back([&] {
        ++clicks;
        current = Button::current();
    });
    ui.Click(frame.gameObject());
    EXPECT_EQ(1, clicks);
    EXPECT_EQ(&button, current);

    ui.Press(frame.gameObject());
    EXPECT_EQ(ButtonState::Pressed, button.state());
    EXPECT_EQ(button.pressedColor, frame.color);
    ui.Release();
    // The button must remember the colour the sprite had before the press, since the pressed
    // colour overwrites it on the sprite itself.
    EXPECT_EQ((Color{0.2f, 0.8f, 0.2f, 1}), frame.color);

    EXPECT_EQ(2, clicks) << "press and release on it is a click";

    button.SetIsEnabled(false);
    EXPECT_EQ("Btn_Locked", frame.spriteName);
    EXPECT_EQ(nullptr, ui.Click(frame.gameObject())) << "a disabled button takes no events";
    EXPECT_EQ(2, clicks);
    // Enabling returns the button to its normal state, so a new normal sprite shows on the frame
    // at once.
    button.SetIsEnabled(true);
    button.SetNormalSprite("Btn_Start_Ko");
    EXPECT_EQ("Btn_Start_Ko", frame.spriteName);
}

TEST_F(UIWidgetsTest, AButtonShowsItsStateOnItsTweenTarget) {
    // Built as a scene builds: fields are set before the button wakes.
    Button* button = nullptr;
    Sprite* look = nullptr;
    // The button reads its target's sprite as it wakes, so the target has to be set before then.
    // Build holds the waking back until the lambda has returned.
    GameObject& hit = engine.Build([&]() -> GameObject& {
        auto& box = MakeWidget("hit box", {0, 0}, {200, 100});
        look = &MakeWidget<Sprite>("look", {0, 0}, {200, 100}, 0, &box.transform());
        // The look lies over the hit box with the same size. It must not take events, or the press
        // would land on it and not on the button's own object.
        look->takesEvents = false;
        look->spriteName = "Btn_Blue";
        button = &box.gameObject().AddComponent<Button>();
        button->tweenTarget = &look->gameObject();
        button->pressedSprite = "Btn_Blue_Down";
        return box.gameObject();
    });
    EXPECT_EQ("Btn_Blue", button->normalSprite) << "taken from the target";
    ui.Press(hit);
    EXPECT_EQ("Btn_Blue_Down", look->spriteName);
    ui.Release();
    EXPECT_EQ("Btn_Blue", look->spriteName);
}

TEST_F(UIWidgetsTest, ToggleGroupsKeepOneOnAndTellEveryChange) {
    std::vector<Toggle*> langs;
    std::vector<std::string> log;
    // The group and the starting state are set inside Build so that they are in place when the
    // toggles wake. The widgets are 150 high and 200 apart, so a click on one cannot land on
    // another.
    engine.Build([&] {
        for (int i = 0; i < 3; ++i) {
            auto& w = MakeWidget("lang" + std::to_string(i), {0, 200.0f * i - 200}, {300, 150});
            auto& t = w.gameObject().AddComponent<Toggle>();
            t.group = 4;
            t.startsActive = i == 0;
            langs.push_back(&t);
        }
    });
    for (Toggle* t : langs) {
        t->onChange.push_back([&log, t, &langs] {
            // Asking for the active toggle inside the callback shows what listeners see in the
            // middle of a change. The first line logged already names lang2, so both values are
            // switched before any callback runs, and the one going off tells first.
            const Toggle* on = Toggle::GetActiveToggle(t->engine(), 4);
            log.push_back(t->gameObject().name + (t->value() ? " on" : " off") +
                          ", on: " + (on ? on->gameObject().name : "none"));
            (void)langs;
        });
    }
    EXPECT_TRUE(langs[0]->value());
    ui.Click(langs[2]->gameObject());
    EXPECT_EQ((Names{"lang0 off, on: lang2", "lang2 on, on: lang2"}), log);
    log.clear();
    ui.Click(langs[2]->gameObject());
    EXPECT_TRUE(langs[2]->value()) << "the one that is on stays on";
    EXPECT_TRUE(log.empty());

    // A hidden member still leaves the group.
    langs[1]->gameObject().SetActive(false);
    // Setting a hidden toggle from code still turns the visible lang2 off, so a group holds its
    // rule among inactive members too.
    langs[1]->Set(true);
    EXPECT_FALSE(langs[2]->value());
    langs[2]->optionCanBeNone = true;
    langs[1]->gameObject().SetActive(true);
    langs[1]->optionCanBeNone = true;
    // With optionCanBeNone set, a click on the toggle that is on turns it off, and the group is
    // left with none active.
    ui.Click(langs[1]->gameObject());
    EXPECT_EQ(nullptr, Toggle::GetActiveToggle(engine, 4));

    // Ungrouped toggles simply flip.
    auto& sw = MakeWidget("music", {300, 0}, {100, 100}).gameObject().AddComponent<Toggle>();
    ui.Click(sw.gameObject());
    EXPECT_TRUE(sw.value());
    ui.Click(sw.gameObject());
    EXPECT_FALSE(sw.value());
}

// After the move the child order is 1, 2, 3, 4, 0. Cell 1 is inactive and takes no place, so 2, 3
// and 4 fill the first row of three and 0 starts the second, one cell height down.
TEST_F(UIWidgetsTest, GridLaysOutChildrenInChildOrder) {
    GameObject& g = Child("grid");
    auto& grid = g.AddComponent<Grid>();
    grid.maxPerLine = 3;
    grid.cellWidth = 100;
    grid.cellHeight = 50;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(&Child("cell" + std::to_string(i), &g.transform()));
    cells[1]->SetActive(false);
    // Moving a child away and back puts it last, as the cat list does with locked cats.
    cells[0]->transform().SetParent(&root.transform());
    cells[0]->transform().SetParent(&g.transform());
    grid.Reposition();
    auto at = [&](int i) { return cells[static_cast<size_t>(i)]->transform().localPosition; };
    EXPECT_EQ((Vector3{0, 0, 0}), at(2));
    EXPECT_EQ((Vector3{100, 0, 0}), at(3));
    EXPECT_EQ((Vector3{200, 0, 0}), at(4));
    EXPECT_EQ((Vector3{0, -50, 0}), at(0));

    // Vertical fills downward first, with maxPerLine now the length of a column: 2 and 3 make the
    // first column and 4 starts the next at x 100. The flag asks for the layout on the next frame,
    // so nothing has moved until Frame runs.
    grid.arrangement = GridArrangement::Vertical;
    grid.maxPerLine = 2;
    grid.repositionNow = true;
    ui.Frame();
    EXPECT_EQ((Vector3{0, -50, 0}), at(3));
    EXPECT_EQ((Vector3{100, 0, 0}), at(4));
}

// The content is 1000 high in a view of 300, so it can travel 700. Scrolling moves the view's
// object and shifts the clip offset by the same amount the other way; after 200 up, the clip's top
// is 200 - 200 + 150 = 150, where it began.
TEST_F(UIWidgetsTest, ScrollViewsDragWithinTheirContentAndReset) {
    GameObject& view = Child("view");
    auto& panel = view.AddComponent<Panel>();
    panel.clipping = Clipping::SoftClip;
    panel.SetClipRegion({0, 0}, {400, 300});
    auto& scroll = view.AddComponent<ScrollView>();
    // Content 1000 high starting at the view's top edge.
    MakeWidget("item", {0, -350}, {400, 1000}, 0, &view.transform());
    EXPECT_EQ((Rect{-200, -850, 200, 150}), scroll.contentBounds());
    EXPECT_EQ(0, scroll.dragAmount().y);

    auto drag = [&](Vector2 by) {
        ui.PressAt({0, 0}); // the item's visible part
        ui.MoveBy(by, 4);
        ui.Release();
    };
    drag({30, 200}); // the sideways part is ignored
    EXPECT_NEAR(200, view.transform().localPosition.y, 1e-3f);
    EXPECT_EQ(0, view.transform().localPosition.x);
    EXPECT_NEAR(-200, panel.clipOffset.y, 1e-3f);
    EXPECT_NEAR(200.0f / 700, scroll.dragAmount().y, 1e-4f);
    // The clip region stays in place on screen.
    EXPECT_NEAR(150, panel.worldClipRect().yMax, 1e-3f);

    // From 200 this drag would end at -200, above the start of the content, so the release brings
    // it back to 0.
    drag({0, -400}); // past the top: put back on release
    EXPECT_NEAR(0, view.transform().localPosition.y, 1e-3f);
    // A drag amount of 1 is the far end of the content, the full 700 of travel.
    scroll.SetDragAmount(0, 1);
    EXPECT_NEAR(700, view.transform().localPosition.y, 1e-3f);
    scroll.ResetPosition();
    EXPECT_NEAR(0, view.transform().localPosition.y, 1e-3f);
    EXPECT_NEAR(0, panel.clipOffset.y, 1e-3f);
}

TEST_F(UIWidgetsTest, ProgressBarsClampAndFillTheirForeground) {
    auto& fill = MakeWidget<Sprite>("fill", {0, 0}, {300, 20});
    fill.type = SpriteType::Filled;
    auto& bar = fill.gameObject().AddComponent<ProgressBar>();
    int changes = 0;
    bar.onChange.push_back([&] { ++changes; });
    bar.SetValue(0.7f);
    EXPECT_FLOAT_EQ(0.7f, fill.fillAmount);
    bar.SetValue(3);
    EXPECT_FLOAT_EQ(1, bar.value());
    bar.SetValue(1);
    EXPECT_EQ(2, changes);

    auto& stretch = MakeWidget<Sprite>("exp", {0, 0}, {400, 20});
    auto& expBar = stretch.gameObject().AddComponent<ProgressBar>();
    expBar.SetValue(0.25f);
    EXPECT_FLOAT_EQ(100, stretch.width);
    // NaN compares false with both limits and would slip through a plain clamp into the width, so
    // it has to be turned into 0.
    expBar.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(0, expBar.value());
}

TEST_F(UIWidgetsTest, TextInputsTakeFocusTypingAndSubmit) {
    TextInput* field = nullptr;
    Label* text = nullptr;
    // The label is set before the input wakes, because its text at that moment becomes the default
    // text.
    engine.Build([&] {
        auto& box = MakeWidget<Sprite>("nick", {0, 0}, {400, 80});
        text = &MakeWidget<Label>("text", {0, 0}, {400, 80}, 1, &box.transform());
        text->takesEvents = false;
        text->text = "Your name";
        field = &box.gameObject().AddComponent<TextInput>();
        field->label = text;
        field->characterLimit = 6;
    });
    int submitted = 0;
    field->onSubmit.push_back([&] { ++submitted; });
    EXPECT_EQ("Your name", field->defaultText);
    this->input.TypeText("x");
    EXPECT_EQ("", field->value()) << "typing goes to the selected input only";

    ui.Click(field->gameObject());
    EXPECT_TRUE(field->isSelected());
    // The limit counts characters, not bytes: N, é, k, o and two wide glyphs are 6 characters in
    // 11 bytes, and the third wide glyph is refused. Backspace likewise removes a whole character
    // of three bytes.
    this->input.TypeText("Né\x01ko\xff고양이");
    EXPECT_EQ("Néko고양", field->value()) << "control bytes and broken UTF-8 dropped, 6 kept";
    EXPECT_EQ("Néko고양", text->text);
    this->input.TypeBackspace();
    EXPECT_EQ("Néko고", field->value());
    engine.input.QueueKey(KeyCode::Return, true);
    ui.Frame();
    EXPECT_EQ(1, submitted);
    // An empty value shows the default text on the label while the value itself stays empty, so a
    // new default appears at once.
    field->SetValue("");
    EXPECT_EQ("Your name", text->text);
    field->SetDefaultText("Nickname");
    EXPECT_EQ("Nickname", text->text);

    // Pressing elsewhere takes the focus away.
    MakeWidget("elsewhere", {0, 400}, {100, 100});
    ui.Click(*engine.Find("elsewhere"));
    EXPECT_FALSE(field->isSelected());
}

} // namespace
} // namespace pawvane
