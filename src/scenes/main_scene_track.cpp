// The run's track: the obstacle slot template with its 15 blocks, the chunk templates of every
// map (day and night dressing, the row anchors, the layout builder), the tutorial chunks with
// their preset blocks, the start-area pieces, the sky and the world bend.
#include "data/data_manager.h"
#include "main_scene.h"
#include "main_scene_parts.h"
#include "platform/animator.h"
#include "platform/box_collider.h"
#include "platform/engine.h"
#include "platform/render_settings.h"
#include "platform/tween/tween_color.h"
#include "platform/world_bend.h"
#include "run/character_slow.h"
#include "track/block_types.h"
#include "track/chunk_slots.h"
#include "track/ghost_scripts.h"
#include "track/hazard_mover.h"
#include "track/map_manager.h"
#include "track/obstacle_checker.h"
#include "track/obstacle_creater.h"
#include "track/obstacle_item.h"
#include "track/portal_scripts.h"
#include "track/road_mover.h"
#include "track/start_move_road.h"

#include <array>
#include <cstdio>

namespace pawvane::main_scene {

namespace {

using B = BlockTypes;

// A map's look: its ground model (verges, road, kerbs and lane dashes, render's track shapes),
// the tint that ground takes by night, the props beside the road, and the sky. The obstacles
// keep their own colours on every map; no prop shares them.
struct Theme {
    const char* name;
    const char* ground;
    Color groundNight; // tint of the ground's own colours by night
    const char* prop;
    Color propColor;
    Color sky;      // by day
    Color skyNight; // what the sky blends to when night falls
};

constexpr Color kNightGround{0.9f, 0.92f, 1, 1};
constexpr Theme kTutorial{"Tutorial",
                          "ground_tutorial",
                          kNightGround,
                          "tree",
                          {1, 1, 1, 1},
                          {0.55f, 0.8f, 0.98f, 1},
                          {0.06f, 0.08f, 0.22f, 1}};
constexpr std::array<Theme, 4> kMaps{{
    {"Forest",
     "ground_forest",
     kNightGround,
     "pine",
     {1, 1, 1, 1},
     {0.55f, 0.8f, 0.98f, 1},
     {0.06f, 0.08f, 0.22f, 1}},
    {"Block",
     "ground_block",
     kNightGround,
     "house",
     {1, 1, 1, 1},
     {0.98f, 0.8f, 0.55f, 1},
     {0.1f, 0.06f, 0.2f, 1}},
    {"Cloud",
     "ground_cloud",
     {0.62f, 0.64f, 0.85f, 1},
     "cloud",
     {1, 1, 1, 1},
     {0.45f, 0.62f, 0.98f, 1},
     {0.08f, 0.06f, 0.24f, 1}},
    {"Spring",
     "ground_spring",
     kNightGround,
     "tree",
     {1, 0.82f, 0.9f, 1},
     {0.7f, 0.9f, 1.0f, 1},
     {0.07f, 0.1f, 0.2f, 1}},
}};

constexpr Vector3 kSlotBox{2, 2.4f, 2};
constexpr Vector3 kHazardBox{1.4f, 2, 1.4f};
constexpr float kRoadWidth = 3 * kLaneSpacing + 2;
constexpr float kPropSetBack = 4.5f; // from the road's edge to a prop's centre
constexpr float kStartGateAhead = 10, kStartGateHeight = 7.5f;

// Gives x -3, 0 and 3 for lanes 0, 1 and 2. The number is not checked, so callers have to stay
// within that range.
float LaneX(int lane) { // 0 left, 1 centre, 2 right
    return static_cast<float>(lane - 1) * kLaneSpacing;
}

// Sets both flags up front, so every block built through here answers to the same two names,
// whether or not its own motion uses them.
Animator& Animated(GameObject& o) {
    Animator& a = o.AddComponent<Animator>();
    a.SetBool("Play", false);
    a.SetBool("Trap", false);
    return a;
}

// A separately moving part with its own trigger: weaves across the lanes or charges.
void Hazard(Engine& engine, GameObject& block, HazardMotion motion, float speed, const char* shape,
            Color color) {
    Animated(block);
    GameObject& part = Object(engine, "Hazard", &block.transform());
    GameObject& look = Object(engine, "Look", &part.transform());
    Model(look, shape, color, {1.6f, 1.6f, 1.6f});
    Collider& c = part.AddComponent<Collider>();
    c.center = {0, 1, 0};
    c.size = kHazardBox;
    part.AddComponent<GhostScripts>().go_ = &part;
    HazardMover& m = block.AddComponent<HazardMover>();
    m.part = &part;
    m.motion = motion;
    m.speed = speed;
}

void Portal(Engine& engine, GameObject& block) {
    GameObject& look = Object(engine, "Gate", &block.transform());
    Model(look, "portal", {0.7f, 0.5f, 1, 1}, {4, 4, 4});
    GameObject& trigger = Object(engine, "PortalTrigger", &block.transform());
    Collider& c = trigger.AddComponent<Collider>();
    // Spans y -1 to 5 and, from the centre lane, x -6 to 6. That covers all three lanes and is
    // higher than a leap of 4.5, so the runner can neither pass beside the gate nor jump over it.
    c.center = {0, 2, 0};
    c.size = {4 * kLaneSpacing, 6, 1};
    trigger.AddComponent<PortalScripts>();
}

// The cookie picture of this run: the level table's CookieImg in the row of the player's level,
// the level the run controller counts cookies by (its cookieNum); none without a data manager
// or beyond the table, and the cookies are then drawn as their shape.
std::string CookiePictureInPlay() {
    DataManager* dm = DataManager::instance; // MyLevel reads the store
    if (!dm) return {};
    // Levels count from 1 and rows from 0, so level 1 reads row 0. A level of 0 would give row -1
    // and is turned away by the check below, like a level past the end of the table.
    const int row = dm->MyLevel() - 1;
    if (row < 0 || row >= static_cast<int>(dm->LevelDataList.size())) return {};
    return dm->LevelDataList[static_cast<size_t>(row)].CookieImg;
}

GameObject& BuildBlock(Engine& engine, Transform& slot, B type) {
    char name[16];
    std::snprintf(name, sizeof name, "Block_%02d", static_cast<int>(type));
    GameObject& b = Object(engine, name, &slot);
    b.AddComponent<ObstacleItem>().myBlock = type;
    switch (type) {
    case B::NONEMOVE:
        Model(b, "barrier", {1, 1, 1, 1}, {2.2f, 2, 1.6f});
        break;
    case B::MOVE:
        Model(b, "roller", {1, 1, 1, 1}, {2, 2, 2});
        Animated(b);
        break;
    case B::TREE:
        Model(b, "mushroom", {1, 1, 1, 1}, {2.2f, 2.6f, 2.2f});
        break;
    case B::TRAP:
        Model(b, "trap", {1, 1, 1, 1}, {2, 1.4f, 2});
        Animated(b);
        break;
    case B::DROP:
        Model(b, "crate", {1, 1, 1, 1}, {1.8f, 1.8f, 1.8f});
        Animated(b);
        break;
    case B::COIN:
        b.transform().localPosition = {0, 0.6f, 0};
        Model(b, "coin", {1, 1, 1, 1}, {1.2f, 1.2f, 1.2f});
        break;
    case B::COOKIE:
        b.transform().localPosition = {0, 0.6f, 0};
        Model(b, "cookie", {1, 1, 1, 1}, {1.3f, 1.3f, 1.3f}).picture = CookiePictureInPlay();
        break;
    case B::HEALTH:
        b.transform().localPosition = {0, 0.6f, 0};
        Model(b, "health", {1, 0.3f, 0.35f, 1}, {1.3f, 1.3f, 1.3f});
        break;
    case B::PORTAL:
        Portal(engine, b);
        break;
    case B::DROP2:
        Model(b, "weight", {1, 1, 1, 1}, {1.8f, 1.8f, 1.8f});
        Animated(b);
        break;
    case B::ANIMNONE:
        Model(b, "pylon", {1, 1, 1, 1}, {1.8f, 2, 1.8f});
        Animated(b);
        break;
    case B::ZIGZAG:
        Hazard(engine, b, HazardMotion::Weave, 0, "spinner", {1, 1, 1, 1});
        break;
    case B::HOLE:
        Model(b, "hole", {0.1f, 0.08f, 0.08f, 1}, {2.4f, 1, 2.6f});
        break;
    case B::FORWARD:
        Hazard(engine, b, HazardMotion::Charge, 10, "hazard", {1, 0.72f, 0.3f, 1});
        break;
    case B::FORWARD2:
        Hazard(engine, b, HazardMotion::Charge, 18, "hazard", {1, 0.5f, 0.5f, 1});
        break;
    case B::BOTTOM:
        break;
    }
    b.SetActive(false);
    return b;
}

// The slot template: a trigger volume holding one block per type, in BlockTypes order.
ObstacleChecker& BuildSlot(Engine& engine, Transform* parent) {
    // Every slot carries the full set of blocks, so changing what it shows means switching objects
    // on and off rather than building new ones. BuildChunk hands this out as a template, while the
    // tutorial chunks call it directly.
    GameObject& slot = Object(engine, "Slot", parent);
    Collider& c = slot.AddComponent<Collider>();
    // From just below the ground up: a pickup pulled up to a magnetic runner's chest still meets
    // it, and a leaping runner clears every block.
    c.center = {0, kSlotBox.y / 4, 0};
    // With the centre at 2.4 / 4 = 0.6, the volume reaches from y -0.6 to 1.8. Changing the height
    // moves both ends.
    c.size = kSlotBox;
    // An empty slot must not react to the runner, so the trigger starts off together with the
    // blocks.
    c.SetEnabled(false);
    ObstacleChecker& checker = slot.AddComponent<ObstacleChecker>();
    checker.col = &c;
    // Type values start at 1 and the table at 0, so type 3 lands in obstacles[2]. The tutorial's
    // saveIDX is shifted in the same way.
    for (int t = 1; t <= kBlockTypeCount; ++t)
        checker.obstacles[static_cast<size_t>(t - 1)] =
            &BuildBlock(engine, slot.transform(), static_cast<B>(t));
    return checker;
}

// One template shared by all chunks, created on the first call and kept for the rest of the
// program. Its builder captures nothing and receives the engine on each use, so it stays valid
// when the scene is loaded again.
const Prefab& SlotTemplate() {
    static const Prefab slot("Slot", [](Engine& e, Transform* p) -> GameObject& {
        return BuildSlot(e, p).gameObject();
    });
    return slot;
}

// Props beside the road per side of a chunk: fewer on a lower graphics preset (the run is built
// after the lobby, where the preset is chosen).
int PropsPerSide(GraphicsQuality quality) {
    switch (quality) {
    case GraphicsQuality::Low:
        return 2;
    case GraphicsQuality::Medium:
        return 3;
    default:
        return 4;
    }
}

GameObject& Dressing(Engine& engine, Transform& chunk, const Theme& theme, bool night, int index) {
    GameObject& d = Object(engine, night ? "Night" : "Day", &chunk);
    GameObject& ground = Object(engine, "Ground", &d.transform(), {0, 0, kChunkLength / 2});
    Model(ground, theme.ground, night ? theme.groundNight : Color{1, 1, 1, 1},
          {kRoadWidth, 1, kChunkLength});
    // Props beside the road, staggered per chunk so the ring does not look repeated, and far
    // enough out that the camera behind the runner never has one between it and the lanes.
    const int props = PropsPerSide(engine.settings().quality());
    const float spacing = 88.0f / static_cast<float>(props);
    for (int i = 0; i < props; ++i) {
        const float z = 10 + spacing * static_cast<float>(i) + 5.0f * static_cast<float>(index % 2);
        for (float side : {-1.0f, 1.0f}) {
            GameObject& p = Object(engine, "Prop", &d.transform(),
                                   {side * (kRoadWidth / 2 + kPropSetBack), 0, z});
            Model(p, night && i % 2 == 1 ? "fence" : theme.prop, theme.propColor, {3, 3.5f, 3});
        }
    }
    d.SetActive(!night);
    return d;
}

GameObject& ChunkBase(Engine& engine, const Theme& theme, int index) {
    GameObject& chunk =
        Object(engine, std::string("Chunk_") + theme.name + "_" + std::to_string(index));
    RoadMover& road = chunk.AddComponent<RoadMover>();
    // Made before the chunk's slots, which join it when they awake. Next to the mover: the run's
    // state hash reads an object once per unbroken run of its components, and keeps its count.
    chunk.AddComponent<ChunkSlots>().center = {0, 0, kChunkLength / 2};
    road.tiles_[0] = &Dressing(engine, chunk.transform(), theme, false, index);
    road.tiles_[1] = &Dressing(engine, chunk.transform(), theme, true, index);
    return chunk;
}

// A patch that slows the track while the runner crosses it.
void SlowZone(Engine& engine, Transform& chunk, float z) {
    GameObject& zone = Object(engine, "SlowZone", &chunk, {0, 0, z});
    Collider& c = zone.AddComponent<Collider>();
    c.center = {0, 1, 0};
    // As wide as the road, so changing lanes does not avoid it.
    c.size = {kRoadWidth, 2, 6};
    zone.AddComponent<CharacterSlow>();
    // Raised by 0.01 because the ground's top is at y 0, and two surfaces at the same height would
    // flicker.
    GameObject& look = Object(engine, "Mud", &zone.transform(), {0, 0.01f, 0});
    Mesh(look, MeshKind::Quad, {0.45f, 0.32f, 0.2f, 1}, {kRoadWidth, 1, 6});
}

// Prepares a chunk for its layout without creating a single slot: the ObstacleCreater receives the
// slot template, one anchor per lane and row, and empty tables to fill. The three anchor lists are
// in the order LaneX counts the lanes: left, centre, right.
GameObject& BuildChunk(Engine& engine, const Theme& theme, int index) {
    GameObject& chunk = ChunkBase(engine, theme, index);
    ObstacleCreater& builder = chunk.AddComponent<ObstacleCreater>();
    builder.osbs = SlotTemplate();
    GameObject& rows = Object(engine, "Rows", &chunk.transform());
    std::vector<Transform*>* anchors[3] = {&builder.checkerLTran, &builder.checkerCTran,
                                           &builder.checkerRTran};
    for (int lane = 0; lane < 3; ++lane) {
        for (int r = 0; r < kRowsPerChunk; ++r) {
            // Rows stand at z 5, 15 and so on up to 85. The next chunk's first row follows at 95,
            // so the spacing of 10 also holds across the seam.
            const float z = kFirstRowZ + kRowSpacing * static_cast<float>(r);
            anchors[lane]->push_back(
                &Object(engine, "Anchor", &rows.transform(), {LaneX(lane), 0, z}).transform());
        }
    }
    // Sized ahead with null entries, so a row number is a valid index before any slot exists.
    // Readers have to expect null.
    builder.checkersL.assign(kRowsPerChunk, nullptr);
    builder.checkersC.assign(kRowsPerChunk, nullptr);
    builder.checkersR.assign(kRowsPerChunk, nullptr);
    // One chunk of the four gets the patch, so it comes round once in 360 units. It covers z 47 to
    // 53, between the rows at 45 and 55, and touches no slot.
    if (index == 2) SlowZone(engine, chunk.transform(), 50);
    return chunk;
}

// The tutorial track: blocks placed for the moves the tutorial makes (right at its first tap,
// back to the centre at its third), coins and cookies on the runner's line, obstacles beside it.
struct Preset {
    int chunk, lane; // lane 0 left, 1 centre, 2 right
    // Has to lie inside the chunk named beside it, from 90 x chunk up to the next multiple of 90.
    // Nothing checks this; a wrong pair would place the block outside its chunk.
    float z;         // along the whole tutorial track
    B type;
};
// The coins show the way. From z 55 to 76 they run in the right lane, past the centre blocks at 60
// and 72; at 95 the right lane is blocked and the coins continue in the centre from 100. When
// moving an obstacle, keep it off the line of the coins around it.
constexpr Preset kTutorialBlocks[] = {
    {0, 1, 20, B::COIN},      {0, 1, 28, B::COIN},      {0, 1, 36, B::COIN},
    {0, 2, 55, B::COIN},      {0, 2, 62, B::COIN},      {0, 1, 60, B::NONEMOVE},
    {0, 2, 69, B::COIN},      {0, 1, 72, B::TREE},      {0, 2, 76, B::COIN},
    {1, 2, 95, B::NONEMOVE},  {1, 1, 100, B::COIN},     {1, 1, 108, B::COIN},
    {1, 2, 108, B::TREE},     {1, 0, 115, B::NONEMOVE}, {1, 1, 116, B::COOKIE},
    {1, 2, 122, B::NONEMOVE}, {1, 1, 124, B::COIN},     {1, 1, 135, B::HEALTH},
    {1, 0, 140, B::TREE},     {1, 1, 150, B::COIN},     {1, 1, 160, B::COOKIE},
    {1, 0, 165, B::NONEMOVE}, {2, 1, 195, B::COIN},     {2, 1, 205, B::COIN},
    {2, 1, 215, B::COIN},     {3, 1, 285, B::COOKIE},
};

// Unlike BuildChunk, this adds no ObstacleCreater: the slots are built at once from the preset
// table, each with its block already chosen in saveIDX.
GameObject& BuildTutorialChunk(Engine& engine, int index) {
    GameObject& chunk = ChunkBase(engine, kTutorial, index);
    const float start = kChunkLength * static_cast<float>(index);
    for (const Preset& p : kTutorialBlocks) {
        if (p.chunk != index) continue;
        ObstacleChecker& slot = BuildSlot(engine, &chunk.transform());
        // Turns the position along the track into one inside the chunk: z 95 in chunk 1 becomes 95
        // - 90 = 5.
        slot.transform().localPosition = {LaneX(p.lane), 0, p.z - start};
        slot.saveIDX = static_cast<int>(p.type) - 1;
    }
    return chunk;
}

// Returns the four templates of a map; the chunks themselves are built when a template is
// instantiated. By then this call is long over, so the index is captured by value and the theme by
// reference, which works only because callers pass entries of the constant kMaps. The parent
// argument is ignored and chunks become root objects.
std::vector<Prefab> Chunks(const Theme& theme) {
    std::vector<Prefab> chunks;
    for (int i = 0; i < kChunksPerMap; ++i)
        chunks.emplace_back(
            std::string(theme.name) + std::to_string(i),
            [&theme, i](Engine& e, Transform*) -> GameObject& { return BuildChunk(e, theme, i); });
    return chunks;
}

GameObject& StartArea(Engine& engine, const Theme& theme) {
    GameObject& o = Object(engine, std::string("StartArea_") + theme.name);
    o.AddComponent<StartMoveRoad>();
    GameObject& ground = Object(engine, "Ground", &o.transform(), {0, 0, -50});
    Model(ground, theme.ground, {1, 1, 1, 1}, {kRoadWidth, 1, 100});
    // The start gate stands ahead of the cat, which the opening view looks down on: the cat runs
    // out under its banner, which is higher than the running camera, and its posts stand beyond
    // the kerbs, so no part of it ever comes between the camera and the cat.
    GameObject& arch = Object(engine, "Gate", &o.transform(), {0, 0, kStartGateAhead});
    Model(arch, "start_gate", {1, 1, 1, 1}, {kRoadWidth + 2, kStartGateHeight, 1});
    o.SetActive(false);
    return o;
}

// The theme of the map this run plays: the data manager's map, read when the scene is built
// (a portal loads the scene again for the next map), Forest without one.
const Theme& ThemeInPlay() {
    DataManager* dm = DataManager::instance; // MapNum reads the store
    // Map 3000 gives index 2, Cloud. Numbers below 1000 give -1 and those from 5000 on give 4 or
    // more; both fall back to Forest in the check below, as does a run without a data manager.
    const int index = dm ? dm->MapNum() / 1000 - 1 : 0;
    return index >= 0 && index < static_cast<int>(kMaps.size()) ? kMaps[static_cast<size_t>(index)]
                                                                : kMaps[0];
}

// Creates the surroundings that exist once per scene and hands the MapManager the three things it
// changes during the run: the bend, the sky mesh and the sun's colour tween.
void BuildSky(Engine& engine, MapManager& map) {
    const Theme& theme = ThemeInPlay();
    GameObject& env = Object(engine, "Environment");
    env.AddComponent<RenderSettings>();
    map.c_Con = &env.AddComponent<WorldBend>();
    GameObject& sky = Object(engine, "Sky", &env.transform());
    MeshRenderer& skyMesh = Mesh(sky, MeshKind::Sphere, theme.sky, {900, 900, 900});
    skyMesh.castShadows = false;
    skyMesh.material = std::make_shared<Material>("Sky", "SkyBlend");
    // At 0 the sky shows the day colour given to the mesh. The night colour is stored beside it as
    // three separate numbers, so nightfall only has to move this one value.
    skyMesh.material->SetFloat("_Blend", 0);
    skyMesh.material->SetFloat("_NightR", theme.skyNight.r);
    skyMesh.material->SetFloat("_NightG", theme.skyNight.g);
    skyMesh.material->SetFloat("_NightB", theme.skyNight.b);
    map.skyMat = &skyMesh;
    GameObject& sun = Object(engine, "Sun", &env.transform(), {60, 120, 400});
    Mesh(sun, MeshKind::Sphere, {1, 0.95f, 0.7f, 1}, {40, 40, 40});
    auto& dusk = sun.AddComponent<TweenColor>();
    // Equal to the colour the sun is drawn with above, so that the tween starts without a jump.
    dusk.from = {1, 0.95f, 0.7f, 1};
    dusk.to = {0.55f, 0.6f, 0.9f, 1};
    dusk.duration = 1.5f;
    Hold(dusk);
    map.skyLight = &dusk;
    map.ambiColor = {0.38f, 0.42f, 0.68f, 1};
}

} // namespace

// Fills the manager with templates for the tutorial and all four maps, but creates only the start
// areas and the sky as real objects. Which map is played does not matter for the templates; only
// the sky depends on it.
void BuildTrack(Engine& engine, MapManager& map) {
    map.stage = StageSelect::Forest;
    map.yBand.assign(kYBand.begin(), kYBand.end());
    // The tutorial list is appended to, whereas the other stages are assigned, so this should run
    // once for each MapManager.
    for (int i = 0; i < kChunksPerMap; ++i)
        map.stage_Tu.emplace_back(
            "Tutorial" + std::to_string(i),
            [i](Engine& e, Transform*) -> GameObject& { return BuildTutorialChunk(e, i); });
    map.stage_1 = Chunks(kMaps[0]);
    map.stage_2 = Chunks(kMaps[1]);
    map.stage_3 = Chunks(kMaps[2]);
    map.stage_4 = Chunks(kMaps[3]);
    // Three areas for four maps, in the order of kMaps and all hidden. An index taken from the map
    // number is valid here only up to 2.
    map.startMap = {&StartArea(engine, kMaps[0]), &StartArea(engine, kMaps[1]),
                    &StartArea(engine, kMaps[2])};
    BuildSky(engine, map);
}

} // namespace pawvane::main_scene
