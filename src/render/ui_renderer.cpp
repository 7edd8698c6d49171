#include "ui_renderer.h"

#include "glyph_outline.h"
#include "language_cjk_face.h"
#include "mat4.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/texture.h"
#include "platform/ui/ui_draw_order.h"
#include "platform/ui/ui_input_system.h"
#include "platform/ui/widget.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace pawvane::render {
namespace {

constexpr float kSourceSprite = 0, kSourceText = 1, kSourcePicture = 3;
constexpr GLenum kPictureUnit = GL_TEXTURE2;
// UI coordinates have their origin at the screen's centre; the projection's at the bottom-left.
constexpr Vector2 kCentre{Letterbox::kVirtualWidth / 2, Letterbox::kVirtualHeight / 2};
constexpr std::array<float, 4> kNoClip{-1e6f, -1e6f, 1e6f, 1e6f};
constexpr int kMeasureSize = 64;
// The keyboard focus: a bright frame around the focused widget, its bars this thick and their
// outer edge this far outside it.
constexpr Color kFocusColor{1.0f, 0.95f, 0.35f, 1};
constexpr float kFocusGap = 8, kFocusThickness = 8;
// A label drawn at another size than its own (a scale tween: a number that pops) is printed at
// sizes a quarter octave apart from its own, the next one up, and its glyphs scaled down to the
// drawn size: a tween through 17 to 34 pixels fills the atlas at four or five sizes, not at
// every pixel size it passes. At its own size a label is printed at exactly that size; one
// whose tree keeps it scaled for good draws slightly softer (at most a fifth scaled down).
constexpr float kPrintStepsPerOctave = 4;
constexpr int kSmallestPrint = 4;

// The measurer is a plain function with no renderer to ask, so the living renderer leaves its
// fonts here.
FontSet* g_measureFonts = nullptr;

// Whether a widget lies wholly outside the screen, by more than this margin (a label's text may
// stand out of its box a little). The lobby keeps its four views side by side and pans between
// them, so most of its widgets are off the screen in any frame and cost nothing to skip.
constexpr float kOffScreenMargin = 64;
bool OffScreen(const Widget& w) {
    const Rect r = w.worldRect();
    return r.xMax < -kCentre.x - kOffScreenMargin || r.xMin > kCentre.x + kOffScreenMargin ||
           r.yMax < -kCentre.y - kOffScreenMargin || r.yMin > kCentre.y + kOffScreenMargin;
}

Vector2 ToScreen(Vector3 p) {
    return {p.x + kCentre.x, p.y + kCentre.y};
}

// The pixel size to print a label drawn at `px` whose own size is `ownPx`.
int PrintSize(int px, int ownPx) {
    if (px == ownPx) return px;
    const float base = static_cast<float>(std::max(ownPx, kSmallestPrint));
    const float steps =
        std::ceil(kPrintStepsPerOctave * std::log2(static_cast<float>(px) / base) - 1e-3f);
    return std::max(kSmallestPrint,
                    static_cast<int>(std::lround(base * std::exp2(steps / kPrintStepsPerOctave))));
}

Vector2 Lerp2(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}

// A point inside the quad given by its corners, at fractions (fx from the left, fy from the
// bottom), so rotated and scaled widgets keep their shape.
Vector2 At(const std::array<Vector2, 4>& c, float fx, float fy) {
    // Corners 0 to 3 run along the bottom edge and 1 to 2 along the top: (0.5, 0) is the middle of
    // the bottom edge.
    return Lerp2(Lerp2(c[0], c[3], fx), Lerp2(c[1], c[2], fx), fy);
}

} // namespace

