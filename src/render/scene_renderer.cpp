#include "scene_renderer.h"

#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/particle_system.h"
#include "platform/render_settings.h"
#include "platform/world_bend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>

namespace pawvane::render {
namespace {

constexpr Color kDefaultNightSky{0.06f, 0.08f, 0.22f, 1};

// The colour-blind palette's colour of each ShapeRole, as the shader's vec3 array takes it.
const std::array<float, 3 * kShapeRoleCount>& RoleColors() {
    static const std::array<float, 3 * kShapeRoleCount> colors = [] {
        std::array<float, 3 * kShapeRoleCount> out{};
        for (size_t i = 0; i < kShapeRoleCount; ++i) {
            out[3 * i] = kColorBlindRoleColors[i].r;
            out[3 * i + 1] = kColorBlindRoleColors[i].g;
            out[3 * i + 2] = kColorBlindRoleColors[i].b;
        }
        return out;
    }();
    return colors;
}

constexpr int kFirstInstanceAttribute = 3;
// Three rows, the colour, the picture's place, the look (glow, colour-blind role).
constexpr GLuint kInstanceAttributes = 6;
// A picture standing for a mesh: centred where the pickup shapes are (composite_shapes.cpp: discs
// of 0.8 standing on the ground, their centre 0.5 up), the drawn part of a picture filling 0.84
// of its cell.
constexpr Vector3 kPictureCentre{0, 0.5f, 0};
constexpr float kPictureQuad = 0.8f / 0.84f;
// Blob shadows: a dark disc just above the road (the lane dashes stand 0.005 proud of it),
// shrinking as its object rises, for objects from just below the ground to a leap's height.
constexpr Color kShadowColor{0, 0, 0, 0.32f};
constexpr float kShadowLift = 0.02f, kShadowFadeHeight = 4;
constexpr float kLowestShadowed = -0.3f, kHighestShadowed = 3.5f;
constexpr float kSpinDegreesPerSecond = 180;
// A hit lights the cat up: its colours go most of the way to this, unlit, and fade back.
constexpr Color kFlashColor{1, 0.95f, 0.9f, 1};
constexpr float kFlashStrength = 0.75f;
// The run's flourishes, in world units and seconds from the cat's feet; its box is about 1.2
// wide and 1.3 high, so they stay beside it and above it. A streak is drawn this many times its
// size long and this share of it wide.
constexpr float kStreakLength = 6, kStreakWidth = 0.6f;
constexpr float kWhooshSide = 1.5f, kWhooshHeight = 0.8f, kWhooshAhead = 0.5f, kWhooshRush = 12;
constexpr float kWhooshSeconds = 0.3f, kWhooshSize = 1.1f;
constexpr Color kWhooshColor{0.85f, 0.95f, 1, 0.8f};
constexpr float kSparkleHeight = 2.4f, kSparkleRise = 1.5f, kSparkleSeconds = 0.45f,
                kSparkleSize = 1.0f;
constexpr Color kSparkleColor{1, 0.86f, 0.3f, 1};

// The world bend as the track writes it: x is the fall of the world over the horizon (negative
// bends it down) and stays at the track's -0.7 all run; y is the sideways curve that the track
// draws anew every few seconds, positive to the right, which is the way the camera rolls into it
// (a roll of -8 degrees for a positive bend); z is not used. A component b moves the world by
// b * (d / kBendReach)^2 units at d units ahead of the camera. With a reach of 50, -0.7 lowers the
// track by 2.8 units at 100 ahead and by about 20 at the far end of the ring (270 ahead), a
// gentle hill top the track runs over; a sideways bend of 1.2 moves that far end 35 units
// aside, well inside the 88 the view spans there. So the sideways bends the track draws from
// are of the order of 1 as well; at a reach of 1 (the bend per unit squared) the run's -0.7
// would throw the far track thousands of units away.
constexpr float kBendReach = 50;

// The bend as a world-space offset per unit of distance squared, as the mesh shader adds it.
Vector3 BendPerUnitSquared(Vector3 bend) {
    const float k = 1.0f / (kBendReach * kBendReach);
    return {bend.y * k, bend.x * k, 0};
}

// The view direction on the ground: the axis along which the bend grows.
Vector3 BendAxis(const Matrix34& camera) {
    const Vector3 flat{camera.z.x, 0, camera.z.z};
    const float length = flat.Length();
    return length > 1e-4f ? flat / length : Vector3{0, 0, 1};
}

// The camera's chain placed link by link without the roll of any link: the track's bends roll
// the camera rig (the run keeps that roll, its camera object is the simulation's), but a rolled
// view tilts the whole world on screen, so that the cat's lane changes read as the road sliding
// under it. Drawn upright, the road's vanishing point stays put and the cat moves across; the
// bend itself still shows in the road curving away. Pitch and yaw (the skill camera's moves and
// the track's look down the road) are kept as they are.
Matrix34 SteadyPlacement(const Transform& camera) {
    Matrix34 m;
    for (const Transform* t = &camera; t; t = t->parent()) {
        const Vector3 e = t->localEulerAngles;
        m = Matrix34::TRS(t->localPosition, {e.x, e.y, 0}, t->localScale) * m;
    }
    return m;
}

float DistanceSquared(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

Color SkyColor(const MeshRenderer& r) {
    const Material& m = *r.material;
    const float blend = mathf::Clamp01(m.GetFloat("_Blend"));
    Color night = kDefaultNightSky;
    if (m.HasProperty("_NightR"))
        night = {m.GetFloat("_NightR"), m.GetFloat("_NightG"), m.GetFloat("_NightB"), 1};
    return Color::Lerp(r.finalColor(), night, blend);
}

} // namespace

GLuint SceneRenderer::MakeVertexArray() {
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    return vao;
}

SceneRenderer::Uniforms SceneRenderer::LookUpUniforms(const ShaderProgram& program) {
    return {
        program.Uniform("uViewProj"),   program.Uniform("uCameraPos"), program.Uniform("uBendAxis"),
        program.Uniform("uLightDir"),   program.Uniform("uAmbient"),   program.Uniform("uFogColor"),
        program.Uniform("uFogRange"),   program.Uniform("uUnlit"),     program.Uniform("uBend"),
        program.Uniform("uTextured"),   program.Uniform("uSoft"),      program.Uniform("uSprites"),
        program.Uniform("uColorBlind"), program.Uniform("uRoleColors")};
}

SceneRenderer::SceneRenderer(const SpriteTexture& sprites)
    : sprites_(sprites), vao_(MakeVertexArray()), meshes_(vao_), program_(MeshShader()),
      uniforms_(LookUpUniforms(program_)),
      shadowKey_(meshes_.KeyOf(MeshKind::Composite, "shadow")) {
    glBindVertexArray(vao_);
    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint i = 0; i < kInstanceAttributes; ++i) {
        glEnableVertexAttribArray(kFirstInstanceAttribute + i);
        glVertexAttribDivisor(kFirstInstanceAttribute + i, 1);
    }
    glBindVertexArray(0);
    // Every list a frame fills is given its room once, well above what a run or the lobby holds
    // (about 100 renderers, 25 animators, 160 instances drawn): a list that outgrows its room
    // allocates in the frame it does, and a long run meets its largest scene only now and then.
    cameras_.reserve(16);
    renderers_.reserve(4096);
    animators_.reserve(512);
    systems_.reserve(128);
    moved_.reserve(512);
    opaque_.reserve(1024);
    transparent_.reserve(256);
    sky_.reserve(8);
    pictures_.reserve(256);
    billboards_.reserve(1024);
    shadows_.reserve(512);
    // In ParticleSprite's order.
    const char* const particleSprites[] = {"Sprite_Soft", "Sprite_Streak", "Sprite_Sparkle",
                                           "Sprite_Whoosh"};
    for (size_t i = 0; i < std::size(particleSprites); ++i)
        if (const AtlasEntry* e = sprites_.Find(particleSprites[i])) {
            const AtlasUv uv = SpriteTexture::UvOf(*e);
            const float place[4] = {uv.u0, uv.v1, uv.u1 - uv.u0, uv.v0 - uv.v1};
            std::copy(place, place + 4, particleUv_[i]);
        }
    upload_.reserve(4096);
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

SceneRenderer::Instance SceneRenderer::MakeInstance(const Matrix34& m, Color c, const float* uv,
                                                    float glow, float role) {
    Instance i{{m.x.x, m.y.x, m.z.x, m.origin.x, m.x.y, m.y.y, m.z.y, m.origin.y, m.x.z, m.y.z,
                m.z.z, m.origin.z},
               {c.r, c.g, c.b, c.a},
               {0, 0, 0, 0},
               {glow, role, 0, 0}};
    if (uv) std::copy(uv, uv + 4, i.uv);
    return i;
}

Matrix34 SceneRenderer::Billboard(const Matrix34& cam, Vector3 centre, float size) {
    auto unit = [](Vector3 v) {
        const float l = v.Length();
        return l > 0 ? v / l : v;
    };
    Matrix34 m;
    m.x = unit(cam.x) * size;
    m.y = unit(cam.y) * size;
    m.z = unit(cam.z);
    m.origin = centre;
    return m;
}

void SceneRenderer::FindSceneObjects(Engine& engine) {
    if (&engine == scannedEngine_ && engine.sceneChanges() == scannedChanges_) return;
    scannedEngine_ = &engine;
    scannedChanges_ = engine.sceneChanges();
    engine.FindObjectsOfType(cameras_);
    engine.FindObjectsOfType(renderers_);
    engine.FindObjectsOfType(animators_);
    engine.FindObjectsOfType(systems_);
    renderSettings_ = engine.FindObjectOfType<RenderSettings>();
    worldBend_ = engine.FindObjectOfType<WorldBend>();
}

Camera* SceneRenderer::FindCamera() const {
    Camera* best = nullptr;
    for (Camera* c : cameras_)
        if (c->enabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

const AtlasEntry* SceneRenderer::PictureOf(const MeshRenderer& r) {
    if (r.picture.empty()) return nullptr;
    // The pickups of a scene share a few pictures: the last one found is asked first.
    if (r.picture != lastPictureName_) {
        lastPictureName_ = r.picture;
        lastPicture_ = sprites_.Find(r.picture);
        if (!lastPicture_ && warnedNames_.insert(r.picture).second)
            PV_LOG_WARN("no picture '%s' in the atlas (on '%s'); drawn as its mesh",
                        r.picture.c_str(), r.gameObject().name.c_str());
    }
    return lastPicture_;
}

void SceneRenderer::AddShadow(const Matrix34& m, float radius, Vector3 eye) {
    const float height = m.origin.y;
    if (height < kLowestShadowed || height > kHighestShadowed) return;
    const float r = radius * m.x.Length() * (1 - mathf::Clamp01(height / kShadowFadeHeight));
    const Vector3 centre{m.origin.x, kShadowLift, m.origin.z};
    const Matrix34 disc = Matrix34::TRS(centre, {}, {2 * r, 1, 2 * r});
    shadows_.push_back({shadowKey_, DistanceSquared(centre, eye),
                        static_cast<uint32_t>(shadows_.size()), MakeInstance(disc, kShadowColor)});
}

void SceneRenderer::Gather(const Matrix34& cam) {
    const Vector3 eye = cam.origin;
    opaque_.clear();
    shadows_.clear();
    transparent_.clear();
    sky_.clear();
    pictures_.clear();
    const int quad = meshes_.KeyOf(MeshKind::Quad);
    haveSky_ = false;
    for (const MeshRenderer* r : renderers_) {
        if (!r->enabled()) continue;
        const bool sky = r->material && r->material->HasProperty("_Blend");
        Color c = sky ? SkyColor(*r) : r->finalColor();
        if (c.a <= 0.001f) continue;
        int key = meshes_.KeyOf(r->mesh, r->compositeName);
        if (key < 0) {
            if (warnedNames_.insert(r->compositeName).second)
                PV_LOG_WARN("no composite shape '%s' (on '%s'); drawn as a box",
                            r->compositeName.c_str(), r->gameObject().name.c_str());
            key = meshes_.KeyOf(MeshKind::Box);
        }
        const ShapeLook& look = meshes_.look(key);
        float flash = 0;
        Matrix34 m = Placement(r->transform(), flash);
        const float glow = std::max(look.glow, flash);
        const auto role = static_cast<float>(look.role);
        if (flash > 0) c = Color::Lerp(c, kFlashColor, kFlashStrength * flash);
        if (look.shadow > 0 && settings.shadows) AddShadow(m, look.shadow, eye);
        if (look.spins) m = m * Matrix34::TRS({}, {0, spinDegrees_, 0}, {1, 1, 1});
        if (const AtlasEntry* picture = PictureOf(*r)) {
            const Vector3 centre = m.TransformPoint(kPictureCentre);
            const Matrix34 board = Billboard(cam, centre, kPictureQuad * m.x.Length());
            const AtlasUv uv = SpriteTexture::UvOf(*picture);
            const float place[4] = {uv.u0, uv.v1, uv.u1 - uv.u0, uv.v0 - uv.v1};
            pictures_.push_back({quad, DistanceSquared(centre, eye),
                                 static_cast<uint32_t>(pictures_.size()),
                                 MakeInstance(board, c, place, glow)});
            continue;
        }
        Item item{key, DistanceSquared(m.origin, eye),
                  static_cast<uint32_t>(opaque_.size() + transparent_.size()),
                  MakeInstance(m, c, nullptr, glow, role)};
        if (sky) {
            skyColor_ = c;
            haveSky_ = true;
            sky_.push_back(item);
        } else if (c.a < 0.999f) {
            transparent_.push_back(item);
        } else {
            opaque_.push_back(item);
        }
    }
    // std::sort with a tie-break rather than std::stable_sort, which takes a buffer every frame.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        return a.key != b.key ? a.key < b.key : a.order < b.order;
    });
    std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });
}

