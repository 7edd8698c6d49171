// The pieces the run scene is put together from: small helpers for objects and meshes, and the
// builders of the cat models, the track chunks and the HUD (main_scene_*.cpp).
#pragma once

#include "platform/math.h"
#include "platform/mesh_renderer.h"
#include "platform/prefab.h"
#include "scene_widgets.h"

#include <string>
#include <string_view>
#include <vector>

namespace pawvane {

class Engine;
class GameObject;
class HUDManager;
class MapManager;
class Transform;
class Tweener;

namespace main_scene {

using scene_widgets::Hold;
using scene_widgets::Object;

using scene_widgets::Mesh;
using scene_widgets::Model;

// One model template per cat of the catalogue (at least the 16 cats of the shipped table).
std::vector<Prefab> CatModels(int count);
// Fills the track's chunk templates of every map, its start pieces and its sky.
void BuildTrack(Engine& engine, MapManager& map);
// The HUD under a new UI root, wired to its widgets.
HUDManager& BuildHud(Engine& engine);

} // namespace main_scene
} // namespace pawvane
