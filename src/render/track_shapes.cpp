#include "track_shapes.h"

#include "cat_palette.h"
#include "mesh_generator.h"

#include <cmath>

namespace pawvane::render::track_shapes {
namespace {

struct Parts {
    MeshData box = mesh::Box(), cylinder = mesh::Cylinder(12), sphere = mesh::Sphere(6, 10),
             cone = mesh::Cone(10), ring = mesh::Ring(0.18f, 20, 6), bead = mesh::Sphere(3, 6);
    // A trap's jaw and its ten teeth, each a few pixels wide: half the triangles of the others.
    MeshData jaw = mesh::Ring(0.18f, 14, 4), spike = mesh::Cone(5);
    static const Parts& Get() {
        static const Parts parts;
        return parts;
    }
};

class Model {
public:
    Model& Add(const MeshData& part, Vector3 position, Vector3 scale, int hex, Vector3 euler = {}) {
        mesh.Append(part, Matrix34::TRS(position, euler, scale), Rgb(hex));
        return *this;
    }
    MeshData mesh;
};

// The angle (radians) of the `i`th of `count` parts spaced evenly round a circle, and the place
// at that angle on a circle of `radius` at height `y`: studs, spikes and rims are laid out so.
float Around(int i, int count) {
    return static_cast<float>(i) * 2 * mathf::Pi / static_cast<float>(count);
}
Vector3 OnCircle(float angle, float radius, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// Dashes along each lane line: 3 units of paint, 3 of road, on a 90-unit chunk.
constexpr int kDashes = 15;
constexpr float kLaneLine = 1.5f / 11.0f; // lane spacing 3 on a road 11 wide: lines at +-1.5
constexpr float kDashWidth = 0.22f / 11.0f;

} // namespace

MeshData Ground(const GroundColors& c) {
    const Parts& p = Parts::Get();
    Model m;
    for (float side : {-1.0f, 1.0f}) {
        m.Add(p.box, {side * 1.75f, -0.12f, 0}, {2.5f, 0.2f, 1}, c.verge);
        m.Add(p.box, {side * 0.5f, -0.085f, 0}, {0.05f, 0.2f, 1}, c.kerb);
    }
    m.Add(p.box, {0, -0.1f, 0}, {1, 0.2f, 1}, c.road);
    const float period = 1.0f / kDashes;
    for (float x : {-kLaneLine, kLaneLine})
        for (int i = 0; i < kDashes; ++i)
            m.Add(p.box, {x, -0.095f, -0.5f + period * (static_cast<float>(i) + 0.5f)},
                  {kDashWidth, 0.2f, period / 2}, c.dash);
    return m.mesh;
}

MeshData Barrier() {
    const Parts& p = Parts::Get();
    Model m;
    for (float x : {-0.4f, 0.4f}) {
        m.Add(p.box, {x, 0.35f, 0}, {0.1f, 0.7f, 0.1f}, 0xFFFFFF);
        m.Add(p.box, {x, 0.03f, 0}, {0.16f, 0.06f, 0.5f}, 0xFF9100);
    }
    // Two boards of orange and white blocks, offset like a chequer.
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 4; ++i)
            m.Add(p.box, {-0.375f + 0.25f * static_cast<float>(i), 0.42f + 0.3f * row, 0},
                  {0.25f, 0.22f, 0.14f}, (i + row) % 2 ? 0xFFFFFF : 0xFF9100);
    return m.mesh;
}

MeshData Roller() {
    const Parts& p = Parts::Get();
    Model m;
    m.Add(p.cylinder, {0, 0.45f, 0}, {0.9f, 0.95f, 0.9f}, 0x18FFFF, {0, 0, 90});
    for (float x : {-0.3f, 0.3f})
        m.Add(p.cylinder, {x, 0.45f, 0}, {0.94f, 0.08f, 0.94f}, 0xFFFFFF, {0, 0, 90});
    return m.mesh;
}

MeshData Mushroom() {
    const Parts& p = Parts::Get();
    Model m;
    m.Add(p.cylinder, {0, 0.3f, 0}, {0.36f, 0.6f, 0.36f}, 0xFFF3E0);
    m.Add(p.sphere, {0, 0.68f, 0}, {1, 0.6f, 1}, 0xFF7A6E);
    for (int i = 0; i < 6; ++i)
        m.Add(p.bead, OnCircle(Around(i, 6), 0.32f, 0.82f), {0.18f, 0.1f, 0.18f}, 0xFFFFFF);
    return m.mesh;
}

MeshData Crate() {
    const Parts& p = Parts::Get();
    Model m;
    m.Add(p.box, {0, 0.45f, 0}, {0.9f, 0.9f, 0.9f}, 0xFFEB3B);
    for (float y : {0.12f, 0.78f})
        m.Add(p.box, {0, y, 0}, {0.94f, 0.1f, 0.94f}, 0xFFC400);
    m.Add(p.box, {0, 0.45f, 0}, {0.94f, 0.1f, 0.94f}, 0xFFFFFF);
    return m.mesh;
}

MeshData Weight() {
    const Parts& p = Parts::Get();
    Model m;
    m.Add(p.cone, {0, 0.55f, 0}, {1.1f, 1.1f, 1.1f}, 0xC59CFF);
    m.Add(p.cylinder, {0, 0.07f, 0}, {0.9f, 0.14f, 0.9f}, 0xE9D8FF);
    m.Add(p.ring, {0, 1.15f, 0}, {0.4f, 0.4f, 0.5f}, 0xE9D8FF);
    return m.mesh;
}

MeshData Pylon() {
    const Parts& p = Parts::Get();
    Model m;
    m.Add(p.box, {0, 0.04f, 0}, {0.8f, 0.08f, 0.8f}, 0xFF80C0);
    m.Add(p.cone, {0, 0.58f, 0}, {0.6f, 1.0f, 0.6f}, 0xFF80C0);
    for (float y : {0.35f, 0.6f})
        m.Add(p.cylinder, {0, y, 0}, {0.64f * (1.08f - y), 0.1f, 0.64f * (1.08f - y)}, 0xFFFFFF);
    return m.mesh;
}

MeshData Spinner() {
    const Parts& p = Parts::Get();
    Model m;
    m.Add(p.cone, {0, 0.3f, 0}, {0.9f, 0.6f, 0.9f}, 0x82B1FF, {180, 0, 0});
    m.Add(p.sphere, {0, 0.6f, 0}, {0.95f, 0.3f, 0.95f}, 0xFFFFFF);
    m.Add(p.cylinder, {0, 0.85f, 0}, {0.12f, 0.3f, 0.12f}, 0x82B1FF);
    return m.mesh;
}

MeshData Trap() {
    const Parts& p = Parts::Get();
    Model m;
    m.Add(p.cylinder, {0, 0.04f, 0}, {0.95f, 0.08f, 0.95f}, 0xC6FF00);
    m.Add(p.jaw, {0, 0.17f, 0}, {0.9f, 0.9f, 0.6f}, 0xC6FF00, {90, 0, 0});
    for (int i = 0; i < 10; ++i)
        m.Add(p.spike, OnCircle(Around(i, 10), 0.36f, 0.2f), {0.12f, 0.34f, 0.12f}, 0xFFFFFF);
    return m.mesh;
}

MeshData Hole() {
    const Parts& p = Parts::Get();
    Model m;
    m.Add(p.cylinder, {0, 0.005f, 0}, {1, 0.01f, 1}, 0x050505);
    // A rim of yellow and black blocks that warns of the pit.
    for (int i = 0; i < 12; ++i) {
        const float a = Around(i, 12);
        m.Add(p.box, OnCircle(a, 0.52f, 0.02f), {0.28f, 0.04f, 0.1f}, i % 2 ? 0x212121 : 0xFFEB3B,
              {0, -a * 180 / mathf::Pi + 90, 0});
    }
    return m.mesh;
}

MeshData Hazard() {
    const Parts& p = Parts::Get();
    Model m;
    m.Add(p.sphere, {0, 0.5f, 0}, {0.8f, 0.8f, 0.8f}, 0xFFFFFF);
    const Vector3 e[6] = {{0, 0, 0}, {180, 0, 0}, {90, 0, 0}, {-90, 0, 0}, {0, 0, 90}, {0, 0, -90}};
    for (const Vector3& euler : e)
        m.Add(p.cone, {0, 0.5f, 0}, {0.2f, 1.1f, 0.2f}, 0xF5F5F5, euler);
    return m.mesh;
}

// The HUD's gold coin in the round: a gold face with a darker rim and a darker ring inside it,
// a light centre. Discs stacked face to face rather than rings: a dozen coins are in view, and
// a ring costs five times the triangles of a disc.
MeshData Coin() {
    const Parts& p = Parts::Get();
    struct Disc {
        float diameter, thickness;
        int hex;
    };
    constexpr Disc kDiscs[] = {{0.84f, 0.1f, 0xFFA000},
                               {0.76f, 0.11f, 0xFFC107},
                               {0.52f, 0.12f, 0xE69500},
                               {0.44f, 0.13f, 0xFFC107},
                               {0.2f, 0.14f, 0xFFE082}};
    Model m;
    for (const Disc& d : kDiscs)
        m.Add(p.cylinder, {0, 0.5f, 0}, {d.diameter, d.thickness, d.diameter}, d.hex, {90, 0, 0});
    return m.mesh;
}

MeshData House() {
    const Parts& p = Parts::Get();
    Model m;
    m.Add(p.box, {0, 0.35f, 0}, {0.8f, 0.7f, 0.7f}, 0xE8DCCB);
    m.Add(p.cone, {0, 0.7f, 0}, {1.05f, 0.35f, 0.9f}, 0x607D8B, {0, 45, 0});
    for (float x : {-0.2f, 0.2f})
        m.Add(p.box, {x, 0.42f, -0.36f}, {0.16f, 0.16f, 0.02f}, 0x90A4AE);
    m.Add(p.box, {0, 0.14f, -0.36f}, {0.18f, 0.28f, 0.02f}, 0x8D6E63);
    return m.mesh;
}

MeshData Cloud() {
    const Parts& p = Parts::Get();
    Model m;
    m.Add(p.sphere, {0, 0.3f, 0}, {0.8f, 0.6f, 0.7f}, 0xFFFFFF);
    m.Add(p.sphere, {-0.35f, 0.2f, 0.05f}, {0.5f, 0.4f, 0.5f}, 0xF3F6FF);
    m.Add(p.sphere, {0.35f, 0.225f, -0.05f}, {0.55f, 0.45f, 0.5f}, 0xF3F6FF);
    return m.mesh;
}

} // namespace pawvane::render::track_shapes
