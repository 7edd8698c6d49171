// The UI pass: every visible widget of the engine's UI roots, bottom first (UIDrawOrder: panel
// depth, widget depth, tree order), on top of the 3D view, in the letterboxed virtual screen.
//
// Sprites come from our generated atlas (SpriteAtlasGenerator) with their top/bottom gradient,
// nine-sliced when Sliced, cut by fillAmount when Filled (horizontal, vertical or radial);
// labels are laid out glyph by glyph from the text atlas (glyphs printed by SDL2_ttf at the
// window's real pixel size, so text is sharp at any window size), with outline or shadow, and cut
// at their edges when ClampContent;
// clipping panels cut what they hold (in the fragment shader, so clipped widgets batch with the
// rest); textures show their picture (TextureLibrary): from the sprite atlas in the same batch,
// or a picture of their own, which costs a draw call where the picture changes. Everything else
// goes into one vertex buffer and, as long as the text atlas has room, one draw call.
//
// While it lives, labels measure their text with the real fonts (Label::SetMeasurer). CJK text
// takes the face of the engine's current language (see language_cjk_face.h), switched on the
// first frame after the language changes.
#pragma once

#include "font_set.h"
#include "frame_stats.h"
#include "gl.h"
#include "letterbox.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_draw_order.h"
#include "shader_program.h"
#include "sprite_texture.h"
#include "text_atlas.h"
#include "texture_library.h"

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace pawvane {
class Engine;
class Label;
class Localization;
class Sprite;
class Texture;
class Widget;
} // namespace pawvane

namespace pawvane::render {

class UiRenderer {
public:
    // Needs a current GL context; draws sprites from `sprites`, which must outlive it. Throws
    // std::runtime_error when no Latin font can be found.
    explicit UiRenderer(const SpriteTexture& sprites);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void Draw(Engine& engine, const Letterbox& box, FrameStats& stats);

    FontSet& fonts() { return *fonts_; }
    const TextAtlas& text() const { return text_; }
    const GeneratedAtlas& atlas() const { return sprites_.atlas(); }
    const TextureLibrary& textures() const { return textures_; }

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float clip[4];
        float source;
    };
    struct Quad {
        std::array<Vector2, 4> corners; // bottom-left, top-left, top-right, bottom-right
        float u0, v0, u1, v1;           // atlas texels normalised; v0 at the top
        Color top, bottom;
        std::array<float, 4> clip;
        float source;
    };
    void AddQuad(const Quad& q);
    void AddSprite(const Sprite& s, const std::array<float, 4>& clip);
    // The keyboard focus's frame around `w`, over everything else.
    void AddFocusFrame(const Widget& w);
    void AddLabel(const Label& l, const std::array<float, 4>& clip, float scale);
    void AddTexture(const Texture& t, const std::array<float, 4>& clip,
                    const std::filesystem::path& assetsDir, FrameStats& stats);
    void Flush(FrameStats& stats);
    void FollowLanguage(const Localization& table);
    static Vector2 MeasureWithFonts(std::string_view text, float fontSize, float spacingY);

    std::unique_ptr<FontSet> fonts_;
    const SpriteTexture& sprites_;
    ShaderProgram program_;
    TextAtlas text_;
    TextLayout layout_; // the label being drawn, laid out again for each
    TextureLibrary textures_;
    GLuint boundPicture_ = 0; // the own picture (source 3) of the batch being gathered
    GLuint vao_ = 0, buffer_ = 0;
    std::vector<Vertex> vertices_;
    UIDrawOrder order_;
    std::vector<Widget*> widgets_;
    std::set<std::string, std::less<>> warned_;
    Label::Measurer previousMeasurer_ = nullptr;
    bool textAtlasFull_ = false;
    int language_ = -1; // the localization language the fonts follow, -1 before the first frame
};

} // namespace pawvane::render
