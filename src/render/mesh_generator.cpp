/*
 * Builds simple shapes centred on the origin that fit within -0.5..0.5 on each axis. Each builder
 * adds vertices with outward normals, joins them by index, and finishes with FixWinding, which
 * settles the corner order from those normals. A builder may therefore list corners in either
 * order, but a wrong normal also turns its triangles around. Positions are repeated where the
 * surface has a sharp edge, since a vertex carries one normal.
 */
#include "mesh_generator.h"

#include <algorithm>
#include <cmath>

namespace pawvane::render::mesh {
namespace {

Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vector3 Unit(Vector3 v) {
    const float l = v.Length();
    // A vector too short to have a direction comes back as it is, which avoids a division by zero.
    return l > 1e-12f ? v / l : v;
}

// Takes a normal of any length and returns the new vertex's index. Equal positions are not merged,
// so callers decide what is shared.
uint32_t Add(MeshData& m, Vector3 p, Vector3 n) {
    m.vertices.push_back({p, Unit(n), {1, 1, 1, 1}});
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

void Tri(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

// A flat disc at height y facing `up` (+1 or -1), radius r.
void Cap(MeshData& m, float y, float up, float r, int segments) {
    const uint32_t centre = Add(m, {0, y, 0}, {0, up, 0});
    const uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * mathf::Pi * static_cast<float>(i) / static_cast<float>(segments);
        Add(m, {r * std::cos(a), y, r * std::sin(a)}, {0, up, 0});
    }
    // The modulo closes the fan: with 8 segments the last triangle joins rim vertex 7 to rim
    // vertex 0.
    for (int i = 0; i < segments; ++i)
        Tri(m, centre, first + static_cast<uint32_t>(i),
            first + static_cast<uint32_t>((i + 1) % segments));
}

} // namespace

// Compares each triangle's cross product with the sum of its corner normals and swaps two corners
// when they point apart. Quad's first triangle has the cross product (0, 0, 1) against normals
// summing to (0, 0, -3), so it is swapped. A triangle without area gives 0 and stays as it is.
void FixWinding(MeshData& m) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vertex& a = m.vertices.at(m.indices[i]);
        const Vertex& b = m.vertices.at(m.indices[i + 1]);
        const Vertex& c = m.vertices.at(m.indices[i + 2]);
        const Vector3 face = Cross(b.position - a.position, c.position - a.position);
        if (Dot(face, a.normal + b.normal + c.normal) < 0)
            std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
}

MeshData Box() {
    MeshData m;
    const Vector3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const Vector3 n : normals) {
        // Two axes across the face.
        const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        // The y axis would be parallel to n on the top and bottom faces and make this product
        // zero, hence the x axis there. For n = (1, 0, 0), u is (0, 1, 0) and v is (0, 0, 1).
        const Vector3 v = Cross(n, u);
        const Vector3 c = n * 0.5f;
        // Four corners of its own for each face, 24 in all, keep the shading flat up to the edges.
        const uint32_t a = Add(m, c - u * 0.5f - v * 0.5f, n);
        const uint32_t b = Add(m, c + u * 0.5f - v * 0.5f, n);
        const uint32_t d = Add(m, c + u * 0.5f + v * 0.5f, n);
        const uint32_t e = Add(m, c - u * 0.5f + v * 0.5f, n);
        Tri(m, a, b, d);
        Tri(m, a, d, e);
    }
    FixWinding(m);
    return m;
}

MeshData Cylinder(int segments) {
    segments = std::max(3, segments);
    MeshData m;
    const uint32_t first = static_cast<uint32_t>(m.vertices.size());
    // One column more than there are segments: the last lies on the first, so the index arithmetic
    // below needs no wrap-around.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * mathf::Pi * static_cast<float>(i) / static_cast<float>(segments);
        const Vector3 n{std::cos(a), 0, std::sin(a)};
        Add(m, {n.x * 0.5f, -0.5f, n.z * 0.5f}, n);
        Add(m, {n.x * 0.5f, 0.5f, n.z * 0.5f}, n);
    }
    for (int i = 0; i < segments; ++i) {
        // Each column is a bottom vertex followed by a top one, so a and a + 1 are this column, a
        // + 2 and a + 3 the next.
        const uint32_t a = first + static_cast<uint32_t>(2 * i);
        Tri(m, a, a + 1, a + 3);
        Tri(m, a, a + 3, a + 2);
    }
    // The caps bring their own rim vertices, because the side's normals point outwards and not up
    // or down.
    Cap(m, 0.5f, 1, 0.5f, segments);
    Cap(m, -0.5f, -1, 0.5f, segments);
    FixWinding(m);
    return m;
}

