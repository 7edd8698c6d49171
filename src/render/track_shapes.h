// The models of the track: the ground of each map (verges, road, kerbs and lane dashes in one
// mesh), the obstacles, the pickups and the scenery that stands beside the road.
//
// Readability rules these keep, and the render tests measure:
// - every obstacle kind has its own silhouette and a light, saturated colour that no piece of
//   scenery uses, so on the dark roads it stands out by luminance (3:1 at least, day and night);
// - the roads are dark and the lane dashes light, so the three lanes read at a glance;
// - scenery is green, grey, white, brown or pastel, and stands off the road.
//
// Ground models span x -0.5..0.5 for the road (the scene scales x by the road's width) with
// verges out to +-3, z -0.5..0.5 (scaled by the chunk's length), top of the road at y = 0.
#pragma once

#include "mesh_data.h"

namespace pawvane::render::track_shapes {

// One map's ground colours (0xRRGGBB).
struct GroundColors {
    int verge, road, kerb, dash;
};
MeshData Ground(const GroundColors& colors);

// Obstacles (stand on y = 0, about one unit tall and wide, face +z).
MeshData Barrier();  // a striped roadblock on two feet
MeshData Roller();   // a barrel on its side
MeshData Mushroom(); // a spotted cap on a thick stem
MeshData Crate();    // a banded box
MeshData Weight();   // a tapered weight with a handle
MeshData Pylon();    // a banded cone on a square foot
MeshData Spinner();  // a spinning top
MeshData Trap();     // jaws of teeth on a plate
MeshData Hole();     // a pit with a warning rim
MeshData Hazard();   // a spiked ball, tinted by the renderer's colour

// Pickups (hover around y = 0.5).
MeshData Coin(); // the HUD's gold coin: a rim, a face and a raised inner ring

// Scenery.
MeshData House();
MeshData Cloud();

} // namespace pawvane::render::track_shapes
