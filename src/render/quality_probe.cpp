/*
 * Times a fixed scene on the current GL context and turns the mean frame time into a graphics
 * preset. MeasureMs builds the scene in an engine of its own, draws one untimed frame, then times
 * kFrames more between two glFinish calls. Choose is separate and needs no GL, only the
 * milliseconds.
 */
#include "quality_probe.h"

#include "frame_stats.h"
#include "gl.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/mesh_renderer.h"
#include "scaled_target.h"
#include "scene_renderer.h"

#include <array>
#include <chrono>

namespace pawvane::render {
namespace {

constexpr std::array<const char*, 6> kShapes{"barrier", "tree", "coin", "crate", "pine", "roller"};
constexpr int kRows = 25, kColumns = 6;

// The probe's scene: a camera behind and above a ground, rows of pieces ahead of it.
void BuildScene(Engine& engine) {
    GameObject& cam = engine.CreateObject("ProbeCamera");
    cam.transform().localPosition = {0, 6, -10};
    cam.transform().localEulerAngles = {18, 0, 0};
    cam.AddComponent<Camera>();
    GameObject& ground = engine.CreateObject("ProbeGround");
    ground.transform().localPosition = {0, 0, 100};
    ground.transform().localScale = {14, 1, 220};
    MeshRenderer& g = ground.AddComponent<MeshRenderer>();
    g.mesh = MeshKind::Composite;
    g.compositeName = "ground_forest";
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            GameObject& o = engine.CreateObject("ProbePiece");
            // Columns 0 to 2 stand left at x = -2, -4.5 and -7, columns 3 to 5 mirror them on the
            // right, and the rows run from z = 6 to 198.
            const float side = column < 3 ? -1.0f : 1.0f;
            o.transform().localPosition = {side * (2.0f + 2.5f * static_cast<float>(column % 3)), 0,
                                           6.0f + 8.0f * static_cast<float>(row)};
            o.transform().localScale = {2, 2, 2};
            MeshRenderer& m = o.AddComponent<MeshRenderer>();
            m.mesh = MeshKind::Composite;
            // With six columns and six shapes the remainder equals the column, so each column
            // repeats one shape: column 2 is all coins.
            m.compositeName =
                kShapes[static_cast<size_t>(row * kColumns + column) % kShapes.size()];
        }
    engine.FlushAwake();
}

} // namespace

// Both limits are inclusive: 12 ms is still High, 12.1 ms and 28 ms are Medium, and anything
// longer is Low.
GraphicsQuality QualityProbe::Choose(double msPerFrame) {
    if (msPerFrame <= kHighUpToMs) return GraphicsQuality::High;
    if (msPerFrame <= kMediumUpToMs) return GraphicsQuality::Medium;
    return GraphicsQuality::Low;
}

double QualityProbe::MeasureMs(const SpriteTexture& sprites, int width, int height) {
    Engine engine;
    BuildScene(engine);
    SceneRenderer scene(sprites);
    ScaledTarget target;
    const Viewport viewport = target.Bind(width, height);
    FrameStats stats;
    scene.Draw(engine, viewport, 1.0f / 60, stats); // the first frame uploads what it needs
    // Waits out the first frame, so its uploads and drawing don't run into the timed span.
    glFinish();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i)
        scene.Draw(engine, viewport, 1.0f / 60, stats);
    // GL may queue commands and return early; without this wait the clock could stop before the
    // frames are drawn.
    glFinish();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return took.count() / kFrames;
}

} // namespace pawvane::render
