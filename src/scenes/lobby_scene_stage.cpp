// The lobby's world behind its screens: a meadow under the sky, the podium where the relay's first
// cat stands and turns (the run's own cat models, one per cat of the catalogue: CatObjArr), and
// the lobby camera that moves between the views.
//
// The views stand side by side along x, one screen's width apart at the depth of the podium, so
// the row of screen-space views (LobbyViewRail) pans at the pace of the world: the home view
// frames the cat, the next views the meadow beyond it, the keys-and-boxes view the stand where
// the cage goes.
#include "lobby/lobby_buttons.h"
#include "lobby/lobby_view_rail.h"
#include "lobby/ui_manager.h"
#include "lobby_scene_parts.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/tween/tween_rotation.h"
#include "platform/ui/widget.h"
#include "run/char_obj_rotate.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace pawvane::lobby_scene {

namespace {

using namespace scene_widgets;

constexpr Color kSky{0.55f, 0.78f, 0.98f, 1};
constexpr Color kMeadow{0.46f, 0.74f, 0.38f, 1};
constexpr Color kPodium{0.98f, 0.86f, 0.62f, 1};
constexpr Color kPodiumRim{0.86f, 0.62f, 0.36f, 1};

// The camera: level with the cat's chest, a little above, looking slightly down at it.
constexpr float kFieldOfView = 34;
constexpr float kCatDistance = 7.5f;
constexpr float kCameraHeight = 1.45f;
constexpr float kCameraPitch = 10;
constexpr float kCameraSeconds = 0.35f;
// One screen's width at the podium's depth: how far apart the views stand in the world.
const float kViewSpacing =
    2 * kCatDistance * std::tan(kFieldOfView * 0.5f * 3.14159265f / 180) * (kScreenW / kScreenH);

// The podium and the cat on it. The cat turns once in kTurnSeconds; a drag spins it further and
// on release it eases back into the slow turn.
constexpr float kCatScale = 1.15f;
constexpr float kTurnSeconds = 14;
constexpr float kSpinBackSeconds = 0.5f;
constexpr float kIdleBobSpeed = 0.25f; // a slow breathing bob instead of a run cycle
constexpr float kCatYaw = 180;         // facing the camera
// Where the cat shows on the home view and the box a drag spins it from (virtual pixels).
constexpr Vector2 kTurnAreaAt{0, 100};
constexpr Vector2 kTurnAreaSize{360, 330};

// Props on the meadow: (model, x in views, z, scale).
struct Prop {
    const char* model;
    float view;
    float z;
    float scale;
};
constexpr std::array<Prop, 10> kProps{{
    {"tree", -0.55f, 9, 1.5f},
    {"pine", 0.55f, 11, 1.8f},
    {"rock", 0.42f, 2.5f, 0.5f},
    {"tree", 0.9f, 8, 1.3f},
    {"fence", 1.0f, 4, 1.0f},
    {"pine", 1.35f, 10, 1.7f},
    {"tree", 1.65f, 7, 1.4f},
    {"rock", 2.35f, 2.5f, 0.6f},
    {"pine", 2.5f, 10, 1.8f},
    {"tree", 3.5f, 9, 1.5f},
}};

// The lobby camera and its stops, one per view.
GameObject& BuildCamera(Engine& e, UIManager& ui) {
    for (int view = LobbyViewBtn::kHome; view <= LobbyViewBtn::kShop; ++view)
        ui.LobbyCameraPos.push_back(
            {kViewSpacing * static_cast<float>(view), kCameraHeight, -kCatDistance});
    GameObject& cam = Object(e, "LobbyCamera", nullptr, ui.LobbyCameraPos[0]);
    cam.transform().localEulerAngles = {kCameraPitch, 0, 0};
    Camera& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = kFieldOfView;
    camera.farClipPlane = 200;
    camera.backgroundColor = kSky;
    ui.CameraTP =
        &HeldTween<TweenPosition>(cam, ui.LobbyCameraPos[0], ui.LobbyCameraPos[0], kCameraSeconds);
    return cam;
}

// The podium with one model per cat, all hidden but the first until the lobby shows its lead.
Transform& BuildPodium(Engine& e, Transform& world, UIManager& ui) {
    GameObject& podium = Object(e, "Podium", &world);
    Mesh(Object(e, "Base", &podium.transform(), {0, -0.2f, 0}), MeshKind::Cylinder, kPodiumRim,
         {1.8f, 0.2f, 1.8f})
        .castShadows = false;
    Mesh(Object(e, "Top", &podium.transform(), {0, 0, 0}), MeshKind::Cylinder, kPodium,
         {1.6f, 0.12f, 1.6f})
        .castShadows = false;

    GameObject& turn = Object(e, "Turn", &podium.transform(), {0, 0.06f, 0});
    auto& idle = turn.AddComponent<TweenRotation>();
    idle.from = {0, kCatYaw, 0};
    idle.to = {0, kCatYaw + 360, 0};
    idle.duration = kTurnSeconds;
    idle.method = TweenMethod::Linear;
    idle.style = TweenStyle::Loop;

    GameObject& spin = Object(e, "Spin", &turn.transform());
    for (int cat = 0; cat < CatCount(); ++cat) {
        char model[16];
        std::snprintf(model, sizeof model, "cat%02d", cat % kShippedCatCount);
        GameObject& o = Object(e, std::string("LobbyCat_") + model, &spin.transform());
        Model(o, model, kWhite, {kCatScale, kCatScale, kCatScale});
        o.AddComponent<Animator>().speed = kIdleBobSpeed;
        o.SetActive(cat == 0);
        ui.CatObjArr.push_back(&o);
    }
    return spin.transform();
}

void BuildMeadow(Engine& e, Transform& world) {
    Mesh(Object(e, "Meadow", &world, {kViewSpacing, -0.35f, 20}), MeshKind::Box, kMeadow,
         {80, 0.1f, 60})
        .castShadows = false;
    for (size_t i = 0; i < kProps.size(); ++i) {
        const Prop& p = kProps[i];
        GameObject& o = Object(e, std::string("Prop_") + std::to_string(i), &world,
                               {kViewSpacing * p.view, -0.3f, p.z});
        Model(o, p.model, kWhite, {p.scale, p.scale, p.scale});
    }
    // The stand of the keys-and-boxes view, where the cage goes.
    GameObject& stand = Object(e, "CageStand", &world, {2 * kViewSpacing, -0.2f, 0});
    Mesh(stand, MeshKind::Cylinder, kPodiumRim, {2.2f, 0.2f, 2.2f}).castShadows = false;
}

// An invisible box over the cat on the home view: dragging it spins the cat.
void BuildTurnArea(Engine& e, Transform& homeView, Transform& spin) {
    GameObject& area = Object(e, "CatTurnArea", &homeView, {kTurnAreaAt.x, kTurnAreaAt.y, 0});
    Widget& box = area.AddComponent<Widget>();
    box.SetSize(kTurnAreaSize.x, kTurnAreaSize.y);
    box.takesEvents = true;
    box.depth = kContentDepth;
    CharObjRotate& rotate = area.AddComponent<CharObjRotate>();
    rotate.CharObj = &spin;
    auto& back = spin.gameObject().AddComponent<TweenRotation>();
    back.duration = kSpinBackSeconds;
    back.method = TweenMethod::EaseOut;
    Hold(back);
    rotate.tr_ = &back;
}

} // namespace

void BuildLobbyStage(Engine& e, Transform& views, Transform& homeView, UIManager& ui) {
    GameObject& camera = BuildCamera(e, ui);
    Transform& world = Object(e, "LobbyWorld").transform();
    Transform& spin = BuildPodium(e, world, ui);
    BuildMeadow(e, world);
    BuildTurnArea(e, homeView, spin);

    LobbyViewRail& rail = views.gameObject().AddComponent<LobbyViewRail>();
    rail.lobbyCamera = &camera.transform();
    rail.homeCameraPos = ui.LobbyCameraPos[0];
    rail.pixelsPerUnit = kScreenW / kViewSpacing;
}

} // namespace pawvane::lobby_scene