MeshData Disc(int segments) {
    MeshData m;
    Cap(m, 0, 1, 0.5f, std::max(3, segments));
    FixWinding(m);
    return m;
}

MeshData Sphere(int rings, int segments) {
    rings = std::max(2, rings);
    segments = std::max(3, segments);
    MeshData m;
    // Rows run from the top pole (phi 0) to the bottom one. Each pole is a full row of coinciding
    // vertices, which keeps the grid regular.
    for (int r = 0; r <= rings; ++r) {
        const float phi = mathf::Pi * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const float theta =
                2 * mathf::Pi * static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 n{std::sin(phi) * std::cos(theta), std::cos(phi),
                            std::sin(phi) * std::sin(theta)};
            Add(m, n * 0.5f, n);
        }
    }
    const auto row = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = static_cast<uint32_t>(r) * row + static_cast<uint32_t>(s);
            // In the first and last bands one triangle of each cell would have two corners on the
            // pole and no area, so it is left out. Two rings and three segments give 6 triangles.
            if (r > 0) Tri(m, a, a + 1, a + row + 1);
            if (r < rings - 1) Tri(m, a, a + row + 1, a + row);
        }
    FixWinding(m);
    return m;
}

MeshData Cone(int segments) {
    segments = std::max(3, segments);
    MeshData m;
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    const float slope = 0.5f;
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * mathf::Pi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2 * mathf::Pi * static_cast<float>(i + 1) / static_cast<float>(segments);
        const float am = (a0 + a1) * 0.5f;
        // The tip has no single normal, so each segment gets its own apex vertex with the normal
        // of its middle angle. The slope fits: outwards 1 and up 0.5 is perpendicular to the
        // side's run of 0.5 out and 1 down.
        const uint32_t apex = Add(m, {0, 0.5f, 0}, {std::cos(am), slope, std::sin(am)});
        const uint32_t b0 = Add(m, {0.5f * std::cos(a0), -0.5f, 0.5f * std::sin(a0)},
                                {std::cos(a0), slope, std::sin(a0)});
        const uint32_t b1 = Add(m, {0.5f * std::cos(a1), -0.5f, 0.5f * std::sin(a1)},
                                {std::cos(a1), slope, std::sin(a1)});
        Tri(m, apex, b0, b1);
    }
    Cap(m, -0.5f, -1, 0.5f, segments);
    FixWinding(m);
    return m;
}

MeshData Quad() {
    MeshData m;
    // Faces -z, towards a camera that looks along +z.
    const Vector3 n{0, 0, -1};
    const uint32_t a = Add(m, {-0.5f, -0.5f, 0}, n), b = Add(m, {0.5f, -0.5f, 0}, n);
    const uint32_t c = Add(m, {0.5f, 0.5f, 0}, n), d = Add(m, {-0.5f, 0.5f, 0}, n);
    Tri(m, a, b, c);
    Tri(m, a, c, d);
    FixWinding(m);
    return m;
}

MeshData Ring(float tubeRatio, int segments, int tubeSegments) {
    segments = std::max(3, segments);
    tubeSegments = std::max(3, tubeSegments);
    tubeRatio = std::clamp(tubeRatio, 0.01f, 0.99f);
    // The outer radius stays 0.5 whatever the ratio: 0.2 gives a tube of 0.1 around a circle of
    // 0.4, leaving a hole of radius 0.3. The hole is open only below a ratio of 0.5.
    const float tube = 0.5f * tubeRatio, major = 0.5f - tube;
    MeshData m;
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * mathf::Pi * static_cast<float>(i) / static_cast<float>(segments);
        const Vector3 radial{std::cos(a), std::sin(a), 0};
        for (int j = 0; j <= tubeSegments; ++j) {
            const float b =
                2 * mathf::Pi * static_cast<float>(j) / static_cast<float>(tubeSegments);
            const Vector3 n = radial * std::cos(b) + Vector3{0, 0, std::sin(b)};
            Add(m, radial * major + n * tube, n);
        }
    }
    const auto row = static_cast<uint32_t>(tubeSegments + 1);
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < tubeSegments; ++j) {
            // Vertex (i, j) sits at i * row + j: with 8 tube segments a row holds 9, so (2, 3) is
            // vertex 21.
            const uint32_t a = static_cast<uint32_t>(i) * row + static_cast<uint32_t>(j);
            Tri(m, a, a + row, a + row + 1);
            Tri(m, a, a + row + 1, a + 1);
        }
    FixWinding(m);
    return m;
}

} // namespace pawvane::render::mesh
