// The composite shapes MeshRenderer names by compositeName: models put together from the simple
// meshes with the colours of their parts baked into the vertices (draw them with a white
// renderer colour, or tint them).
//
// Every model stands on y = 0 (its feet or base at the origin's height) — pickups, projectiles
// and the shield hover around y = 0.5 instead — and faces +z, the way the runner runs; it is
// about one unit tall, so the transform's scale sizes it like the simple
// meshes. Names: "cat" and "cat00" ... "cat15" (one look per cat of the catalogue, each with its
// own colours, markings, ears and tail), "tree", "pine", "rock", "fence", "start_gate", "cart",
// "block", "trap", "hole", "coin", "cookie", "health", "portal", "hazard", "projectile", "shield";
// the track's obstacles "barrier", "roller", "mushroom", "crate", "weight", "pylon", "spinner"; the
// scenery "house", "cloud"; the map grounds "ground_tutorial", "ground_forest", "ground_block",
// "ground_cloud", "ground_spring" (track_shapes.h); and "shadow", the flat disc the renderer draws
// its blob shadows with.
#pragma once

#include "cat_palette.h"
#include "color_blind_look.h"
#include "mesh_data.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pawvane::render {

// How the renderer draws a shape beyond its mesh.
struct ShapeLook {
    float glow = 0;     // 0 lit as usual .. 1 its own colour whatever the light (night included)
    float shadow = 0;   // radius of the blob shadow on the ground, in model units; 0 for none
    bool spins = false; // turns about its upright axis (the coins)
    ShapeRole role = ShapeRole::None; // what the colour-blind palette draws it as
};

class CompositeShapes {
public:
    // Every name the table knows, in a fixed order.
    static const std::vector<std::string>& Names();
    // The look of that name (the default look for a name the table lacks).
    static ShapeLook LookOf(std::string_view name);
    // The model of that name, or nullopt for a name the table lacks.
    static std::optional<MeshData> Build(std::string_view name);
    // The cat of that index (taken modulo kCatLookCount).
    static MeshData Cat(int index);
};

} // namespace pawvane::render
