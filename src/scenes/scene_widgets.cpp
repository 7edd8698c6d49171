/*
 * Supplies the building blocks that scenes are assembled from, in layers: a bare object, then a
 * text box or picture on it, then buttons, rows, lists and backdrops made from those. Each helper
 * returns a reference or pointers to what it attached, so a caller can adjust depth, colour or
 * text afterwards. The objects stay owned by the engine's scene tree.
 */
#include "scene_widgets.h"

#include "platform/tween/tweener.h"
#include "platform/ui/button.h"
#include "platform/ui/key_focus_skip.h"
#include "platform/ui/label.h"
#include "platform/ui/recycling_scroll_list.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite.h"
#include "shell/custom_ui_localize.h"
#include "shell/popup_bg_click.h"

namespace pawvane::scene_widgets {

namespace {
// The total taken off each axis, not a margin per side: a 260 by 84 face leaves a caption box of
// 232 by 66, so 14 units at left and right and 9 above and below.
constexpr Vector2 kCaptionMargin{28, 18};
} // namespace

// The position is local, so it is measured from the parent and moves with it.
GameObject& Object(Engine& engine, std::string name, Transform* parent, Vector3 position) {
    GameObject& o = engine.CreateObject(std::move(name), parent);
    o.transform().localPosition = position;
    return o;
}

// A disabled tween stays at rest until something enables it, which lets a scene be built with its
// animations waiting.
void Hold(Tweener& tween) {
    tween.SetEnabled(false);
}

MeshRenderer& Mesh(GameObject& object, MeshKind kind, Color color, Vector3 scale) {
    MeshRenderer& m = object.AddComponent<MeshRenderer>();
    m.mesh = kind;
    m.color = color;
    // The scale is set on the object itself, so it also stretches children attached to it and
    // replaces a scale set earlier.
    object.transform().localScale = scale;
    return m;
}

MeshRenderer& Model(GameObject& object, std::string_view composite, Color color, Vector3 scale) {
    MeshRenderer& m = Mesh(object, MeshKind::Composite, color, scale);
    // Copied into a string of its own, so the caller's view need not outlive this call.
    m.compositeName = std::string(composite);
    return m;
}

// Leaves the text unset; callers fill it in or attach a localization key.
Label& TextBox(Engine& e, Transform& parent, std::string name, Vector2 at, Vector2 box,
               float fontSize, Color color, int depth) {
    GameObject& o = Object(e, std::move(name), &parent, {at.x, at.y, 0});
    Label& l = o.AddComponent<Label>();
    l.fontSize = fontSize;
    l.SetSize(box.x, box.y);
    l.color = color;
    l.depth = depth;
    return l;
}

// Hands back the same label, so the call can wrap a builder and still be chained.
Label& Localize(Label& label, const char* key) {
    label.gameObject().AddComponent<CustomUILocalize>().key = key;
    return label;
}

Label& Text(Engine& e, Transform& parent, const char* name, Vector2 at, float size,
            std::string text) {
    // The box follows from the font size: size 34 gives 408 by 47.6, room for one line. A longer
    // text needs a box set by the caller. No depth is passed, so a caption that must sit above a
    // face has to set its own.
    Label& l = TextBox(e, parent, name, at, {size * 12, size * 1.4f}, size);
    l.text = std::move(text);
    l.SetOutline(kDark, 2);
    return l;
}

Label& KeyText(Engine& e, Transform& parent, const char* name, Vector2 at, float size,
               const char* key) {
    return Localize(Text(e, parent, name, at, size), key);
}

Sprite& Picture(Engine& e, Transform& parent, std::string name, Vector2 at, Vector2 size,
                const char* sprite, Color color, int depth) {
    GameObject& o = Object(e, std::move(name), &parent, {at.x, at.y, 0});
    Sprite& s = o.AddComponent<Sprite>();
    s.spriteName = sprite;
    s.SetSize(size.x, size.y);
    s.color = color;
    s.depth = depth;
    return s;
}

Sprite& ButtonPicture(Engine& e, Transform& parent, const char* name, Vector2 at, Vector2 size,
                      const char* sprite) {
    Sprite& s = Picture(e, parent, name, at, size, sprite);
    // Lets the picture receive input but gives it no reaction; the caller still has to attach a
    // Button.
    s.takesEvents = true;
    return s;
}

Sprite& ButtonFace(Engine& e, Transform& parent, const char* name, Vector2 at, Vector2 size) {
    Sprite& s = ButtonPicture(e, parent, name, at, size, "Sprite_Button");
    // Slicing stretches the middle of the sprite and keeps its corners unscaled, so one image
    // serves buttons of any size.
    s.type = SpriteType::Sliced;
    s.color = kButtonColor;
    return s;
}

// A null key gives an empty caption for the caller to fill; any other key attaches localization.
// The face and the Button share one object and the caption is its child, which is how callers find
// the parts again to restyle them.
Button& ClickButton(Engine& e, Transform& parent, const char* name, Vector2 at, const char* key,
                    int depth, std::function<void()> click, Vector2 size) {
    Sprite& s = ButtonFace(e, parent, name, at, size);
    s.depth = depth;
    Button& b = s.gameObject().AddComponent<Button>();
    b.onClick.push_back(std::move(click));
    // The caption's box is the face less a margin, so a long caption shrinks to fit the button
    // instead of running out of it.
    Label& caption = key ? KeyText(e, s.transform(), "Caption", {}, 34, key)
                         : Text(e, s.transform(), "Caption", {}, 34, "");
    // Replaces the box derived from the font size, which at 34 is 408 wide and would overrun a 260
    // wide face.
    caption.SetSize(size.x - kCaptionMargin.x, size.y - kCaptionMargin.y);
    caption.depth = depth + 1;
    return b;
}

Sprite& Board(Engine& e, Transform& parent, Vector2 size, int depth) {
    Sprite& s = Picture(e, parent, "Board", {}, size, "Sprite_Panel", kBoardColor);
    s.type = SpriteType::Sliced;
    s.depth = depth;
    return s;
}

// Unlike the general text helper, this takes an explicit box and alignment, so columns of a row
// line up whatever their text.
Label& RowText(Engine& e, Transform& row, const char* name, Vector2 at, Vector2 box, float size,
               Color color, TextAlignment align, int depth) {
    Label& label = TextBox(e, row, name, at, box, size, color, depth);
    label.alignment = align;
    label.SetOutline(kDark, 2);
    return label;
}

// The plate sits on the row object itself, not on a child, so the row's other pictures and labels
// are laid out around its centre.
Sprite& RowPlate(GameObject& row, Vector2 size, Color color, int depth) {
    Sprite& plate = row.AddComponent<Sprite>();
    plate.spriteName = "Sprite_MissionRow";
    plate.type = SpriteType::Sliced;
    plate.SetSize(size.x, size.y);
    plate.color = color;
    plate.depth = depth;
    return plate;
}

Sprite& AltRowBand(Engine& e, Transform& row, Vector2 size, int depth) {
    // White at 8 percent lightens what lies beneath: a channel of 0.5 becomes 0.54. The band must
    // be given a depth above the row's plate, or the plate hides it.
    constexpr Color kBand{1, 1, 1, 0.08f};
    Sprite& band = Picture(e, row, "AltBackground", {}, size, "Sprite_MissionRow", kBand, depth);
    band.type = SpriteType::Sliced;
    return band;
}

RecyclingScrollList& ScrollingList(Engine& e, Transform& parent, Vector2 at, Vector2 view,
                                   float pitch, int depth, Prefab row) {
    GameObject& area = Object(e, "ListView", &parent, {at.x, at.y, 0});
    Panel& panel = area.AddComponent<Panel>();
    panel.depth = depth;
    panel.clipping = Clipping::SoftClip;
    // The clip region is centred on the area, so rows scrolled past the view's edges are cut off
    // there.
    panel.SetClipRegion({}, view);
    ScrollView& scroll = area.AddComponent<ScrollView>();
    // Puts the list's origin where the first row's centre belongs. With a view 600 high and a
    // pitch of 100 it lies at 250, so that row reaches from 200 to 300, flush with the top edge.
    GameObject& list = Object(e, "List", &area.transform(), {0, (view.y - pitch) / 2, 0});
    RecyclingScrollList& wrapper = list.AddComponent<RecyclingScrollList>();
    wrapper.scrollView = &scroll;
    wrapper.itemSize = pitch;
    wrapper.itemTemplate = std::move(row);
    return wrapper;
}

// A plain sheet lets input through; a caller that wants it to catch taps turns that on, as the
// popup backdrop does.
Sprite& Sheet(Engine& e, Transform& parent, const char* name, Color color, int depth) {
    Sprite& s = Picture(e, parent, name, {}, {kScreenW, kScreenH}, "Sprite_White", color);
    s.depth = depth;
    return s;
}

PopupBackdrop Backdrop(Engine& e, Transform& root, int depth, Vector3 away, Color dim) {
    Sprite& s = Sheet(e, root, "PopupBackdrop", dim, depth);
    s.takesEvents = true;
    GameObject& o = s.gameObject();
    o.AddComponent<Panel>().depth = depth;
    // Parked at the same point the slide starts from, so the sheet is out of sight until then and
    // does not jump when the tween begins.
    o.transform().localPosition = away;
    PopupBackdrop b;
    b.slide = &HeldTween<TweenPosition>(o, away, {0, 0, 0});
    b.click = &o.AddComponent<PopupBGClick>();
    // The pointer is captured by value because `b` is a local that is returned; a reference to it
    // would dangle by the first click.
    o.AddComponent<Button>().onClick.push_back([click = b.click] { click->OnClick(); });
    // The keys close a popup by Escape; the arrows stay on the popup's own buttons.
    o.AddComponent<KeyFocusSkip>();
    return b;
}

} // namespace pawvane::scene_widgets
