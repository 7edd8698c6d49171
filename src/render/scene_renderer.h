// The 3D pass: the world from the engine's camera, with the scene's mesh renderers, the sky,
// the ambient colour, the world bend and the particles (soft puffs of the atlas, blended).
//
// Batching: every frame the visible renderers are gathered into one instance buffer and drawn
// with one instanced call per mesh (opaque), then the transparent ones back to front, merging
// neighbours of the same mesh; so a frame costs about as many draw calls as distinct meshes in
// view, however many objects there are.
//
// The sky: a renderer whose material has a "_Blend" property is drawn unlit behind everything,
// in its colour by day (blend 0) and in the material's night colour (the floats "_NightR",
// "_NightG", "_NightB"; a deep blue when unset) by night (blend 1); the fog takes the sky's
// colour, so the far track melts into it. The view is cleared in that colour, so a lone sky
// needs no drawing of its own; only several skies are drawn.
//
// Pictures: a mesh renderer that names a picture (the run's cookies, as the cookie picture of the
// player's level) is drawn as that picture of the sprite atlas on a quad that faces the camera,
// all of them in one call; a name the atlas lacks is warned of once and drawn as the mesh.
//
// Looks of the composite shapes (ShapeLook): a glowing shape keeps part of its own colour in any
// light (the obstacles, so they read by night); a shadowed one gets a blob shadow on the ground
// below it, all of them in one blended call after the opaque meshes; a spinning one (the coin)
// turns in game time. All of it is view only: nothing of the run moves.
#pragma once

#include "frame_stats.h"
#include "gl.h"
#include "letterbox.h"
#include "mat4.h"
#include "mesh_library.h"
#include "particle_simulator.h"
#include "procedural_motion.h"
#include "run_cues.h"
#include "shader_program.h"
#include "sprite_texture.h"

#include <set>
#include <string>
#include <vector>

namespace pawvane {
class Animator;
class Camera;
class Engine;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;
class WorldBend;
} // namespace pawvane

namespace pawvane::render {

class SceneRenderer {
public:
    struct Settings {
        float fogStart = 70;
        float fogEnd = 260;
        Vector3 lightDirection{0.35f, -0.8f, 0.5f}; // from the light, need not be unit
        bool cameraShake = true; // a short shake on a hit; off for players who want less motion
        bool bendSwing = true;   // off: the world bends downhill only, never side to side
        bool shadows = true;     // the blob shadows under the pieces and the cat
        float particleShare = 1; // of each particle system's particles (ParticleSimulator::share)
        float fogReach = 1;      // fogStart and fogEnd are scaled by it (nearer on a low preset)
        // The view drawn upright, without the roll the track's bends give the camera rig; off,
        // the camera object's placement as it stands.
        bool steadyView = true;
    };