Vector2 UiRenderer::MeasureWithFonts(std::string_view text, float fontSize, float spacingY) {
    if (!g_measureFonts || text.empty()) return {0, 0};
    float widest = 0;
    int lines = 0;
    size_t start = 0;
    // The index runs one past the end so that the last line is closed too: "ab\ncd" closes lines
    // at 2 and 5. A trailing newline counts as one more, empty line.
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '\n') {
            widest = std::max(widest, static_cast<float>(g_measureFonts->LineWidth(
                                          text.substr(start, i - start), kMeasureSize)));
            ++lines;
            start = i + 1;
        }
    // At font size 32 the factor is 0.5. With a line skip of 80 at the measuring size, three lines
    // spaced by 2 come to 3 * 40 + 2 * 2 = 124 high.
    const float k = fontSize / kMeasureSize;
    const float skip = static_cast<float>(g_measureFonts->LineSkip(kMeasureSize)) * k;
    return {widest * k,
            skip * static_cast<float>(lines) + spacingY * static_cast<float>(lines - 1)};
}

UiRenderer::UiRenderer(const SpriteTexture& sprites)
    : fonts_(std::make_unique<FontSet>()), sprites_(sprites), program_(UiShader()), text_(*fonts_),
      textures_(sprites) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto at = [](size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, clip)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, source)));
    glBindVertexArray(0);
    vertices_.reserve(6 * 2048); // a quad per glyph: a busy screen holds a thousand or so

    // The virtual screen and the texture units never change, and a program keeps its uniforms:
    // they are set once here rather than every frame.
    program_.Use();
    const Mat4 projection =
        Mat4::Ortho(0, Letterbox::kVirtualWidth, 0, Letterbox::kVirtualHeight, -1, 1);
    glUniformMatrix4fv(program_.Uniform("uProjection"), 1, GL_FALSE, projection.data());
    glUniform1i(program_.Uniform("uSprites"), 0);
    glUniform1i(program_.Uniform("uText"), 1);
    glUniform1i(program_.Uniform("uPicture"), 2);
    glUseProgram(0);

    g_measureFonts = fonts_.get();
    previousMeasurer_ = Label::SetMeasurer(&UiRenderer::MeasureWithFonts);
}