void SceneRenderer::Animate(float dt) {
    motion_.Update(animators_, dt);
    moved_.clear();
    for (const Animator* a : animators_)
        if (a->enabled())
            moved_.push_back(
                {&a->transform(),
                 ProceduralMotion::WorldMotion(a->transform().localToWorld(), motion_.PoseOf(*a)),
                 motion_.PoseOf(*a).flash});
}

Matrix34 SceneRenderer::Placement(const Transform& t, float& flash) const {
    const Matrix34 m = t.localToWorld();
    if (moved_.empty()) return m;
    for (const Transform* p = &t; p; p = p->parent())
        for (const Moved& moved : moved_)
            if (moved.object == p) {
                flash = moved.flash;
                return moved.motion * m;
            }
    return m;
}

void SceneRenderer::GatherParticles(const Matrix34& cam) {
    billboards_.clear();
    const int quad = meshes_.KeyOf(MeshKind::Quad);
    particles_.ForEach([&](const Particle& p) {
        Matrix34 m = Billboard(cam, p.position, p.size);
        if (p.sprite == ParticleSprite::Streak) {
            // Along the track, turned about its length to face the eye: across is the track's
            // direction (z) crossed with the way to the eye.
            const Vector3 along{0, 0, 1}, eye = cam.origin - p.position;
            Vector3 across{-eye.y, eye.x, 0};
            const float length = across.Length();
            across = length > 1e-4f ? across / length : cam.x;
            m.x = along * (p.size * kStreakLength);
            m.y = across * (p.size * kStreakWidth);
        } else if (p.sprite == ParticleSprite::Whoosh && p.velocity.x > 0) {
            m.x = -m.x; // the right side's whoosh mirrors the left's
        }
        Color c = p.color;
        c.a *= 1.0f - p.age / p.life;
        billboards_.push_back({quad, DistanceSquared(p.position, cam.origin),
                               static_cast<uint32_t>(billboards_.size()),
                               MakeInstance(m, c, particleUv_[static_cast<size_t>(p.sprite)])});
    });
    std::sort(billboards_.begin(), billboards_.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
}

void SceneRenderer::ReactToCues() {
    const RunCues cues = runCues ? runCues() : RunCues{};
    const RunCues last = lastCues_;
    lastCues_ = cues;
    // A new run, or none: its counts start from wherever they are.
    if (!cues.running || !last.running) return;
    if (cues.dodges > last.dodges)
        for (float side : {-1.0f, 1.0f}) {
            Particle p;
            p.position = cues.cat + Vector3{side * kWhooshSide, kWhooshHeight, kWhooshAhead};
            p.velocity = {side * 2, 0, -kWhooshRush};
            p.life = kWhooshSeconds;
            p.size = kWhooshSize;
            p.color = kWhooshColor;
            p.sprite = ParticleSprite::Whoosh;
            particles_.Add(p);
        }
    if (cues.coins > last.coins) {
        Particle p;
        p.position = cues.cat + Vector3{0, kSparkleHeight, 0};
        p.velocity = {0, kSparkleRise, 0};
        p.life = kSparkleSeconds;
        p.size = kSparkleSize;
        p.color = kSparkleColor;
        p.sprite = ParticleSprite::Sparkle;
        particles_.Add(p);
    }
}

void SceneRenderer::UploadInstances() {
    upload_.clear();
    for (const std::vector<Item>* list :
         {&sky_, &opaque_, &shadows_, &pictures_, &transparent_, &billboards_})
        for (const Item& i : *list)
            upload_.push_back(i.instance);
    if (upload_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(Instance)),
                 upload_.data(), GL_STREAM_DRAW);
}

