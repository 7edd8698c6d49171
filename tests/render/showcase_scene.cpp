/*
 * Fills the engine's scene inside a single Build call and hands back the few parts that tests
 * change afterwards. Small helpers each create one object, place it, attach one component and
 * return a reference, so that callers set only what differs; Picture and Text are built on Widget.
 * BuildHud runs last in the same callback and records its label and bar in the Showcase. SetNight
 * later works through the sky material and light recorded there. Positions come from constants and
 * loop indices, so tests can sample fixed areas of the picture.
 */
#include "showcase_scene.h"

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/particle_system.h"
#include "platform/render_settings.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_root.h"
#include "platform/world_bend.h"

#include <string>

namespace pawvane::testing {
namespace {

// The composite name matters for MeshKind::Composite; boxes and the sky sphere leave it empty.
MeshRenderer& Mesh(Engine& e, const std::string& name, MeshKind kind, Vector3 pos, Vector3 scale,
                   Color color, const char* composite = "") {
    GameObject& o = e.CreateObject(name);
    o.transform().localPosition = pos;
    o.transform().localScale = scale;
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = kind;
    r.compositeName = composite;
    r.color = color;
    return r;
}

// Works for any component with SetSize(width, height), here Sprite and Label. The position is
// relative to the parent.
template <class W>
W& Widget(Engine& e, Transform& parent, const std::string& name, Vector2 pos, Vector2 size) {
    GameObject& o = e.CreateObject(name, &parent);
    o.transform().localPosition = {pos.x, pos.y, 0};
    auto& w = o.AddComponent<W>();
    w.SetSize(size.x, size.y);
    return w;
}

Sprite& Picture(Engine& e, Transform& parent, const std::string& name, const char* sprite,
                Vector2 pos, Vector2 size) {
    auto& s = Widget<Sprite>(e, parent, name, pos, size);
    s.spriteName = sprite;
    return s;
}

Label& Text(Engine& e, Transform& parent, const std::string& name, const std::string& text,
            Vector2 pos, Vector2 size, float fontSize) {
    auto& l = Widget<Label>(e, parent, name, pos, size);
    l.text = text;
    l.fontSize = fontSize;
    // Higher than the 1 and 2 given to pictures, so text stays in front of the bars and icons.
    l.depth = 5;
    return l;
}

// Positions are virtual units from the screen centre with y upwards: the top bar at 575, 110 high,
// spans 520 to 630.
void BuildHud(Engine& e, Showcase& s) {
    GameObject& root = e.CreateObject("UI Root");
    root.AddComponent<UIRoot>();
    root.AddComponent<Panel>();
    Transform& r = root.transform();
    // The top bar: a sliced panel with a gradient, score and gold on it.
    auto& bar = Picture(e, r, "TopBar", "Sprite_Panel", {0, 575}, {700, 110});
    bar.type = SpriteType::Sliced;
    // The second colour is the bottom one; the HUD test samples it near the bar's lower edge.
    bar.SetGradient({0.32f, 0.4f, 0.8f, 1}, kHudBar);
    Picture(e, r, "ScoreIcon", "Sprite_Score", {-300, 575}, {64, 64}).depth = 2;
    auto& score = Text(e, r, "Score", "12,345", {-150, 575}, {220, 60}, 46);
    // The box runs from x -260 to -40 and the icon ends at -268, so a longer score grows away from
    // the icon.
    score.alignment = TextAlignment::Left;
    score.SetOutline({0.05f, 0.05f, 0.2f, 1}, 3);
    s.score = &score;
    Picture(e, r, "GoldIcon", "Icon_Gold", {120, 575}, {60, 60}).depth = 2;
    Text(e, r, "Gold", "250", {230, 575}, {140, 60}, 42).color = {1, 0.85f, 0.3f, 1};
    // Health: a bar that fills, with the heart beside it.
    auto& back = Picture(e, r, "HealthBack", "Sprite_Bar", {20, 480}, {500, 36});
    back.type = SpriteType::Sliced;
    back.color = {0.15f, 0.1f, 0.12f, 0.8f};
    // Smaller than its backing by 10 by 8, which leaves a rim of 5 at the sides and 4 above and
    // below.
    auto& fill = Picture(e, r, "HealthFill", "Sprite_Bar", {20, 480}, {490, 28});
    fill.type = SpriteType::Filled;
    fill.depth = 1;
    fill.SetGradient({1, 0.45f, 0.45f, 1}, {0.8f, 0.1f, 0.15f, 1});
    auto& progress = fill.gameObject().AddComponent<ProgressBar>();
    progress.SetValue(0.7f);
    s.health = &progress;
    Picture(e, r, "Heart", "Icon_HpH", {-250, 480}, {64, 64}).depth = 2;
    // A notice in the other scripts, on a clipping panel that hides its lower half.
    GameObject& clip = e.CreateObject("Notice", &r);
    clip.transform().localPosition = {0, -520, 0};
    auto& panel = clip.AddComponent<Panel>();
    panel.depth = 1;
    panel.clipping = Clipping::SoftClip;
    // Centre and size in the panel's own space, so y -20 to 100 shows. The first text spans 5 to
    // 75 and fits; the second spans -95 to -25 and is cut entirely.
    panel.SetClipRegion({0, 40}, {720, 120});
    Text(e, clip.transform(), "Korean", "안녕 こんにちは 你好 Привет", {0, 40}, {680, 70}, 44)
        .SetOutline({0, 0, 0, 1}, 2);
    // No other colour set in this scene is magenta, so a test can detect a clipping failure by
    // looking for it.
    Text(e, clip.transform(), "Hidden", "CLIPPED", {0, -60}, {680, 70}, 44).color = {1, 0, 1, 1};
}

} // namespace

// Needs a Showcase from BuildShowcase, as sky and light are null in a default one. It is const
// because only the objects pointed to change. A blend of 0.5 gives an ambient of (0.725, 0.75,
// 0.9).
void Showcase::SetNight(float blend) const {
    sky->SetFloat("_Blend", blend);
    light->ambientLight = Color::Lerp({1, 1, 1, 1}, {0.45f, 0.5f, 0.8f, 1}, blend);
}

Showcase BuildShowcase(Engine& e, int extraObstacles, bool withHud) {
    Showcase s;
    // The callback fills s by reference, so it has to finish before s is returned below.
    e.Build([&] {
        GameObject& cam = e.CreateObject("Main Camera");
        cam.transform().localPosition = {0, 4.2f, -6.5f};
        cam.transform().localEulerAngles = {16, 0, 0};
        auto& camera = cam.AddComponent<Camera>();
        camera.fieldOfView = 60;
        // Reaches past the end of the track, which lies at z 355.
        camera.farClipPlane = 400;
        camera.backgroundColor = kSkyDay;

        GameObject& settings = e.CreateObject("RenderSettings");
        s.light = &settings.AddComponent<RenderSettings>();
        // The run's fall over the horizon and a gentle curve to the right.
        settings.AddComponent<WorldBend>().bend = {-0.7f, 0.6f, 0};

        s.sky = std::make_shared<Material>("TwoSky", "Sky");
        s.sky->SetFloat("_Blend", 0);
        // The sphere gets the same Material that s.sky holds, which is how SetNight reaches the
        // drawn sky.
        Mesh(e, "Sky", MeshKind::Sphere, {0, 0, 0}, {700, 700, 700}, kSkyDay).material = s.sky;

        // Track: a grass bed, the road on it, lane marks.
        for (int chunk = 0; chunk < 4; ++chunk) {
            // The spacing equals the chunk length, so pieces meet without gap or overlap: -5 to
            // 85, 85 to 175, and so on to 355.
            const float z = 40.0f + 90.0f * static_cast<float>(chunk);
            // The tops are stepped to keep surfaces from flickering through each other: grass at
            // -0.1, road at 0.02, lane marks at 0.055.
            Mesh(e, "Grass", MeshKind::Box, {0, -0.6f, z}, {40, 1, 90}, kGrass);
            Mesh(e, "Road", MeshKind::Box, {0, -0.08f, z}, {7.5f, 0.2f, 90}, kRoad);
            // The marks lie halfway between lane centres at -2.5, 0 and 2.5; three such lanes fill
            // the road's width of 7.5.
            for (float x : {-1.25f, 1.25f})
                Mesh(e, "Lane", MeshKind::Box, {x, 0.03f, z}, {0.08f, 0.05f, 90},
                     {0.85f, 0.78f, 0.62f, 1});
        }
        // Right-hand trees stand 7 further on, half the spacing of 14, and swap the two kinds, so
        // the sides do not mirror each other. The remainders vary the distance from the road.
        for (int i = 0; i < 16; ++i) {
            const float z = 6.0f + 14.0f * static_cast<float>(i);
            Mesh(e, "Tree", MeshKind::Composite, {-7.5f - static_cast<float>(i % 3), 0, z},
                 {3.5f, 4.5f, 3.5f}, {1, 1, 1, 1}, i % 2 ? "pine" : "tree");
            Mesh(e, "Tree", MeshKind::Composite, {7.5f + static_cast<float>(i % 2), 0, z + 7},
                 {3.2f, 4.2f, 3.2f}, {1, 1, 1, 1}, i % 2 ? "tree" : "pine");
            Mesh(e, "Fence", MeshKind::Composite, {-4.6f, 0, z}, {3, 1, 1}, {1, 1, 1, 1}, "fence");
        }
        Mesh(e, "Runner", MeshKind::Composite, {0, 0, 0}, {1.6f, 1.6f, 1.6f}, {1, 1, 1, 1},
             "cat00");
        for (int i = 0; i < 8; ++i)
            Mesh(e, "Coin", MeshKind::Composite, {2.5f, 0.2f, 6.0f + 3.0f * static_cast<float>(i)},
                 {0.9f, 0.9f, 0.9f}, {1, 1, 1, 1}, "coin");
        Mesh(e, "Block", MeshKind::Composite, {-2.5f, 0, 14}, {1.8f, 1.8f, 1.8f}, {1, 1, 1, 1},
             "block");
        Mesh(e, "Rock", MeshKind::Composite, {0, 0, 26}, {2, 1.6f, 2}, {1, 1, 1, 1}, "rock");
        Mesh(e, "Portal", MeshKind::Composite, {0, 0, 70}, {5, 5, 5}, {1, 1, 1, 1}, "portal");
        // Boxes cycle through the lanes, 4 units apart: row 0 is left at z 30, row 1 centre at 34,
        // row 2 right at 38. A count of 0 adds nothing.
        for (int row = 0; row < extraObstacles; ++row) {
            const float z = 30.0f + 4.0f * static_cast<float>(row);
            const float lane = static_cast<float>(row % 3 - 1) * 2.5f;
            Mesh(e, "Box", MeshKind::Box, {lane, 0.5f, z}, {1.5f, 1, 1.5f}, {0.8f, 0.4f, 0.3f, 1});
            Mesh(e, "Cookie", MeshKind::Composite, {-lane, 0.2f, z}, {0.8f, 0.8f, 0.8f},
                 {1, 1, 1, 1}, "cookie");
        }

        GameObject& sparkle = e.CreateObject("Sparkle");
        sparkle.transform().localPosition = {0, 1, 1};
        auto& ps = sparkle.AddComponent<ParticleSystem>();
        // With a lifetime of 0.8 seconds, 30 a second settles at about 24 live particles.
        ps.emissionRate = 30;
        ps.startColor = {1, 0.95f, 0.5f, 1};
        ps.startSpeed = 2;
        ps.startSize = 0.25f;
        ps.startLifetime = 0.8f;
        // Nothing here starts the system by a call, so it depends on this flag.
        ps.playOnAwake = true;
        // Without the HUD, s.score and s.health stay null, so callers must not use them.
        if (withHud) BuildHud(e, s);
    });
    return s;
}

} // namespace pawvane::testing