UiRenderer::~UiRenderer() {
    // The measurer is put back before its fonts go. The check below leaves the pointer alone if
    // another renderer has since set its own.
    Label::SetMeasurer(previousMeasurer_);
    if (g_measureFonts == fonts_.get()) g_measureFonts = nullptr;
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

// Expects the corners in Quad's order. The bottom corners take v1 and the top ones v0, because v
// grows downwards in the textures while y grows upwards on screen.
void UiRenderer::AddQuad(const Quad& q) {
    auto vertex = [&](int corner, float u, float v, Color c) {
        vertices_.push_back({q.corners[static_cast<size_t>(corner)].x,
                             q.corners[static_cast<size_t>(corner)].y,
                             u,
                             v,
                             c.r,
                             c.g,
                             c.b,
                             c.a,
                             {q.clip[0], q.clip[1], q.clip[2], q.clip[3]},
                             q.source});
    };
    // Two triangles: bottom-left, top-left, top-right and bottom-left, top-right, bottom-right.
    vertex(0, q.u0, q.v1, q.bottom);
    vertex(1, q.u0, q.v0, q.top);
    vertex(2, q.u1, q.v0, q.top);
    vertex(0, q.u0, q.v1, q.bottom);
    vertex(2, q.u1, q.v0, q.top);
    vertex(3, q.u1, q.v1, q.bottom);
}

// Finds the sprite in the atlas, then picks one way to cut it: radial wedges, nine slices, a
// straight fill or the whole. Widget and atlas entry are both addressed in fractions from the
// bottom-left, so rotation and scale are left to At.
void UiRenderer::AddSprite(const Sprite& s, const std::array<float, 4>& clip) {
    if (s.spriteName.empty()) return; // no picture: nothing to draw
    const AtlasEntry* e = sprites_.Find(s.spriteName);
    if (!e) {
        // The insert succeeds only the first time, so a missing name is logged once and not on
        // every frame.
        if (warned_.insert(s.spriteName).second)
            PV_LOG_WARN("no sprite '%s' in the atlas (on '%s')", s.spriteName.c_str(),
                        s.gameObject().name.c_str());
        return;
    }
    const auto wc = s.worldCorners();
    const std::array<Vector2, 4> c{ToScreen(wc[0]), ToScreen(wc[1]), ToScreen(wc[2]),
                                   ToScreen(wc[3])};
    const Color top = s.finalTopColor(), bottom = s.finalBottomColor();
    // Within the entry's texel centres, so a small sprite stretched over a large widget keeps
    // hard edges.
    const AtlasUv uv = SpriteTexture::UvOf(*e);
    auto u = [&](float t) { return uv.u0 + t * (uv.u1 - uv.u0); };
    auto v = [&](float t) { return uv.v1 + t * (uv.v0 - uv.v1); }; // t from the bottom
    // A piece of the sprite: fractions of the widget (x from the left, y from the bottom) and
    // of the atlas entry (the same, in texels).
    auto piece = [&](float fx0, float fy0, float fx1, float fy1, float tx0, float ty0, float tx1,
                     float ty1) {
        Quad q;
        q.corners = {At(c, fx0, fy0), At(c, fx0, fy1), At(c, fx1, fy1), At(c, fx1, fy0)};
        q.u0 = u(tx0);
        q.u1 = u(tx1);
        q.v0 = v(ty1);
        q.v1 = v(ty0);
        // Colours come from the piece's height within the whole widget, so a cut does not squeeze
        // the gradient: a piece from 0 to 0.25 runs from the bottom colour to a quarter of the way
        // up.
        q.top = Color::Lerp(bottom, top, fy1);
        q.bottom = Color::Lerp(bottom, top, fy0);
        q.clip = clip;
        q.source = kSourceSprite;
        AddQuad(q);
    };
    // A triangle of the sprite, by fractions of the widget (the same fractions of the entry).
    auto triangle = [&](std::array<Vector2, 3> f) {
        for (const Vector2 p : f) {
            const Vector2 at = At(c, p.x, p.y);
            const Color col = Color::Lerp(bottom, top, p.y);
            vertices_.push_back({at.x,
                                 at.y,
                                 u(p.x),
                                 v(p.y),
                                 col.r,
                                 col.g,
                                 col.b,
                                 col.a,
                                 {clip[0], clip[1], clip[2], clip[3]},
                                 kSourceSprite});
        }
    };
    if (s.type == SpriteType::Filled && s.fillDirection == FillDirection::Radial360) {
        // Clockwise from twelve o'clock (anticlockwise when inverted), in eight wedges: the
        // square's edge is straight between multiples of 45 degrees, so each wedge is one
        // triangle from the centre.
        const float end = mathf::Clamp01(s.fillAmount) * 2 * mathf::Pi;
        const float side = s.invertFill ? -1.0f : 1.0f;
        auto edge = [&](float a) {
            const float dx = std::sin(a) * side, dy = std::cos(a);
            // Stretches the direction until its longer part is 0.5, which lands on the square's
            // edge: 0 degrees gives (0.5, 1), 45 degrees gives the corner (1, 1). The longer part
            // is at least about 0.7, so the division is sound.
            const float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
            return Vector2{0.5f + dx * k, 0.5f + dy * k};
        };
        // A fill of 0.3 ends at 108 degrees: two full wedges, a third from 90 to 108, and the
        // fourth, starting at 135, stops the loop. A fill of 0 stops at once.
        for (int w = 0; w < 8; ++w) {
            const float a0 = static_cast<float>(w) * mathf::Pi / 4;
            if (a0 >= end) break;
            const float a1 = std::min(end, a0 + mathf::Pi / 4);
            triangle({Vector2{0.5f, 0.5f}, edge(a0), edge(a1)});
        }
        return;
    }
    // The sizes must be positive because the border fractions divide by them. A sliced sprite
    // without a border falls through and is drawn whole.
    if (s.type == SpriteType::Sliced && e->border > 0 && s.width > 0 && s.height > 0) {
        // Borders keep their pixel size unless the widget is too small for both.
        const float b = static_cast<float>(e->border);
        // A border of 12 on a widget 100 wide takes 0.12 at each side; on one 16 wide it is held
        // to 0.5, and the middle column shrinks to nothing.
        const float bx = std::min(b, s.width * 0.5f) / s.width;
        const float by = std::min(b, s.height * 0.5f) / s.height;
        // The entry has its own fractions: the same 12 texels of an entry 32 wide are 0.375.
        // Mapping 0.375 of the entry onto 0.12 of the widget keeps the border unstretched and
        // leaves the stretching to the middle.
        const float tbx = b / static_cast<float>(e->width), tby = b / static_cast<float>(e->height);
        const float fx[4] = {0, bx, 1 - bx, 1}, fy[4] = {0, by, 1 - by, 1};
        const float tx[4] = {0, tbx, 1 - tbx, 1}, ty[4] = {0, tby, 1 - tby, 1};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                piece(fx[i], fy[j], fx[i + 1], fy[j + 1], tx[i], ty[j], tx[i + 1], ty[j + 1]);
        return;
    }
    if (s.type == SpriteType::Filled) {
        const float f = mathf::Clamp01(s.fillAmount);
        if (f <= 0) return;
        if (s.fillDirection == FillDirection::Horizontal) {
            // A fill of 0.25 covers 0 to 0.25, or 0.75 to 1 when inverted. The entry is cut at the
            // same fractions, so the sprite is uncovered rather than squeezed.
            const float a = s.invertFill ? 1 - f : 0, b = s.invertFill ? 1 : f;
            piece(a, 0, b, 1, a, 0, b, 1);
        } else { // vertical, from the bottom (from the top when inverted)
            const float a = s.invertFill ? 1 - f : 0, b = s.invertFill ? 1 : f;
            piece(0, a, 1, b, 0, a, 1, b);
        }
        return;
    }
    piece(0, 0, 1, 1, 0, 0, 1, 1);
}

void UiRenderer::AddFocusFrame(const Widget& w) {
    const AtlasEntry* e = sprites_.Find("Sprite_White");
    if (!e) return;
    const AtlasUv uv = SpriteTexture::UvOf(*e);
    const Rect r = w.worldRect();
    const Vector2 lo = ToScreen({r.xMin - kFocusGap, r.yMin - kFocusGap, 0});
    const Vector2 hi = ToScreen({r.xMax + kFocusGap, r.yMax + kFocusGap, 0});
    const float t = kFocusThickness;
    auto bar = [&](Vector2 a, Vector2 b) { // bottom-left and top-right
        Quad q;
        q.corners = {a, Vector2{a.x, b.y}, b, Vector2{b.x, a.y}};
        q.u0 = uv.u0;
        q.u1 = uv.u1;
        q.v0 = uv.v0;
        q.v1 = uv.v1;
        q.top = q.bottom = kFocusColor;
        q.clip = kNoClip;
        q.source = kSourceSprite;
        AddQuad(q);
    };
    bar(lo, {hi.x, lo.y + t});
    bar({lo.x, hi.y - t}, hi);
    bar({lo.x, lo.y + t}, {lo.x + t, hi.y - t});
    bar({hi.x - t, lo.y + t}, {hi.x, hi.y - t});
}

void UiRenderer::AddLabel(const Label& l, const std::array<float, 4>& clip, float scale) {
    if (l.text.empty() || textAtlasFull_) return;
    const auto wc = l.worldCorners();
    const std::array<Vector2, 4> c{ToScreen(wc[0]), ToScreen(wc[1]), ToScreen(wc[2]),
                                   ToScreen(wc[3])};
    // The tree's scale (a popping notice, say) scales the text too.
    const float treeScale = l.width > 0 ? (c[3] - c[0]).Length() / l.width : 1.0f;
    const float virtualSize = l.printedFontSize() * treeScale;
    const int px = static_cast<int>(std::lround(virtualSize * scale));
    if (px < kSmallestPrint) return;
    // Glyphs are printed at `print` pixels, `k` window pixels each on screen (1 at the label's
    // own size, so that it draws exactly as printed).
    const int print = PrintSize(px, static_cast<int>(std::lround(l.printedFontSize() * scale)));
    const float k = static_cast<float>(px) / static_cast<float>(print);
    auto toVirtual = [&](int printed) { return static_cast<float>(printed) * k / scale; };
    const int align = l.alignment == TextAlignment::Left    ? 0
                      : l.alignment == TextAlignment::Right ? 2
                                                            : 1;
    const int spacing = static_cast<int>(std::lround(l.spacingY * scale / k));
    // Printed pixels of outline the label asks for; each glyph takes what its script bears.
    const float outlineWidth = l.effect == LabelEffect::Outline ? l.outlineWidth * scale / k : 0;
    const bool outlined = outlineWidth > 0;
    const std::string& printed = l.printedText();
    TextAtlas::LayOut(*fonts_, printed, print, align, spacing, layout_);
    if (layout_.width <= 0) return;
    // Every glyph is looked up first, so that a label is drawn whole or, when the atlas fills
    // up on it, not at all.
    for (const TextLayout::Glyph& at : layout_.glyphs)
        if (!text_.Find(at.face, at.cp, print, 0) ||
            (outlined &&
             !text_.Find(at.face, at.cp, print, OutlineFor(at.face, print, outlineWidth).pixels))) {
            textAtlasFull_ = true; // Draw clears it and tries again next frame
            return;
        }
    const float inv = 1.0f / TextAtlas::kSize;
    const Rect r = l.worldRect();
    const Vector2 lo = ToScreen({r.xMin, r.yMin, 0}), hi = ToScreen({r.xMax, r.yMax, 0});
    // ClampContent: what does not fit the widget is cut off at its edges.
    std::array<float, 4> textClip = clip;
    if (l.overflow == Overflow::ClampContent)
        textClip = {std::max(clip[0], lo.x), std::max(clip[1], lo.y), std::min(clip[2], hi.x),
                    std::min(clip[3], hi.y)};
    // The box sits in the widget as aligned and centred in height; glyphs sit in the box by whole
    // texels, so they sample the atlas as a print of the whole text would.
    const float w = toVirtual(layout_.width), h = toVirtual(layout_.height);
    const float left = align == 0 ? lo.x : align == 2 ? hi.x - w : (lo.x + hi.x - w) * 0.5f;
    const float top = (lo.y + hi.y + h) * 0.5f;
    // Every glyph of the layout, printed with `width` pixels of outline (none when 0).
    auto place = [&](float width, Vector2 offset, Color color) {
        for (const TextLayout::Glyph& at : layout_.glyphs) {
            const GlyphOutline o = OutlineFor(at.face, print, width);
            const TextAtlas::Glyph* g = text_.Find(at.face, at.cp, print, o.pixels);
            if (!g || g->width == 0) continue; // a space
            const float gx = left + toVirtual(at.x + g->left) + offset.x;
            const float gTop = top - toVirtual(at.y + g->top) + offset.y;
            const float gw = toVirtual(g->width), gh = toVirtual(g->height);
            Quad q;
            q.corners = {Vector2{gx, gTop - gh}, Vector2{gx, gTop}, Vector2{gx + gw, gTop},
                         Vector2{gx + gw, gTop - gh}};
            q.u0 = static_cast<float>(g->x) * inv;
            q.u1 = static_cast<float>(g->x + g->width) * inv;
            q.v0 = static_cast<float>(g->y) * inv;
            q.v1 = static_cast<float>(g->y + g->height) * inv;
            q.top = q.bottom = {color.r, color.g, color.b, color.a * o.alpha};
            q.clip = textClip;
            q.source = kSourceText;
            AddQuad(q);
        }
    };
    const Color text = l.finalColor();
    Color effect = l.outlineColor;
    effect.a *= text.a;
    // Every outline under every fill, so that no glyph's outline covers its neighbour.
    if (outlined) place(outlineWidth, {0, 0}, effect);
    if (l.effect == LabelEffect::Shadow) place(0, {l.outlineWidth, -l.outlineWidth}, effect);
    place(0, {0, 0}, text);
}

void UiRenderer::AddTexture(const Texture& t, const std::array<float, 4>& clip,
                            const std::filesystem::path& assetsDir, FrameStats& stats) {
    if (t.textureName.empty()) return; // no picture: nothing to draw
    const Picture& p = textures_.Get(t.textureName, assetsDir);
    const bool own = p.texture != sprites_.texture();
    if (own && p.texture != boundPicture_) {
        Flush(stats); // what came before samples the picture bound until now
        boundPicture_ = p.texture;
    }
    const auto wc = t.worldCorners();
    Quad q;
    q.corners = {ToScreen(wc[0]), ToScreen(wc[1]), ToScreen(wc[2]), ToScreen(wc[3])};
    // uvRect picks the part of the picture, in fractions from its bottom-left.
    const Rect& r = t.uvRect;
    auto u = [&](float f) { return p.uv.u0 + f * (p.uv.u1 - p.uv.u0); };
    auto v = [&](float f) { return p.uv.v1 + f * (p.uv.v0 - p.uv.v1); };
    q.u0 = u(r.xMin);
    q.u1 = u(r.xMax);
    q.v0 = v(r.yMax);
    q.v1 = v(r.yMin);
    Color c = t.finalColor();
    c = {c.r * p.tint.r, c.g * p.tint.g, c.b * p.tint.b, c.a * p.tint.a};
    q.top = q.bottom = c;
    q.clip = clip;
    q.source = own ? kSourcePicture : kSourceSprite;
    AddQuad(q);
}

void UiRenderer::Flush(FrameStats& stats) {
    if (vertices_.empty()) return;
    // Bound again for each batch: a label printed for the first time, or a picture loaded for
    // the first time, uploads while the batch is gathered, and an upload binds its texture to
    // whichever unit is active (the whole batch then sampled the text atlas as its sprites).
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, text_.texture());
    glActiveTexture(kPictureUnit);
    glBindTexture(GL_TEXTURE_2D, boundPicture_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sprites_.texture());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++stats.drawCalls;
    stats.uiQuads += static_cast<int>(vertices_.size() / 6);
    vertices_.clear();
}

