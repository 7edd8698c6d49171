// Triangle meshes on the CPU: what the mesh generator builds and the mesh library uploads.
//
// A vertex has a position, a normal and a colour. The colour multiplies the object's colour in
// the shader: simple meshes are white, so the renderer's colour shows as it is; composite shapes
// (a cat, a tree) carry the colours of their parts in the vertices and are drawn with white.
// Triangles wind counter-clockwise seen from outside.
#pragma once

#include "platform/math.h"
#include "platform/transform.h"

#include <cstdint>
#include <vector>

namespace pawvane::render {

struct Vertex {
    Vector3 position;
    Vector3 normal;
    Color color{1, 1, 1, 1}; // rgb used; a is ignored
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices; // triangles

    size_t triangleCount() const { return indices.size() / 3; }
    // Adds `part` placed by `placement` and tinted by `tint`; normals follow the placement
    // (inverse transpose, so a squashed sphere still shades right) and stay unit length.
    void Append(const MeshData& part, const Matrix34& placement, Color tint = {1, 1, 1, 1});
    // Axis-aligned bounds of the positions; (0,0,0) twice when empty.
    void Bounds(Vector3& lo, Vector3& hi) const;
};

} // namespace pawvane::render