void SceneRenderer::DrawItems(const std::vector<Item>& items, size_t first, FrameStats& stats) {
    if (items.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    for (size_t begin = 0; begin < items.size();) {
        size_t end = begin + 1;
        while (end < items.size() && items[end].key == items[begin].key)
            ++end;
        const size_t base = (first + begin) * sizeof(Instance);
        for (GLuint a = 0; a < kInstanceAttributes; ++a)
            glVertexAttribPointer(kFirstInstanceAttribute + a, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + a * 4 * sizeof(float)));
        const MeshRange& r = meshes_.range(items[begin].key);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(r.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(r.firstIndex * sizeof(uint32_t)),
                                static_cast<GLsizei>(end - begin));
        ++stats.drawCalls;
        stats.meshInstances += static_cast<int>(end - begin);
        begin = end;
    }
}

Vector2 SceneRenderer::WindowPoint(Vector3 world) const {
    const Vector3 d = world - camera_.origin;
    const float ahead = std::max(0.0f, d.x * bendAxis_.x + d.y * bendAxis_.y + d.z * bendAxis_.z);
    const Vector3 ndc = viewProj_.TransformPoint(world + bend_ * (ahead * ahead));
    return {static_cast<float>(viewport_.x) + (ndc.x + 1) / 2 * static_cast<float>(viewport_.width),
            static_cast<float>(viewport_.y) +
                (ndc.y + 1) / 2 * static_cast<float>(viewport_.height)};
}

