// The small builders every scene's objects and UI are made of: an object at a place, a label
// (plain or localized), a picture from the sprite atlas, a captioned button, a full-screen sheet.
// They set what every scene sets the same way, so a scene builder reads as its layout.
#pragma once

#include "platform/math.h"

#include <functional>
#include <string>

namespace pawvane {

class Button;
class Engine;
class GameObject;
class Label;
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
// The common button with a localized caption, drawn at `depth` (its caption above).
inline constexpr Vector2 kButtonSize{260, 90};
Button& ClickButton(Engine& e, Transform& parent, const char* name, Vector2 at, const char* key,
                    int depth, std::function<void()> click, Vector2 size = kButtonSize);
// A board (popups, panels) of `size`, centred on its parent.
Sprite& Board(Engine& e, Transform& parent, Vector2 size, int depth);
// A sheet over the whole virtual screen (backdrops, covers, backgrounds).
Sprite& Sheet(Engine& e, Transform& parent, const char* name, Color color, int depth);

} // namespace scene_widgets
} // namespace pawvane