void UiRenderer::FollowLanguage(const Localization& table) {
    // Cheap enough to ask every frame; starting at -1 lets the first frame through for a table
    // whose index is not negative.
    if (table.languageIndex() == language_) return;
    language_ = table.languageIndex();
    const CjkFace face = CjkFaceForLanguage(table, fonts_->cjkFace());
    // A language that shares the current face keeps the cached prints.
    if (face == fonts_->cjkFace()) return;
    fonts_->SetCjkFace(face);
    text_.Clear(); // the cached prints have the old face's shapes
}

void UiRenderer::Draw(Engine& engine, const Letterbox& box, FrameStats& stats) {
    FollowLanguage(engine.localization());
    order_.Collect(engine, widgets_);
    if (widgets_.empty()) return;
    if (textAtlasFull_) {
        text_.Clear();
        textAtlasFull_ = false;
    }
    const Viewport vp = box.viewport();
    glViewport(vp.x, vp.y, vp.width, vp.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    boundPicture_ = 0;
    glBindVertexArray(vao_);
    static const std::filesystem::path kNoAssets;
    const std::filesystem::path& assets =
        engine.services().resources ? engine.services().resources->root() : kNoAssets;
    for (const Widget* w : widgets_) {
        if (OffScreen(*w)) continue;
        std::array<float, 4> clip = kNoClip;
        if (const auto r = w->clipRect()) {
            const Vector2 lo = ToScreen({r->xMin, r->yMin, 0}),
                          hi = ToScreen({r->xMax, r->yMax, 0});
            clip = {lo.x, lo.y, hi.x, hi.y};
        }
        switch (w->kind()) {
        case WidgetKind::Sprite:
            AddSprite(static_cast<const Sprite&>(*w), clip);
            break;
        case WidgetKind::Label:
            AddLabel(static_cast<const Label&>(*w), clip, box.scale());
            break;
        case WidgetKind::Texture:
            AddTexture(static_cast<const Texture&>(*w), clip, assets, stats);
            break;
        case WidgetKind::Widget:
            break; // a bare widget is a hit box
        }
    }
    if (const UIInputSystem* input = UIInputSystem::Of(engine))
        if (const GameObject* focused = input->focused())
            if (const Widget* w = focused->GetComponent<Widget>()) AddFocusFrame(*w);
    Flush(stats);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

} // namespace pawvane::render
