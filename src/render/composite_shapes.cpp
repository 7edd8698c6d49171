/*
 * Builds the game's models in code: each is a set of scaled, turned and coloured copies of a few
 * simple meshes, merged into one MeshData. A single table ties a name to a build function and a
 * ShapeLook, and Names, LookOf and Build all read it, so a row there is what makes a shape known.
 * The cats share one builder that is driven by the palette, while road pieces and grounds come
 * from track_shapes. The simple meshes and the table are made at first use and then shared; Build
 * runs the builder again on each call and keeps nothing.
 */
#include "composite_shapes.h"

#include "cat_palette.h"
#include "mesh_generator.h"
#include "track_shapes.h"

#include <array>
#include <cmath>
#include <functional>

namespace pawvane::render {
namespace {

// The simple meshes, built once.
struct Parts {
    MeshData box = mesh::Box(), cylinder = mesh::Cylinder(10), sphere = mesh::Sphere(6, 10),
             cone = mesh::Cone(8), ring = mesh::Ring(0.22f, 18, 6);
    // Details a few pixels across (eyes, chips, spots) need few triangles; software rendering
    // pays for every vertex.
    MeshData bead = mesh::Sphere(3, 6);
    // The local static is initialised on the first call, once even with several threads, and lives
    // until the program ends, so builders can hold the reference freely.
    static const Parts& Get() {
        static const Parts parts;
        return parts;
    }
};

class Model {
public:
    // Places one part in the model. The scale works along the part's own axes before the turn, and
    // the angles are in degrees: 90 lays a cylinder on its side. Returns the model so that calls
    // can be chained.
    Model& Add(const MeshData& part, Vector3 position, Vector3 scale, Color color,
               Vector3 euler = {}) {
        mesh.Append(part, Matrix34::TRS(position, euler, scale), color);
        return *this;
    }
    MeshData mesh;
};

// The cat looks along +z, with its tail at -z. bodyLength stretches it along z only, while
// headSize scales the head and the offsets of the features on it. A marking either recolours parts
// that exist anyway (belly, legs, one ear, tail tip) or adds new ones; with Marking::None,
// markColor has no effect.
MeshData BuildCat(const CatLook& look) {
    const Parts& p = Parts::Get();
    const Color body = Rgb(look.body), accent = Rgb(look.accent), mark = Rgb(look.markColor);
    const Color dark = Rgb(0x1A1A1A), pink = Rgb(0xF28CA0);
    Model m;
    const float L = 0.7f * look.bodyLength, H = look.headSize;
    // Body and belly.
    m.Add(p.sphere, {0, 0.38f, 0}, {0.5f, 0.42f, L}, body);
    m.Add(p.sphere, {0, 0.32f, 0.02f}, {0.4f, 0.3f, L * 0.85f},
          look.marking == Marking::Tuxedo ? mark : accent);
    // Legs: socks colour the feet.
    const Color leg = look.marking == Marking::Socks ? mark : body;
    for (float x : {-0.14f, 0.14f})
        for (float z : {-0.22f * look.bodyLength, 0.22f * look.bodyLength})
            m.Add(p.cylinder, {x, 0.1f, z}, {0.14f, 0.2f, 0.14f}, leg);
    // Head, muzzle, nose, eyes.
    const Vector3 head{0, 0.7f, 0.34f * look.bodyLength + 0.04f};
    m.Add(p.sphere, head, {0.42f * H, 0.38f * H, 0.38f * H}, body);
    if (look.marking == Marking::Mask)
        m.Add(p.sphere, head + Vector3{0, 0.04f, 0.06f}, {0.36f * H, 0.2f * H, 0.3f * H}, mark);
    m.Add(p.sphere, head + Vector3{0, -0.07f * H, 0.15f * H}, {0.2f * H, 0.13f * H, 0.12f * H},
          accent);
    m.Add(p.bead, head + Vector3{0, -0.03f * H, 0.2f * H}, {0.06f, 0.045f, 0.04f}, pink);
    // The offsets grow with the head but the bead sizes do not, so eyes are equally large on each
    // cat. The pupil's centre lies 0.02 * H ahead of the eye's, which keeps it from vanishing
    // inside.
    for (float x : {-0.09f, 0.09f}) {
        m.Add(p.bead, head + Vector3{x * H, 0.05f * H, 0.16f * H}, {0.075f, 0.085f, 0.04f},
              Rgb(look.eyes));
        m.Add(p.bead, head + Vector3{x * H, 0.05f * H, 0.18f * H}, {0.03f, 0.06f, 0.02f}, dark);
    }
    // Ears: a cone each, with a pink inner cone.
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 ear = head + Vector3{side * 0.12f * H, 0.18f * H, -0.02f};
        const float s = look.earScale;
        m.Add(p.cone, ear, {0.12f * s, 0.16f * s, 0.08f * s},
              look.marking == Marking::Patch && side > 0 ? mark : body, {0, 0, -side * 12});
        m.Add(p.cone, ear + Vector3{0, -0.01f, 0.02f}, {0.07f * s, 0.1f * s, 0.03f}, pink,
              {0, 0, -side * 12});
    }
    // Tail: up and curled, or low and straight.
    const float t = look.tailLength;
    const Vector3 base{0, 0.48f, -0.34f * look.bodyLength};
    // Tail length scales the cylinder and the offset of its centre together, so a longer tail
    // grows away from the body instead of into it: at 1.3 the raised one is 0.442 long with its
    // centre 0.182 above the base. Only the raised tail has a tip, so a striped cat with a low
    // tail, such as index 8, gets no coloured one.
    if (look.tailUp) {
        m.Add(p.cylinder, base + Vector3{0, 0.14f * t, -0.08f}, {0.07f, 0.34f * t, 0.07f}, body,
              {-30, 0, 0});
        m.Add(p.sphere, base + Vector3{0, 0.3f * t, -0.17f * t}, {0.09f, 0.09f, 0.09f},
              look.marking == Marking::Stripes ? mark : body);
    } else {
        m.Add(p.cylinder, base + Vector3{0, -0.05f, -0.18f * t}, {0.07f, 0.4f * t, 0.07f}, body,
              {-70, 0, 0});
    }
    // Markings on the back.
    if (look.marking == Marking::Stripes)
        for (int i = -1; i <= 1; ++i)
            m.Add(p.box, {0, 0.6f, static_cast<float>(i) * 0.15f * look.bodyLength},
                  {0.36f, 0.06f, 0.05f}, mark);
    if (look.marking == Marking::Spots)
        for (int i = 0; i < 4; ++i) {
            // Steps of 1.7 radians give 0, 1.7, 3.4 and 5.1, less than a full turn, so no two
            // spots coincide. With a bodyLength of 1, spot 1 lands near x = -0.02, z = 0.18.
            const float a = static_cast<float>(i) * 1.7f;
            m.Add(p.bead, {0.16f * std::cos(a), 0.56f, 0.18f * std::sin(a) * look.bodyLength},
                  {0.12f, 0.06f, 0.12f}, mark);
        }
    if (look.marking == Marking::Patch)
        m.Add(p.sphere, {0.1f, 0.55f, -0.08f}, {0.3f, 0.18f, 0.32f}, mark);
    return m.mesh;
}

// Both kinds share the trunk. The round crown's second ball sits off centre, so the outline
// changes when the tree is turned.
MeshData Tree(bool pine) {
    const Parts& p = Parts::Get();
    Model m;
    m.Add(p.cylinder, {0, 0.2f, 0}, {0.14f, 0.4f, 0.14f}, Rgb(0x7A4E2D));
    if (pine) {
        m.Add(p.cone, {0, 0.5f, 0}, {0.6f, 0.4f, 0.6f}, Rgb(0x2F7D4A));
        m.Add(p.cone, {0, 0.75f, 0}, {0.44f, 0.36f, 0.44f}, Rgb(0x3A9159));
    } else {
        m.Add(p.sphere, {0, 0.66f, 0}, {0.66f, 0.56f, 0.66f}, Rgb(0x4CAF50));
        m.Add(p.sphere, {0.16f, 0.78f, 0.08f}, {0.36f, 0.32f, 0.36f}, Rgb(0x66BB6A));
    }
    return m.mesh;
}

// Uneven scales and small tilts keep the two spheres from reading as balls.
MeshData Rock() {
    const Parts& p = Parts::Get();
    Model m;
    m.Add(p.sphere, {0, 0.32f, 0}, {0.9f, 0.64f, 0.8f}, Rgb(0x8D8D8D), {0, 20, 8});
    m.Add(p.sphere, {0.28f, 0.2f, 0.1f}, {0.5f, 0.4f, 0.5f}, Rgb(0x9E9E9E), {10, 0, 0});
    return m.mesh;
}

MeshData Fence() {
    const Parts& p = Parts::Get();
    const Color wood = Rgb(0xC8A06A);
    Model m;
    for (float x : {-0.45f, 0.0f, 0.45f})
        m.Add(p.box, {x, 0.4f, 0}, {0.1f, 0.8f, 0.1f}, wood);
    // The rails are thinner in z than the posts, 0.06 against 0.1, so their faces do not share a
    // plane and flicker.
    for (float y : {0.3f, 0.62f})
        m.Add(p.box, {0, y, 0}, {1.0f, 0.12f, 0.06f}, Rgb(0xB08850));
    return m.mesh;
}

// An arch over the whole road: a post beyond each kerb and a chequered banner high above the
// lanes, so the cat under the camera is never behind any of it.
MeshData StartGate() {
    const Parts& p = Parts::Get();
    const Color post = Rgb(0xE0E0E0), dark = Rgb(0x263238), light = Rgb(0xFAFAFA);
    Model m;
    for (float x : {-0.47f, 0.47f})
        m.Add(p.box, {x, 0.5f, 0}, {0.05f, 1.0f, 0.3f}, post);
    constexpr int kSquares = 12;
    for (int i = 0; i < kSquares; ++i)
        for (int row = 0; row < 2; ++row) {
            // Centre of square i on a banner 0.88 wide: each is about 0.073 across, so the first
            // lies at -0.403 and the last at 0.403. The parity of i + row below gives the chequer.
            const float x = -0.44f + (static_cast<float>(i) + 0.5f) * 0.88f / kSquares;
            m.Add(p.box, {x, 0.87f + 0.06f * static_cast<float>(row), 0},
                  {0.88f / kSquares, 0.06f, 0.1f}, (i + row) % 2 ? dark : light);
        }
    return m.mesh;
}

MeshData Cart() {
    const Parts& p = Parts::Get();
    Model m;
    m.Add(p.box, {0, 0.45f, 0}, {0.8f, 0.45f, 1.0f}, Rgb(0xB5533C));
    m.Add(p.box, {0, 0.7f, 0}, {0.86f, 0.06f, 1.06f}, Rgb(0x6D3B2A));
    // Wheels are cylinders turned about z until their axis runs along x; as scaling comes before
    // turning, 0.08 is the wheel's thickness and 0.32 its diameter.
    for (float x : {-0.42f, 0.42f})
        for (float z : {-0.32f, 0.32f})
            m.Add(p.cylinder, {x, 0.16f, z}, {0.32f, 0.08f, 0.32f}, Rgb(0x333333), {0, 0, 90});
    return m.mesh;
}

MeshData Block() {
    const Parts& p = Parts::Get();
    Model m;
    m.Add(p.box, {0, 0.5f, 0}, {1, 1, 1}, Rgb(0xE57373));
    m.Add(p.box, {0, 1.0f, 0}, {0.9f, 0.06f, 0.9f}, Rgb(0xFFCDD2));
    return m.mesh;
}

MeshData Cookie() {
    const Parts& p = Parts::Get();
    Model m;
    m.Add(p.cylinder, {0, 0.5f, 0}, {0.8f, 0.16f, 0.8f}, Rgb(0xD7A35F), {90, 0, 0});
    // The chips sit on the -z face only. Angles go up in steps of 1.3 radians to 5.2, short of a
    // full turn, so they do not meet; chip 1 is at about x = 0.06, y = 0.71.
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 1.3f;
        m.Add(p.bead, {0.22f * std::cos(a), 0.5f + 0.22f * std::sin(a), -0.08f},
              {0.1f, 0.1f, 0.06f}, Rgb(0x4E2A12));
    }
    return m.mesh;
}

