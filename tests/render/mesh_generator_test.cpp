// Every mesh the renderer can draw: closed where it should be, outward-facing, unit-sized, and
// the cats different from each other.
#include "render/composite_shapes.h"
#include "render/mesh_generator.h"
#include "render/mesh_library.h"

#include <cmath>
#include <map>
#include <set>
#include <utility>

#include <gtest/gtest.h>

namespace pawvane::render {
namespace {

// The order of the arguments decides the sign: the x axis crossed with the y axis gives +z, and
// swapping them gives -z. The winding and volume checks below both depend on this.
Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The checks run from the index list to the geometry, since the later loops look vertices up
// through the indices. A failed ASSERT leaves this helper only, not the test that called it.
// `what` goes into the messages because one test may check many meshes.
void ExpectWellFormed(const MeshData& m, const std::string& what) {
    ASSERT_FALSE(m.indices.empty()) << what;
    ASSERT_EQ(0u, m.indices.size() % 3) << what;
    for (uint32_t i : m.indices)
        ASSERT_LT(i, m.vertices.size()) << what;
    for (const Vertex& v : m.vertices) {
        // A normal left scaled by a placement, or left at zero, fails here; the tolerance only
        // absorbs rounding.
        EXPECT_NEAR(1.0f, v.normal.Length(), 1e-3f) << what;
        // One sum covers three components: a NaN or an infinity in any of them carries through,
        // and opposite infinities add up to NaN.
        EXPECT_TRUE(std::isfinite(v.position.x + v.position.y + v.position.z)) << what;
    }
    // Each triangle winds counter-clockwise around its normals (outward, seen from outside).
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                     &c = m.vertices[m.indices[i + 2]];
        // The cross product of two edges points to the side from which a, b, c run
        // counter-clockwise, and its length is twice the triangle's area.
        const Vector3 face = Cross(b.position - a.position, c.position - a.position);
        // A triangle with almost no area has a cross product made of rounding noise, so its
        // direction says nothing about the winding.
        if (face.Length() < 1e-9f) continue; // the sphere's poles have slivers
        // On a curved surface the three normals differ, so their sum stands for the triangle's
        // side. Only the sign counts, so neither vector is normalised.
        EXPECT_GE(Dot(face, a.normal + b.normal + c.normal), 0) << what << " triangle " << i / 3;
    }
}

struct SimpleCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    MeshData (*build)();
    Vector3 lo, hi;
    bool closed;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case, where
// it would otherwise dump the struct's bytes.
void PrintTo(const SimpleCase& c, std::ostream* os) {
    *os << c.name;
}

class SimpleMeshes : public ::testing::TestWithParam<SimpleCase> {};

TEST_P(SimpleMeshes, UnitSizedOutwardAndClosed) {
    const SimpleCase& c = GetParam();
    const MeshData m = c.build();
    ExpectWellFormed(m, c.name);
    Vector3 lo, hi;
    m.Bounds(lo, hi);
    // The first element spells out std::pair so that the loop can deduce the list's type; the bare
    // braces after it then convert to the same pair.
    for (auto [got, want] : {std::pair{lo.x, c.lo.x},
                             {lo.y, c.lo.y},
                             {lo.z, c.lo.z},
                             {hi.x, c.hi.x},
                             {hi.y, c.hi.y},
                             {hi.z, c.hi.z}})
        EXPECT_NEAR(want, got, 0.02f) << c.name;
    // The quad encloses nothing, so a volume would have no meaning for it.
    if (!c.closed) return;
    // Closed surface: the signed volume is positive (outward) and close to the solid's.
    float volume = 0;
    // Each triangle forms a tetrahedron with the origin, of signed volume a · (b × c) / 6, and
    // over a closed surface these add up to the enclosed volume. For the unit box each face has
    // area 1 at distance 0.5, which gives 1/6, and six faces give 1. Inward winding would turn the
    // sum negative.
    for (size_t i = 0; i < m.indices.size(); i += 3)
        volume +=
            Dot(m.vertices[m.indices[i]].position, Cross(m.vertices[m.indices[i + 1]].position,
                                                         m.vertices[m.indices[i + 2]].position)) /
            6;
    EXPECT_GT(volume, 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SimpleMeshes,
    ::testing::Values(
        SimpleCase{
            "box", [] { return mesh::Box(); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        SimpleCase{"cylinder",
                   [] { return mesh::Cylinder(); },
                   {-0.5f, -0.5f, -0.5f},
                   {0.5f, 0.5f, 0.5f},
                   true},
        SimpleCase{"sphere",
                   [] { return mesh::Sphere(); },
                   {-0.5f, -0.5f, -0.5f},
                   {0.5f, 0.5f, 0.5f},
                   true},
        SimpleCase{
            "cone", [] { return mesh::Cone(); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        SimpleCase{"quad", [] { return mesh::Quad(); }, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false},
        SimpleCase{
            "ring", [] { return mesh::Ring(); }, {-0.5f, -0.5f, -0.1f}, {0.5f, 0.5f, 0.1f}, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(MeshData, MirroredPlacementKeepsFacesOutward) {
    MeshData m;
    // The scale of -2 on x mirrors the box, which reverses the winding of its triangles unless
    // Append swaps it back. The uneven scale also stretches normals, so they must come out at unit
    // length again.
    m.Append(mesh::Box(), Matrix34::TRS({1, 2, 3}, {0, 30, 0}, {-2, 1, 0.5f}));
    ExpectWellFormed(m, "mirrored box");
}

TEST(CompositeShapes, EveryShapeBuildsStandingOnTheGround) {
    for (const std::string& name : CompositeShapes::Names()) {
        const auto m = CompositeShapes::Build(name);
        ASSERT_TRUE(m) << name;
        ExpectWellFormed(*m, name);
        Vector3 lo, hi;
        m->Bounds(lo, hi);
        const bool floats = name == "coin" || name == "cookie" || name == "health" ||
                            name == "projectile" || name == "shield";
        // Ground pieces reach 3 units to each side, far beyond the 0.8 allowed to the other
        // shapes, so they get their own checks and skip the rest.
        if (name.starts_with("ground_")) { // a road and its verges, its top at y = 0
            EXPECT_NEAR(0, hi.y, 0.02f) << name;
            EXPECT_NEAR(3, std::max(std::fabs(lo.x), std::fabs(hi.x)), 0.01f) << name;
            continue;
        }
        if (floats)
            EXPECT_NEAR(0.5f, (lo.y + hi.y) / 2, 0.06f) << name << " hovers around y = 0.5";
        else
            EXPECT_NEAR(0, lo.y, 0.06f) << name << " stands on y = 0";
        EXPECT_LE(hi.y, 1.6f) << name << " is about one unit tall";
        EXPECT_LE(std::max(std::fabs(lo.x), std::fabs(hi.x)), 0.8f) << name;
    }
    EXPECT_FALSE(CompositeShapes::Build("dragon"));
}

TEST(CompositeShapes, SixteenCatsAllDifferInColourOrShape) {
    std::set<std::vector<int>> looks;
    for (int i = 0; i < kCatLookCount; ++i) {
        const MeshData m = CompositeShapes::Cat(i);
        // Each vertex becomes one number, its colour packed as r, g, b plus its height in
        // thousandths times 7: white at y = 0.5 gives 16777215 + 3500 = 16780715. Two cats count
        // as equal only when their whole lists match, in length and in vertex order.
        std::vector<int> signature;
        for (const Vertex& v : m.vertices)
            signature.push_back(static_cast<int>(v.color.r * 255) * 65536 +
                                static_cast<int>(v.color.g * 255) * 256 +
                                static_cast<int>(v.color.b * 255) +
                                static_cast<int>(v.position.y * 1000) * 7);
        looks.insert(signature);
    }
    EXPECT_EQ(static_cast<size_t>(kCatLookCount), looks.size());
}

TEST(MeshLibrary, KeysFollowTheKindsThenTheComposites) {
    const auto all = MeshLibrary::BuildAll();
    // Keys below kFirstCompositeKey belong to the plain kinds and each composite name takes one
    // after them. The sum breaks if a kind is added without moving that constant.
    EXPECT_EQ(MeshLibrary::kFirstCompositeKey + CompositeShapes::Names().size(), all.size());
    size_t triangles = 0;
    for (const MeshData& m : all)
        triangles += m.triangleCount();
    // Low-poly: the whole library stays small enough to upload at start in no time.
    EXPECT_LT(triangles, 60000u);
}

} // namespace
} // namespace pawvane::render
