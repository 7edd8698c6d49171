#include "mesh_data.h"

#include <algorithm>
#include <cmath>

namespace pawvane::render {
namespace {

Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector3 Normalized(Vector3 v) {
    const float l = v.Length();
    return l > 1e-12f ? v / l : Vector3{0, 1, 0};
}

} // namespace

void MeshData::Append(const MeshData& part, const Matrix34& m, Color tint) {
    // The inverse transpose of the linear part is its cofactor matrix over the determinant;
    // the determinant only scales, and the normal is normalised anyway, so the cofactors do.
    const Vector3 cx = Cross(m.y, m.z), cy = Cross(m.z, m.x), cz = Cross(m.x, m.y);
    const float det = m.x.x * cx.x + m.x.y * cx.y + m.x.z * cx.z;
    const float sign = det < 0 ? -1.0f : 1.0f;
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.reserve(vertices.size() + part.vertices.size());
    for (const Vertex& v : part.vertices) {
        Vertex out;
        out.position = m.TransformPoint(v.position);
        out.normal = Normalized((cx * v.normal.x + cy * v.normal.y + cz * v.normal.z) * sign);
        out.color = {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, 1};
        vertices.push_back(out);
    }
    indices.reserve(indices.size() + part.indices.size());
    // A mirroring placement turns the winding inside out; swap two corners to keep it.
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        indices.push_back(base + part.indices[i]);
        indices.push_back(base + part.indices[det < 0 ? i + 2 : i + 1]);
        indices.push_back(base + part.indices[det < 0 ? i + 1 : i + 2]);
    }
}

void MeshData::Bounds(Vector3& lo, Vector3& hi) const {
    lo = hi = {};
    if (vertices.empty()) return;
    lo = hi = vertices.front().position;
    for (const Vertex& v : vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y),
              std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y),
              std::max(hi.z, v.position.z)};
    }
}

} // namespace pawvane::render