MeshData Health() {
    const Parts& p = Parts::Get();
    const Color red = Rgb(0xE53935);
    Model m;
    m.Add(p.box, {0, 0.5f, 0}, {0.28f, 0.8f, 0.28f}, red);
    m.Add(p.box, {0, 0.5f, 0}, {0.8f, 0.28f, 0.28f}, red);
    // Flattened to a depth of 0.2 against the 0.28 of the bars, so the red cross stands out of the
    // white on both faces.
    m.Add(p.sphere, {0, 0.5f, 0}, {0.9f, 0.9f, 0.2f}, Rgb(0xFFFFFF));
    return m.mesh;
}

MeshData Portal() {
    const Parts& p = Parts::Get();
    Model m;
    m.Add(p.ring, {0, 0.5f, 0}, {1, 1, 1.4f}, Rgb(0x7E57C2));
    // A very thin cylinder turned upright, sharing the ring's centre, serves as the pane that
    // fills it.
    m.Add(p.cylinder, {0, 0.5f, 0}, {0.8f, 0.02f, 0.8f}, Rgb(0xB39DDB), {90, 0, 0});
    return m.mesh;
}

MeshData Projectile() {
    const Parts& p = Parts::Get();
    Model m;
    m.Add(p.sphere, {0, 0.5f, 0}, {0.5f, 0.5f, 0.9f}, Rgb(0x40C4FF));
    // The cone is laid along z behind the ball, as a tail for something that moves towards +z.
    m.Add(p.cone, {0, 0.5f, -0.5f}, {0.4f, 0.6f, 0.4f}, Rgb(0xB3E5FC), {-90, 0, 0});
    return m.mesh;
}

