// The keys-and-boxes view's cage: a round cage of bars on the view's stand in the lobby's world,
// with a shadowy cat inside, a key for each grade in its lock, a door that swings open, one model
// per cat to step out of it, the burst of the reveal and the glow of the cat's grade. On the
// screen, over the cage, the spot a key is dropped on (tagged "Cage"), and the hint under it.
//
// The cage is built beside the stand (lobby_scene_stage.cpp), which must be built first.
#include "lobby/box_view_control.h"
#include "lobby/key_slot_btn.h"
#include "lobby/ui_manager.h"
#include "lobby_scene_parts.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/particle_system.h"
#include "platform/tween/tween_position.h"
#include "platform/tween/tween_rotation.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace pawvane::lobby_scene {

namespace {

using namespace scene_widgets;

// The cage, in world units, standing on the stand's top.
constexpr float kStandTop = 0.1f;
constexpr float kCageRadius = 0.72f;
constexpr float kCageHeight = 1.1f;
constexpr float kBarWidth = 0.07f;
constexpr int kBars = 14;
constexpr int kDoorBars = 3; // the bars nearest the camera swing open as the door
constexpr float kDoorOpenDegrees = -110;
constexpr float kDoorSeconds = 0.5f;
constexpr Color kCageColor{0.42f, 0.44f, 0.5f, 1};    // iron bars
constexpr Color kCageRimColor{0.22f, 0.5f, 0.58f, 1}; // a teal roof and rims
constexpr Color kShadowCat{0.25f, 0.25f, 0.3f, 1};
constexpr float kCatScale = 0.8f;
constexpr float kIdleBobSpeed = 0.25f;
constexpr float kCatYaw = 180; // facing the camera
// The escaping cat hops from the cage toward the camera and aside as the cage comes back.
constexpr Vector3 kHopTo{1.6f, 0.6f, -1.2f};
// The key in the lock, by grade: free, bronze, silver, gold.
constexpr std::array<Color, 4> kKeyColors{{{0.82f, 0.86f, 0.92f, 1},
                                           {0.8f, 0.5f, 0.25f, 1},
                                           {0.85f, 0.88f, 0.92f, 1},
                                           {1.0f, 0.82f, 0.2f, 1}}};
// The glow by cat grade: normal, rare, epic (the reward lines' colours, brighter).
constexpr std::array<Color, 3> kGlowColors{
    {{0.95f, 0.97f, 1.0f, 1}, {0.45f, 0.75f, 1.0f, 1}, {0.85f, 0.5f, 1.0f, 1}}};

// On the screen (virtual pixels): the drop spot over the cage, the hint between the stand and
// the key notes' buttons.
constexpr Vector2 kDropAt{0, 110};
constexpr Vector2 kDropSize{440, 400};
constexpr Vector2 kHintAt{0, -222};
constexpr Vector2 kHintBox{640, 44};
constexpr float kHintSize = 30;

Vector3 AroundCage(int bar, float radius, float y) {
    // Bar 0 faces the camera (negative z); the bars go round from there.
    const float a = -3.14159265f / 2 + 2 * 3.14159265f * static_cast<float>(bar) / kBars;
    return {radius * std::cos(a), y, radius * std::sin(a)};
}

void Bar(Engine& e, Transform& parent, int bar, Vector3 offset = {}) {
    const Vector3 at = AroundCage(bar, kCageRadius, kCageHeight / 2);
    Mesh(Object(e, "Bar_" + std::to_string(bar), &parent,
                {at.x - offset.x, at.y - offset.y, at.z - offset.z}),
         MeshKind::Cylinder, kCageColor, {kBarWidth, kCageHeight, kBarWidth});
}

// The cage of bars with its rims and roof; the door's bars on a hinge that swings them open.
GameObject& BuildCageBody(Engine& e, Transform& cage, BoxViewControl& box) {
    GameObject& body = Object(e, "Cage", &cage);
    Transform& t = body.transform();
    box.cageAnjim = &body.AddComponent<Animator>();
    Mesh(Object(e, "Floor", &t, {0, 0.03f, 0}), MeshKind::Cylinder, kCageRimColor,
         {2 * kCageRadius + 0.1f, 0.06f, 2 * kCageRadius + 0.1f});
    Mesh(Object(e, "Rim", &t, {0, kCageHeight, 0}), MeshKind::Cylinder, kCageRimColor,
         {2 * kCageRadius + 0.1f, 0.08f, 2 * kCageRadius + 0.1f});
    Mesh(Object(e, "Roof", &t, {0, kCageHeight + 0.2f, 0}), MeshKind::Cone, kCageRimColor,
         {2 * kCageRadius + 0.2f, 0.35f, 2 * kCageRadius + 0.2f});
    const int halfDoor = kDoorBars / 2;
    for (int bar = halfDoor + 1; bar < kBars - halfDoor; ++bar)
        Bar(e, t, bar);
    // The hinge stands by the door's left bar; the door's bars hang from it.
    const Vector3 hinge = AroundCage(kBars - halfDoor - 1, kCageRadius, 0);
    GameObject& door = Object(e, "Door", &t, hinge);
    for (int i = -halfDoor; i <= halfDoor; ++i)
        Bar(e, door.transform(), (i + kBars) % kBars, hinge);
    box.doorTween =
        &HeldTween<TweenRotation>(door, {0, 0, 0}, {0, kDoorOpenDegrees, 0}, kDoorSeconds);
    box.CageOBJ = &body;
    return body;
}

// The key of each grade in the lock, on the door's middle bar; all hidden until a box opens.
void BuildLock(Engine& e, Transform& cage, BoxViewControl& box) {
    const Vector3 at = AroundCage(0, kCageRadius + 0.06f, kCageHeight * 0.45f);
    for (size_t g = 0; g < kKeyColors.size(); ++g) {
        GameObject& key = Object(e, "LockKey_" + std::to_string(g), &cage, at);
        Mesh(Object(e, "Bow", &key.transform(), {0, 0.12f, 0}), MeshKind::Ring, kKeyColors[g],
             {0.2f, 0.2f, 0.2f})
            .castShadows = false;
        Mesh(Object(e, "Shank", &key.transform(), {0, -0.05f, 0}), MeshKind::Box, kKeyColors[g],
             {0.05f, 0.22f, 0.05f})
            .castShadows = false;
        key.SetActive(false);
        box.KeyObjs.push_back(&key);
    }
}

void BuildCats(Engine& e, Transform& cage, BoxViewControl& box) {
    GameObject& caged = Object(e, "CagedCat", &cage, {0, 0.06f, 0});
    caged.transform().localEulerAngles = {0, kCatYaw, 0};
    Model(caged, "cat", kShadowCat, {kCatScale, kCatScale, kCatScale});
    box.CatAnim = &caged.AddComponent<Animator>();
    box.CatAnim->speed = kIdleBobSpeed;

    GameObject& spot = Object(e, "EscapeSpot", &cage, {0, 0.06f, 0});
    box.escapeTween =
        &HeldTween<TweenPosition>(spot, {0, 0.06f, 0}, kHopTo, BoxViewControl::kHideEscapedSeconds);
    box.escapeTween->method = TweenMethod::EaseIn;
    for (int cat = 0; cat < CatCount(); ++cat) {
        char model[16];
        std::snprintf(model, sizeof model, "cat%02d", cat % kShippedCatCount);
        GameObject& o = Object(e, std::string("EscapedCat_") + model, &spot.transform());
        o.transform().localEulerAngles = {0, kCatYaw, 0};
        Model(o, model, kWhite, {kCatScale, kCatScale, kCatScale});
        o.SetActive(false);
        box.newCat.push_back(&o.AddComponent<Animator>());
    }
}

ParticleSystem& Effect(Engine& e, Transform& cage, const char* name, float y) {
    GameObject& o = Object(e, name, &cage, {0, y, 0});
    ParticleSystem& p = o.AddComponent<ParticleSystem>();
    p.startColor = kGlowColors[0];
    p.startSize = 0.35f;
    p.startSpeed = 1.5f;
    p.startLifetime = 0.8f;
    p.loop = false;
    return p;
}

// The burst of the reveal, the glow that follows it, and the grade's faint glow the cage keeps.
void BuildEffects(Engine& e, Transform& cage, BoxViewControl& box) {
    ParticleSystem& burst = Effect(e, cage, "OpenBurst", kCageHeight / 2);
    burst.burstCount = 40;
    burst.emissionRate = 0;
    burst.duration = 0.3f;
    burst.startSpeed = 3;
    ParticleSystem& glow = Effect(e, cage, "GradeGlow", 0.3f);
    glow.emissionRate = 30;
    glow.duration = 1;
    ParticleSystem& aura = Effect(e, cage, "GradeAura", 0.1f);
    aura.emissionRate = 4;
    aura.startSpeed = 0.5f;
    aura.loop = true;
    aura.playOnAwake = true;
    box.KeyPSs = {&burst, &glow, &aura};
    box.PSGlowColors.assign(kGlowColors.begin(), kGlowColors.end());
}

void BuildCage(Engine& e, BoxViewControl& box) {
    GameObject* world = e.Find("LobbyWorld");
    const GameObject* stand = e.Find("CageStand");
    if (!world || !stand) return;
    const Vector3 at = stand->transform().localPosition;
    GameObject& cage = Object(e, "BoxCage", &world->transform(), {at.x, at.y + kStandTop, at.z});
    Transform& t = cage.transform();
    BuildCageBody(e, t, box);
    BuildLock(e, t, box);
    BuildCats(e, t, box);
    BuildEffects(e, t, box);
}

} // namespace

void BuildBoxView(Engine& e, Transform& view, UIManager& ui) {
    GameObject& o = Object(e, "BoxView", &view);
    BoxViewControl& box = o.AddComponent<BoxViewControl>();
    GameObject& drop = Object(e, "CageDrop", &o.transform(), {kDropAt.x, kDropAt.y, 0});
    drop.tag = KeySlotBtn::kCageTag;
    Widget& spot = drop.AddComponent<Widget>();
    spot.SetSize(kDropSize.x, kDropSize.y);
    spot.takesEvents = true;
    spot.depth = kContentDepth;
    Label& hint = TextBox(e, o.transform(), "BoxDes", kHintAt, kHintBox, kHintSize, kWhite,
                          kContentDepth + 1);
    hint.SetOutline(kDark, 2);
    Localize(hint, "Box_Hint");
    box.BoxDesTxt = &hint;
    for (KeySlotBtn* slot : ui.myKeySlotBtnArr) {
        box.BoxKeys.push_back(slot);
        box.keyBtns.push_back(slot ? slot->keyBtn : nullptr);
    }
    BuildCage(e, box);
    ui.BoxView = &box;
}

} // namespace pawvane::lobby_scene
