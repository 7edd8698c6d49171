// What to draw on an object: a simple mesh kind with a colour, or a named composite shape that
// the renderer builds from several simple ones (a cat, a tree, a cage), and the material.
//
// Meshes are unit-sized around the object's origin (a box of 1 x 1 x 1, a cylinder of diameter 1
// and height 1, ...); the transform's scale sizes them.
#pragma once

#include "component.h"
#include "material.h"
#include "math.h"

#include <memory>
#include <string>

namespace pawvane {

enum class MeshKind { Box, Cylinder, Sphere, Cone, Quad, Ring, Composite };

class MeshRenderer : public Component {
public:
    MeshKind mesh = MeshKind::Box;
    // For MeshKind::Composite: which shape ("cat", "tree", ...); the renderer's table of
    // composite shapes knows the names.
    std::string compositeName;
    Color color{1, 1, 1, 1};
    // Shared; may be null (plain colour).
    std::shared_ptr<Material> material;
    bool castShadows = true;
    // A picture of the sprite atlas that stands for the mesh (a pickup drawn as its icon): drawn
    // on a quad that faces the camera, centred half a unit above the origin and as wide as the
    // unit mesh, so that it takes the place of the shape. Empty: the mesh is drawn.
    std::string picture;

    // The colour drawn: the renderer's colour times its material's.
    Color finalColor() const;
};

} // namespace pawvane