MeshData Shield() {
    const Parts& p = Parts::Get();
    Model m;
    m.Add(p.sphere, {0, 0.5f, 0}, {1, 1, 1}, Rgb(0x80D8FF));
    return m.mesh;
}

// The name is a bare pointer, so it must point to text that lives as long as the table, such as a
// literal. A row without a look gets the defaults of ShapeLook, the same value LookOf returns for
// an unknown name.
struct Entry {
    const char* name;
    std::function<MeshData()> build;
    ShapeLook look{};
};

// How the track's pieces are drawn: obstacles glow (they stay bright at night, where the
// readable contrast with the dark road matters most), pickups glow a little and coins spin;
// shadows are blobs of the model's size.
constexpr ShapeLook kObstacle{0.85f, 0.55f, false, ShapeRole::Obstacle};
// Coin and health copy just the glow and shadow from here, because they need roles of their own,
// and the coin its spin.
constexpr ShapeLook kPickup{0.35f, 0.4f, false};
constexpr ShapeLook kScenery{0, 0.45f, false};
constexpr ShapeLook kCatLook{0, 0.38f, false};

// The grounds of the maps: verge, road, kerb, lane dash.
constexpr track_shapes::GroundColors kTutorialGround{0x6DB552, 0x4A3B2E, 0xD7CCC8, 0xF0E4C0};
constexpr track_shapes::GroundColors kForestGround{0x5FA044, 0x45372B, 0xBCAAA4, 0xE8D9B0};
constexpr track_shapes::GroundColors kBlockGround{0x9EA3AD, 0x33373E, 0xCFD8DC, 0xF5F5F5};
constexpr track_shapes::GroundColors kCloudGround{0xEEF2FF, 0x353A70, 0xFFD54F, 0xFFFFFF};
constexpr track_shapes::GroundColors kSpringGround{0x8BC34A, 0x3B4744, 0xF8BBD0, 0xFFE4EC};