    // Needs a current GL 3.3 context; `sprites` must outlive it.
    explicit SceneRenderer(const SpriteTexture& sprites);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws into the bound framebuffer, inside `viewport` (cleared to the camera's colour).
    // Game-time `dt` moves the particles.
    void Draw(Engine& engine, const Viewport& viewport, float dt, FrameStats& stats);

    Settings settings;
    // Read every frame when set: a dodge sends a whoosh past the cat's sides, a coin a sparkle
    // over its head, both clear of its body.
    RunCueSource runCues;
    const MeshLibrary& meshes() const { return meshes_; }
    const ParticleSimulator& particles() const { return particles_; }
    // The last frame was drawn elsewhere and then shown at `viewport` of the window (a scaled
    // 3D view): WindowPoint answers for where it is shown.
    void ShownAt(const Viewport& viewport) { viewport_ = viewport; }
    // The view-projection matrix of the last frame drawn (for tests that find objects on
    // screen).
    const Mat4& viewProjection() const { return viewProj_; }
    // Where a world point showed in the last frame, bent as the meshes are: window pixels, GL
    // convention (origin bottom-left); for the render tests that measure what is on screen.
    Vector2 WindowPoint(Vector3 world) const;
    // The camera placement of the last frame drawn.
    const Matrix34& cameraPlacement() const { return camera_; }

private:
    const AtlasEntry* PictureOf(const MeshRenderer& r);
    struct Instance {
        float rows[12]; // the model matrix's first three rows
        float color[4];
        float uv[4];   // pictures: the atlas corner at the quad's bottom-left, then the extent
        float look[4]; // the glow (ShapeLook), then unused
    };
    struct Item {
        int key;
        float distance; // squared, from the camera
        uint32_t order; // scene order, the tie-break that keeps a sort stable without a buffer
        Instance instance;
    };
    // The mesh program's uniform locations, looked up once: a lookup goes by name through the
    // driver, and a frame sets every one of them.
    struct Uniforms {
        GLint viewProj, cameraPos, bendAxis, lightDir, ambient, fogColor, fogRange, unlit, bend,
            textured, soft, sprites, colorBlind, roleColors;
    };
    static GLuint MakeVertexArray();
    static Uniforms LookUpUniforms(const ShaderProgram& program);
    // The scene's cameras, renderers, animators, particle systems, render settings and bend,
    // found again only when the engine's scene changed since the last frame: most frames of a
    // run change nothing, and a walk over every component costs as much as drawing the HUD.
    void FindSceneObjects(Engine& engine);
    Camera* FindCamera() const;
    void Gather(const Matrix34& camera);
    void Animate(float dt);
    // The renderer's world matrix with the motion of the nearest animated object above it, and
    // that motion's hit flash.
    Matrix34 Placement(const Transform& t, float& flash) const;
    void GatherParticles(const Matrix34& cameraToWorld);
    // The flourishes of what rose in the run's cues since the last frame.
    void ReactToCues();
    // Uploads the instances of every list in one go (one buffer update a frame: a driver may
    // wait for the previous draws before it replaces a buffer they read).
    void UploadInstances();
    // Issues the draws of consecutive runs of one mesh; `first` is where the list's instances
    // start in the uploaded buffer.
    void DrawItems(const std::vector<Item>& items, size_t first, FrameStats& stats);
    static Instance MakeInstance(const Matrix34& m, Color c, const float* uv = nullptr,
                                 float glow = 0, float role = 0);
    // A blob shadow on the ground under an object placed by `m`.
    void AddShadow(const Matrix34& m, float radius, Vector3 eye);
    // A quad of `size` facing the camera, centred on `centre`.
    static Matrix34 Billboard(const Matrix34& camera, Vector3 centre, float size);

    const SpriteTexture& sprites_;
    GLuint vao_;
    GLuint instanceBuffer_ = 0;
    MeshLibrary meshes_;
    ShaderProgram program_;
    Uniforms uniforms_;
    int shadowKey_; // the flat disc: a shadow costs a dozen triangles, not a cylinder's 64
    ParticleSimulator particles_;
    ProceduralMotion motion_;
    std::vector<Animator*> animators_;
    // The world motion of each animated object this frame (usually a handful).
    struct Moved {
        const Transform* object;
        Matrix34 motion;
        float flash;
    };
    std::vector<Moved> moved_;
    Mat4 viewProj_;
    Viewport viewport_;
    Matrix34 camera_; // the last frame's view (shaken), for WindowPoint
    Vector3 bend_, bendAxis_;
    Color skyColor_{0, 0, 0, 0};
    bool haveSky_ = false;
    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<ParticleSystem*> systems_;
    RenderSettings* renderSettings_ = nullptr;
    WorldBend* worldBend_ = nullptr;
    const Engine* scannedEngine_ = nullptr; // whose scene the lists above hold, and when
    uint64_t scannedChanges_ = 0;
    std::vector<Item> opaque_, transparent_, sky_, pictures_, billboards_, shadows_;
    float spinDegrees_ = 0;       // the coins' turn, in game time
    std::string lastPictureName_; // the picture last looked up, and what it found
    const AtlasEntry* lastPicture_ = nullptr;
    // Each ParticleSprite's place in the atlas (corner, extent).
    float particleUv_[4][4] = {};
    RunCues lastCues_;
    std::vector<Instance> upload_;
    std::set<std::string, std::less<>> warnedNames_;
};

} // namespace pawvane::render
