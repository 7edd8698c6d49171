// The game's logo, drawn by the sprite generator like every other picture: a round sky badge
// with the golden weathervane cat of the story, over the title in strokes of our own — "PAWVANE"
// for every language, and the Hangul title for the Korean logo.
#pragma once

namespace pawvane::render {

class VectorCanvas;

enum class LogoTitle { Latin, Hangul };

void PaintLogo(VectorCanvas& canvas, LogoTitle title);

} // namespace pawvane::render
