// The simple meshes, built procedurally: unit-sized around the origin, as MeshRenderer expects
// (box 1 x 1 x 1; cylinder, sphere and cone of diameter 1 and height 1 along y; a quad of 1 x 1
// in the xy plane facing -z, towards a camera that looks along +z; a ring (torus) of outer
// diameter 1 in the xy plane). Normals point outward; triangles wind counter-clockwise seen from
// outside. `segments` is the number of steps around (at least 3).
#pragma once

#include "mesh_data.h"

namespace pawvane::render::mesh {

MeshData Box();
MeshData Cylinder(int segments = 16);
MeshData Sphere(int rings = 8, int segments = 14);
MeshData Cone(int segments = 14);
MeshData Quad();
// A disc of diameter 1 on the ground plane (y = 0) facing up, one-sided: the blob shadows.
MeshData Disc(int segments = 12);
// tubeRatio: the tube's radius as a fraction of the outer radius.
MeshData Ring(float tubeRatio = 0.2f, int segments = 20, int tubeSegments = 6);

// Makes every triangle wind counter-clockwise around its vertices' mean normal. The builders
// call it; composite shapes made by hand can too.
void FixWinding(MeshData& mesh);

} // namespace pawvane::render::mesh
