// The small builders every scene's objects and UI are made of: an object at a place, a label
// (plain or localized), a picture from the sprite atlas, a captioned button, a full-screen sheet,
// a held tween, and a popup with the shared backdrop that its taps close.
// They set what every scene sets the same way, so a scene builder reads as its layout.
#pragma once

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/mesh_renderer.h"
#include "platform/prefab.h"
#include "platform/tween/tween_position.h"
#include "platform/tween/tween_scale.h"
#include "platform/ui/panel.h"
#include "shell/popup_enum.h"

#include <functional>
#include <string>
#include <string_view>

namespace pawvane {

class Button;
class Engine;
class GameObject;
class Label;
enum class TextAlignment;
class PopupBGClick;
class RecyclingScrollList;
class Sprite;
class Transform;
class Tweener;

namespace scene_widgets {

// The portrait virtual screen every UI root is laid out on.
inline constexpr float kScreenW = 720;
inline constexpr float kScreenH = 1280;
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kDark{0, 0, 0, 1};
// The one look of every board and button: deep blue boards under white outlined text, warm
// buttons on them.
inline constexpr Color kBoardColor{0.16f, 0.2f, 0.34f, 0.96f};
inline constexpr Color kButtonColor{1.0f, 0.72f, 0.3f, 1};

GameObject& Object(Engine& engine, std::string name, Transform* parent = nullptr,
                   Vector3 position = {});
// A tween that waits for a call: builders add them disabled.
void Hold(Tweener& tween);

// How long a popup or backdrop takes to slide in (and out again).
inline constexpr float kSlideSeconds = 0.3f;
// A held tween of `o` from `from` to `to`, eased out.
template <class T>
T& HeldTween(GameObject& o, decltype(T::from) from, decltype(T::to) to,
             float seconds = kSlideSeconds) {
    T& t = o.AddComponent<T>();
    t.from = from;
    t.to = to;
    t.duration = seconds;
    t.method = TweenMethod::EaseOut;
    Hold(t);
    return t;
}

// The shared dim sheet behind the open popup: it waits `away` (off the screen) and slides to
// the centre; while it shows, the screen under it takes no taps, and a tap on it closes the
// popup it is targeted at (PopupBGClick).
struct PopupBackdrop {
    TweenPosition* slide = nullptr;
    PopupBGClick* click = nullptr;
};
PopupBackdrop Backdrop(Engine& e, Transform& root, int depth, Vector3 away,
                       Color dim = {0, 0, 0, 0.6f});

// A popup of component P and kind `kind`: an object drawn at `depth` that waits at `away` and
// slides to its parent's centre while it scales in, wired to `backdrop`. The caller draws its
// window and content.
inline constexpr Vector3 kPopupClosedScale{0.85f, 0.85f, 1};
template <class P>
P& Dialog(Engine& e, Transform& root, std::string name, popupEnum kind, int depth, Vector3 away,
          const PopupBackdrop& backdrop = {}) {
    GameObject& o = Object(e, std::move(name), &root, away);
    o.AddComponent<Panel>().depth = depth;
    P& popup = o.AddComponent<P>();
    popup.myType = kind;
    popup.myTp = &HeldTween<TweenPosition>(o, away, {0, 0, 0});
    popup.myTs = &HeldTween<TweenScale>(o, kPopupClosedScale, {1, 1, 1});
    popup.BackBG = backdrop.slide;
    popup.BGClick = backdrop.click;
    return popup;
}

// A mesh of `kind` on `object`, tinted `color`, the object scaled to `scale`.
MeshRenderer& Mesh(GameObject& object, MeshKind kind, Color color, Vector3 scale = {1, 1, 1});
// One of the renderer's composite models ("cat03", "tree", ...) on `object`.
MeshRenderer& Model(GameObject& object, std::string_view composite, Color color = {1, 1, 1, 1},
                    Vector3 scale = {1, 1, 1});

// A label of `box`, drawn at `fontSize`: what every scene's text is built on, its look (outline,
// colour) left to the scene.
Label& TextBox(Engine& e, Transform& parent, std::string name, Vector2 at, Vector2 box,
               float fontSize, Color color = kWhite, int depth = 0);
// Makes `label` show the text of a localization key.
Label& Localize(Label& label, const char* key);
// A label with a dark outline, sized for `size` points and about twelve glyphs.
Label& Text(Engine& e, Transform& parent, const char* name, Vector2 at, float size,
            std::string text = {});
// A label showing the text of a localization key.
Label& KeyText(Engine& e, Transform& parent, const char* name, Vector2 at, float size,
               const char* key);
Sprite& Picture(Engine& e, Transform& parent, std::string name, Vector2 at, Vector2 size,
                const char* sprite, Color color = kWhite, int depth = 0);
// A picture that takes presses.
Sprite& ButtonPicture(Engine& e, Transform& parent, const char* name, Vector2 at, Vector2 size,
                      const char* sprite);
// The common button face: a sliced, warm button picture that takes presses.
Sprite& ButtonFace(Engine& e, Transform& parent, const char* name, Vector2 at, Vector2 size);
// The common button with a localized caption, drawn at `depth` (its caption above). A null `key`
// leaves the caption's text to the button's owner.
inline constexpr Vector2 kButtonSize{260, 90};
Button& ClickButton(Engine& e, Transform& parent, const char* name, Vector2 at, const char* key,
                    int depth, std::function<void()> click, Vector2 size = kButtonSize);
// A board (popups, panels) of `size`, centred on its parent.
Sprite& Board(Engine& e, Transform& parent, Vector2 size, int depth);
// A sheet over the whole virtual screen (backdrops, covers, backgrounds).
Sprite& Sheet(Engine& e, Transform& parent, const char* name, Color color, int depth);
// A text of a list's row: a label of `box` at `at`, aligned `align`, with a dark outline.
Label& RowText(Engine& e, Transform& row, const char* name, Vector2 at, Vector2 box, float size,
               Color color, TextAlignment align, int depth);
// The plate of a list's row on `row` itself: the sliced row picture of `size`, tinted `color`.
Sprite& RowPlate(GameObject& row, Vector2 size, Color color, int depth);
// The usual plate's tint, and the lighter band ("AltBackground", over the plate) that the
// row's slot shows on every other row so a long list reads line by line.
inline constexpr Color kRowColor{0.28f, 0.36f, 0.58f, 1};
Sprite& AltRowBand(Engine& e, Transform& row, Vector2 size, int depth);
// A popup's list: an area `view` large at `at` on `parent` ("ListView", clipped at `depth`, its
// scroll view) and in it a recycling list ("List") of copies of `row`, one every `pitch` down,
// the first at the top.
RecyclingScrollList& ScrollingList(Engine& e, Transform& parent, Vector2 at, Vector2 view,
                                   float pitch, int depth, Prefab row);

} // namespace scene_widgets
} // namespace pawvane