// Names must be unique, since lookups stop at the first match. Rows only store the builders; no
// mesh of the table is made until Build asks for it. The plain "cat" is the same model as "cat00".
const std::vector<Entry>& Table() {
    static const std::vector<Entry> table = [] {
        std::vector<Entry> t = {
            {"cat", [] { return CompositeShapes::Cat(0); }, kCatLook},
            {"tree", [] { return Tree(false); }, kScenery},
            {"pine", [] { return Tree(true); }, kScenery},
            {"rock", Rock, kScenery},
            {"fence", Fence},
            {"start_gate", StartGate},
            {"cart", Cart, kCatLook},
            {"block", Block},
            {"trap", track_shapes::Trap, {kObstacle.glow, 0, false, ShapeRole::Obstacle}},
            {"hole", track_shapes::Hole},
            {"coin", track_shapes::Coin, {kPickup.glow, kPickup.shadow, true, ShapeRole::Coin}},
            {"cookie", Cookie, kPickup},
            {"health", Health, {kPickup.glow, kPickup.shadow, false, ShapeRole::Health}},
            {"portal", Portal},
            {"hazard", track_shapes::Hazard, kObstacle},
            {"projectile", Projectile},
            {"shield", Shield},
            {"barrier", track_shapes::Barrier, kObstacle},
            {"roller", track_shapes::Roller, kObstacle},
            {"mushroom", track_shapes::Mushroom, kObstacle},
            {"crate", track_shapes::Crate, kObstacle},
            {"weight", track_shapes::Weight, kObstacle},
            {"pylon", track_shapes::Pylon, kObstacle},
            {"spinner", track_shapes::Spinner, kObstacle},
            {"house", track_shapes::House},
            {"cloud", track_shapes::Cloud},
            {"ground_tutorial", [] { return track_shapes::Ground(kTutorialGround); }},
            {"ground_forest", [] { return track_shapes::Ground(kForestGround); }},
            {"ground_block", [] { return track_shapes::Ground(kBlockGround); }},
            {"ground_cloud", [] { return track_shapes::Ground(kCloudGround); }},
            {"ground_spring", [] { return track_shapes::Ground(kSpringGround); }},
            // The renderer's own: the disc of the blob shadows.
            {"shadow", [] { return mesh::Disc(12); }},
        };
        // Literals, because Entry keeps only the pointer; a name put together in the loop would be
        // gone after it. If kCatLookCount grows, add names here as well: the array would otherwise
        // end in null pointers, which Names turns into strings.
        static const char* const kCats[kCatLookCount] = {
            "cat00", "cat01", "cat02", "cat03", "cat04", "cat05", "cat06", "cat07",
            "cat08", "cat09", "cat10", "cat11", "cat12", "cat13", "cat14", "cat15"};
        // The index is captured by value, as the builder runs long after the loop has ended.
        for (int i = 0; i < kCatLookCount; ++i)
            t.push_back({kCats[i], [i] { return CompositeShapes::Cat(i); }, kCatLook});
        return t;
    }();
    return table;
}

} // namespace

// Copied from the table once, in its order, so the list also holds the renderer's own "shadow".
const std::vector<std::string>& CompositeShapes::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Entry& e : Table())
            n.emplace_back(e.name);
        return n;
    }();
    return names;
}

// An unknown name gives the default look, so a caller cannot tell it from a shape without special
// settings; Build does report it, with nullopt.
ShapeLook CompositeShapes::LookOf(std::string_view name) {
    for (const Entry& e : Table())
        if (name == e.name) return e.look;
    return {};
}

std::optional<MeshData> CompositeShapes::Build(std::string_view name) {
    for (const Entry& e : Table())
        if (name == e.name) return e.build();
    return std::nullopt;
}

// Wraps any index into 0 to 15. In C++ the remainder of a negative number is negative, hence the
// added count: -1 becomes 15, and 17 becomes 1.
MeshData CompositeShapes::Cat(int index) {
    const size_t i = static_cast<size_t>(((index % kCatLookCount) + kCatLookCount) % kCatLookCount);
    return BuildCat(kCatLooks.at(i));
}

} // namespace pawvane::render