void SceneRenderer::Draw(Engine& engine, const Viewport& vp, float dt, FrameStats& stats) {
    FindSceneObjects(engine);
    Camera* camera = FindCamera();
    ReactToCues();
    particles_.share = settings.particleShare;
    particles_.Update(systems_, dt);
    glViewport(vp.x, vp.y, vp.width, vp.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.width, vp.height);
    const Color bg = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    if (!camera) {
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    spinDegrees_ = std::fmod(spinDegrees_ + kSpinDegreesPerSecond * dt, 360.0f);
    Animate(dt);
    // The hit's shake moves only the view: the camera object, which the run reads, stays put.
    Matrix34 cam = settings.steadyView ? SteadyPlacement(camera->transform())
                                       : camera->transform().localToWorld();
    if (settings.cameraShake) {
        const Vector2 shake = motion_.CameraShake();
        cam.origin += cam.x * shake.x + cam.y * shake.y;
    }
    Gather(cam);
    GatherParticles(cam);
    const Color fog = haveSky_ ? skyColor_ : bg;
    glClearColor(fog.r, fog.g, fog.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const float aspect = static_cast<float>(vp.width) / static_cast<float>(std::max(1, vp.height));
    viewProj_ = Mat4::Perspective(camera->fieldOfView, aspect, camera->nearClipPlane,
                                  camera->farClipPlane) *
                Mat4::View(cam);
    // Past the fog's end every lit surface is the fog's colour, the colour the view was cleared
    // in, so the passes after the sky end the view there: what lies beyond is neither rasterised
    // nor shaded, and no pixel of it changes (the fog reads the distance from the eye, never
    // shorter than the depth the far plane cuts at). A lower preset's nearer fog cuts the most.
    const float fogEnd = std::min(settings.fogEnd * settings.fogReach, camera->farClipPlane);
    const Mat4 fogged = Mat4::Perspective(camera->fieldOfView, aspect, camera->nearClipPlane,
                                          std::max(fogEnd, 2 * camera->nearClipPlane)) *
                        Mat4::View(cam);
    Color ambient{1, 1, 1, 1};
    if (renderSettings_ && renderSettings_->enabled()) ambient = renderSettings_->ambientLight;
    Vector3 bend{};
    if (worldBend_ && worldBend_->enabled()) {
        Vector3 shape = worldBend_->bend;
        if (!settings.bendSwing) shape.y = 0; // the swing between left and right curves
        bend = BendPerUnitSquared(shape);
    }
    const Vector3 bendAxis = BendAxis(cam);
    viewport_ = vp;
    camera_ = cam;
    bend_ = bend;
    bendAxis_ = bendAxis;
    const float lightLength = settings.lightDirection.Length();
    const Vector3 light =
        lightLength > 0 ? settings.lightDirection / lightLength : Vector3{0, -1, 0};

    program_.Use();
    const Uniforms& u = uniforms_;
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, viewProj_.data());
    glUniform3f(u.cameraPos, cam.origin.x, cam.origin.y, cam.origin.z);
    glUniform3f(u.bendAxis, bendAxis.x, bendAxis.y, bendAxis.z);
    glUniform3f(u.lightDir, light.x, light.y, light.z);
    glUniform3f(u.ambient, ambient.r, ambient.g, ambient.b);
    glUniform3f(u.fogColor, fog.r, fog.g, fog.b);
    glUniform2f(u.fogRange, settings.fogStart * settings.fogReach, fogEnd);
    glUniform1i(u.sprites, 0);
    glUniform1f(u.textured, 0);
    glUniform1f(u.soft, 0);
    glUniform1f(u.colorBlind, engine.settings().On(Setting::ColorBlind) ? 1.0f : 0.0f);
    glUniform3fv(u.roleColors, static_cast<GLsizei>(kShapeRoleCount), RoleColors().data());
    glBindVertexArray(vao_);
    UploadInstances();
    const size_t opaqueAt = sky_.size(), shadowsAt = opaqueAt + opaque_.size();
    const size_t picturesAt = shadowsAt + shadows_.size();
    const size_t transparentAt = picturesAt + pictures_.size();
    const size_t billboardsAt = transparentAt + transparent_.size();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The camera's view flips handedness (the engine's world is left-handed), so the faces
    // that wind counter-clockwise in the world wind clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    // The sky: unbent, unlit, behind everything, seen from inside. A lone sky is one flat colour,
    // the colour the view was cleared in, so drawing it would paint every pixel again with what
    // is there: it is left out (on a software rasteriser that pass was half of a frame's cost).
    if (sky_.size() > 1) {
        glUniform3f(u.bend, 0, 0, 0);
        glUniform1f(u.unlit, 1);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        DrawItems(sky_, 0, stats);
        glDepthMask(GL_TRUE);
    }

    glEnable(GL_CULL_FACE);
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, fogged.data());
    glUniform3f(u.bend, bend.x, bend.y, bend.z);
    glUniform1f(u.unlit, 0);
    DrawItems(opaque_, opaqueAt, stats);

    // Blob shadows: blended over the ground, taking no depth (they overlap one another).
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(shadows_, shadowsAt, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    // Pictures: cut out at half coverage, so they take depth like the meshes and need no sort.
    if (!pictures_.empty()) {
        glDisable(GL_CULL_FACE);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sprites_.texture());
        glUniform1f(u.textured, 1);
        DrawItems(pictures_, picturesAt, stats);
        glUniform1f(u.textured, 0);
        glEnable(GL_CULL_FACE);
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(transparent_, transparentAt, stats);
    glDisable(GL_CULL_FACE);
    glUniform1f(u.unlit, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sprites_.texture());
    glUniform1f(u.textured, 1);
    glUniform1f(u.soft, 1);
    DrawItems(billboards_, billboardsAt, stats);
    glUniform1f(u.soft, 0);
    glUniform1f(u.textured, 0);
    stats.particles += static_cast<int>(billboards_.size());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

} // namespace pawvane::render
