// Objects, destruction, instance pointers, scenes and prefabs.
#include "frame_stepper.h"
#include "platform/engine.h"
#include "platform/prefab.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

// Exercises object lifetime and transforms through small scenes that each test builds in its own
// Engine. Destroys and scene loads are requests that a later Tick carries out, so the tests check
// state both before and after ticking. Manager's static instance outlives any one Engine and is
// shared by the tests that use it: Awake claims it, and destroying the component that still holds
// it sets it back to null. The transform tests compare cached world values with ones worked out
// from local fields, and the last test watches the counter that tells callers when a kept search
// result is out of date.
struct Manager : Component {
    static Manager* instance;
    // Optional: it stays null in tests that don't watch for destruction, which is why OnDestroy
    // checks it before writing.
    bool* destroyed = nullptr;
    void Awake() override { SetInstance(instance); }
    void OnDestroy() override {
        if (destroyed) *destroyed = true;
    }
};
Manager* Manager::instance = nullptr;

TEST(EngineObjects, DestroyIsDeferredToTheEndOfTheFrame) {
    Engine engine;
    bool destroyed = false;
    struct SelfDestroy : Component {
        bool* flag;
        int updates = 0;
        explicit SelfDestroy(bool* f) : flag(f) {}
        void Update() override {
            ++updates;
            // Destroying from inside the object's own callback is the hard case: the component's
            // code is still running, so OnDestroy must not fire until the frame's callbacks are
            // done.
            engine().Destroy(gameObject());
            // Still usable for the rest of this frame.
            EXPECT_TRUE(gameObject().IsDestroyed());
            EXPECT_FALSE(*flag);
        }
        void OnDestroy() override { *flag = true; }
    };
    GameObject& root = engine.CreateObject("root");
    // The child has no components and is never destroyed by name, so the count falling from 2 to 0
    // shows that the parent took it along.
    engine.CreateObject("child", &root.transform());
    root.AddComponent<SelfDestroy>(&destroyed);
    EXPECT_EQ(2u, engine.objectCount());
    engine.Tick(0.02);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(0u, engine.objectCount()); // children go with their parent
}

TEST(EngineObjects, InstancePointerIsClearedOnDestroyOnlyIfItStillPointsThere) {
    Engine engine;
    auto& first = engine.CreateObject("first").AddComponent<Manager>();
    EXPECT_EQ(&first, Manager::instance);
    auto& second = engine.CreateObject("second").AddComponent<Manager>();
    EXPECT_EQ(&second, Manager::instance);
    // By now the pointer belongs to second, so clearing it unconditionally when first goes would
    // lose a live instance.
    engine.Destroy(first.gameObject());
    engine.Tick(0.02);
    EXPECT_EQ(&second, Manager::instance);
    // This passes the component, not its object; the pointer must be cleared on this path too.
    engine.Destroy(second);
    engine.Tick(0.02);
    EXPECT_EQ(nullptr, Manager::instance);
}

TEST(EngineObjects, DestroyingAComponentKeepsItsObject) {
    Engine engine;
    GameObject& o = engine.CreateObject("o");
    auto& m = o.AddComponent<Manager>();
    engine.Destroy(m);
    engine.Tick(0.02);
    EXPECT_EQ(nullptr, o.GetComponent<Manager>());
    // The object outlives its component: the lookup finds nothing, yet the object still counts.
    EXPECT_EQ(1u, engine.objectCount());
}

TEST(EngineObjects, SceneSwitchHappensNextFrameAndKeepsPersistentObjects) {
    Engine engine;
    bool sceneObjectDestroyed = false, persistentDestroyed = false;
    Manager* sceneManager = nullptr;
    // The builder runs again each time scene 0 loads, so a second keeper is made later. Both
    // keepers write to the same flag, and it stays false only if neither is destroyed.
    engine.RegisterScene(0, "Boot", [&](Engine& e) {
        GameObject& keeper = e.CreateObject("keeper");
        keeper.AddComponent<Manager>().destroyed = &persistentDestroyed;
        // Only the root is marked; its child is expected to survive the switch through its parent.
        e.DontDestroyOnLoad(keeper);
        e.CreateObject("keeper child", &keeper.transform());
    });
    engine.RegisterScene(1, "Lobby", [&](Engine& e) {
        sceneManager = &e.CreateObject("lobby thing").AddComponent<Manager>();
        sceneManager->destroyed = &sceneObjectDestroyed;
    });
    // LoadScene records the request and leaves the current scene alone; the next Tick performs the
    // switch.
    engine.LoadScene(0);
    EXPECT_EQ(-1000, engine.activeSceneBuildIndex()); // not before the next frame
    engine.Tick(0.02);
    EXPECT_EQ(0, engine.activeSceneBuildIndex());
    EXPECT_EQ("Boot", engine.activeSceneName());

    engine.LoadScene(1);
    engine.Tick(0.02);
    EXPECT_EQ(1, engine.activeSceneBuildIndex());
    EXPECT_NE(nullptr, engine.Find("keeper"));
    EXPECT_NE(nullptr, engine.Find("keeper child"));
    // The lobby's manager awoke after the keeper's, and the latest Awake holds the pointer even
    // though the keeper is still alive.
    EXPECT_EQ(sceneManager, Manager::instance);

    engine.LoadScene(0); // back to boot: the lobby object goes, its instance is cleared
    engine.Tick(0.02);
    EXPECT_TRUE(sceneObjectDestroyed);
    EXPECT_FALSE(persistentDestroyed);
    EXPECT_EQ(nullptr, engine.Find("lobby thing"));
    // The boot scene built a second keeper, whose Awake took the instance.
    ASSERT_NE(nullptr, Manager::instance);
    EXPECT_EQ("keeper", Manager::instance->gameObject().name);
}

TEST(EngineObjects, UnknownSceneIsIgnored) {
    Engine engine;
    engine.LoadScene(5);
    // An index with no registered builder leaves no request pending, so a later Tick has nothing
    // to switch to.
    EXPECT_FALSE(engine.sceneSwitchPending());
}

TEST(EngineObjects, PrefabCopiesAreAwakeWhenInstantiateReturns) {
    Engine engine;
    struct Coin : Component {
        int value = 0;
        bool awoken = false;
        // True only if the builder had already set value to 5, so this catches an Awake that runs
        // as soon as the component is added as well as one that never runs.
        void Awake() override { awoken = value == 5; }
    };
    Prefab coin("Coin", [](Engine& e, Transform* parent) -> GameObject& {
        GameObject& o = e.CreateObject("Coin", parent);
        o.AddComponent<Coin>().value = 5;
        e.CreateObject("Shine", &o.transform());
        return o;
    });
    GameObject& holder = engine.CreateObject("holder");
    GameObject& a = coin.Instantiate(engine, &holder.transform());
    GameObject& b = coin.Instantiate(engine, &holder.transform());
    EXPECT_NE(&a, &b);
    EXPECT_TRUE(a.GetComponent<Coin>()->awoken);
    // Counts direct children only: the two coins, not the Shine under each.
    EXPECT_EQ(2, holder.transform().childCount());
    EXPECT_NE(nullptr, a.transform().Find("Shine"));
    // A default-constructed Prefab has no builder to run, and Instantiate reports that by
    // throwing.
    EXPECT_THROW(Prefab().Instantiate(engine), std::logic_error);
}

TEST(EngineObjects, TransformComposesParentsAndKeepsWorldPositionOnRequest) {
    Engine engine;
    Transform& parent = engine.CreateObject("p").transform();
    Transform& child = engine.CreateObject("c").transform();
    parent.localPosition = {10, 0, 0};
    parent.localEulerAngles = {0, 90, 0};
    parent.localScale = {2, 2, 2};
    child.localPosition = {0, 0, 1};
    // Without the second argument the local values stay as they are and the world position
    // changes. Local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0), then moved by the
    // parent's 10 to x = 12.
    child.SetParent(&parent);
    const Vector3 w = child.position(); // +z of a parent yawed 90 degrees points along +x
    EXPECT_NEAR(12, w.x, 1e-5);
    EXPECT_NEAR(0, w.y, 1e-5);
    EXPECT_NEAR(0, w.z, 1e-5);

    child.SetParent(nullptr, true);
    EXPECT_NEAR(12, child.localPosition.x, 1e-5);
    // Keeping the world position here means undoing the parent's offset, turn and scale to get a
    // new local position; merely subtracting the offset would put the child elsewhere.
    child.SetParent(&parent, true);
    EXPECT_NEAR(12, child.position().x, 1e-4);
    EXPECT_NEAR(0, child.position().z, 1e-4);

    parent.SetParent(&child); // a cycle is refused
    EXPECT_EQ(nullptr, parent.parent());
    // The parent has one child, so index 3 is out of range and gives null.
    EXPECT_EQ(nullptr, parent.GetChild(3));
}

// World values are cached; every way a value up the chain can change must reach a child that
// was read before, checked against the product of the local matrices.
TEST(EngineObjects, WorldValuesFollowEveryChangeUpTheChainAfterBeingRead) {
    Engine engine;
    Transform& top = engine.CreateObject("top").transform();
    Transform& mid = engine.CreateObject("mid", &top).transform();
    Transform& leaf = engine.CreateObject("leaf", &mid).transform();
    Transform& other = engine.CreateObject("other").transform();
    top.localPosition = {1, 2, 3};
    mid.localPosition = {0, 0, 10};
    leaf.localPosition = {2, 0, 0};
    other.localPosition = {-5, 0, 0};
    auto local = [](const Transform& t) {
        return Matrix34::TRS(t.localPosition, t.localEulerAngles, t.localScale);
    };
    // Rebuilds the expected values from the local fields at each call, multiplying each parent on
    // the left while walking up, so no cached world value enters the expectation.
    auto expectWorld = [&](const char* step) {
        Matrix34 m = local(leaf);
        Vector3 scale = leaf.localScale;
        for (const Transform* t = leaf.parent(); t; t = t->parent()) {
            m = local(*t) * m;
            scale = Vector3::Scale(t->localScale, scale);
        }
        const Vector3 p = leaf.position();
        EXPECT_NEAR(m.origin.x, p.x, 1e-4f) << step;
        EXPECT_NEAR(m.origin.y, p.y, 1e-4f) << step;
        EXPECT_NEAR(m.origin.z, p.z, 1e-4f) << step;
        EXPECT_EQ(scale, leaf.lossyScale()) << step;
        const Matrix34 w = leaf.localToWorld();
        EXPECT_NEAR(m.x.x, w.x.x, 1e-5f) << step;
        EXPECT_NEAR(m.x.z, w.x.z, 1e-5f) << step;
    };
    // The changes add up and run in this order: a scale or turn set by one step is still there for
    // the next, so moving a step alters what later ones test.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"as built", [] {}},
        {"the leaf's own field", [&] { leaf.localPosition.x = 4; }},
        {"the parent moved",
         [&] {
             mid.Translate({0, 1, 0});
         }},
        {"the top scaled", [&] { top.localScale.y = 3; }},
        {"the top turned",
         [&] {
             top.localEulerAngles = {0, 90, 0};
         }},
        {"the parent turned back and forth",
         [&] {
             // The read between the two writes caches a world value for 30 degrees. Restoring the
             // angle must replace it, although the field ends as it was before the step.
             mid.localEulerAngles.z = 30;
             (void)leaf.position();
             mid.localEulerAngles.z = 0;
         }},
        {"a new parent", [&] { mid.SetParent(&other); }},
        {"no parent", [&] { mid.SetParent(nullptr); }},
        {"back under the top, keeping the world position", [&] { mid.SetParent(&top, true); }},
        {"a zero turned negative", [&] { top.localPosition.x = -0.0f; }},
    };
    for (const auto& [step, change] : changes) {
        change();
        expectWorld(step);
        expectWorld(step); // a second read, from the cache
    }
}

// A physics step reads inside a frozen pass, where each cache is checked once: a chain deeper
// than one walk takes, and a second child of a parent checked already, still see what moved.
TEST(EngineObjects, ReadsInsideAFrozenPassSeeWhatMovedAtAnyDepth) {
    Engine engine;
    constexpr int kDepth = 40;
    std::vector<Transform*> chain{&engine.CreateObject("0").transform()};
    for (int i = 1; i < kDepth; ++i)
        chain.push_back(&engine.CreateObject(std::to_string(i), chain.back()).transform());
    for (Transform* t : chain)
        t->localPosition.x = 1;
    Transform& leaf = *chain.back();
    // Shares the leaf's parent, the chain's second-last link, so reading it after the leaf meets
    // ancestors already checked in the same pass.
    Transform& sibling = engine.CreateObject("sibling", chain[kDepth - 2]).transform();
    sibling.localPosition.y = 1;
    // Forty links of x = 1 add up to 40. This read also fills the caches, so the moves below have
    // stale values to expose.
    EXPECT_EQ(leaf.position().x, kDepth);

    const struct {
        const char* change;
        Transform* moved;
        Vector3 by;
    } cases[] = {
        {"the root", chain.front(), {5, 0, 0}},
        {"halfway down", chain[kDepth / 2], {0, 2, 0}},
        {"the leaf alone", &leaf, {0, 0, 3}},
    };
    Vector3 expected{static_cast<float>(kDepth), 0, 0};
    for (const auto& c : cases) {
        // The move comes before the pass opens, since inside it each cache is checked once and a
        // later change could go unseen.
        c.moved->Translate(c.by);
        expected += c.by;
        // Swaps the leaf's own offset for the sibling's, which works because nothing here is
        // turned or scaled. After the first move: (45, 0, 0) - (1, 0, 0) + (0, 1, 0) = (44, 1, 0).
        const Vector3 siblingExpected = expected - leaf.localPosition + sibling.localPosition;
        // Lives until the end of the loop body, so the next case's move happens outside any pass.
        Transform::FrozenPass pass;
        EXPECT_EQ(leaf.position(), expected) << c.change;
        EXPECT_EQ(sibling.position(), siblingExpected) << c.change;
        EXPECT_EQ(leaf.position(), expected) << c.change << ", read again";
    }
}

TEST(EngineObjects, FindSkipsInactiveObjects) {
    Engine engine;
    GameObject& o = engine.CreateObject("thing");
    o.tag = "Player";
    EXPECT_EQ(&o, engine.FindWithTag("Player"));
    o.SetActive(false);
    EXPECT_EQ(nullptr, engine.Find("thing"));
    EXPECT_EQ(nullptr, engine.FindWithTag("Player"));
}

// A system may keep what FindObjectsOfType found while sceneChanges stays the same: every change
// that alters what it finds (or whether a found one is enabled) raises the count, and a frame
// that changes nothing keeps it.
TEST(EngineObjects, EveryChangeToWhatFindObjectsOfTypeFindsRaisesTheSceneChangeCount) {
    struct Drawn : Component {};
    Engine engine;
    GameObject& parent = engine.CreateObject("parent");
    GameObject& other = engine.CreateObject("other");
    GameObject& child = engine.CreateObject("child", &parent.transform());
    Drawn* drawn = &child.AddComponent<Drawn>();
    engine.Tick(0.02);
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // Order matters: enabling needs the disable before it, and moving back needs the move away.
    // The other object is left inactive, which the final check relies on.
    const Step steps[] = {
        {"a component added", [&] { other.AddComponent<Drawn>(); }},
        {"a component disabled", [&] { drawn->SetEnabled(false); }},
        {"a component enabled", [&] { drawn->SetEnabled(true); }},
        {"the parent deactivated", [&] { parent.SetActive(false); }},
        {"the parent activated", [&] { parent.SetActive(true); }},
        {"the object moved under an inactive parent",
         [&] {
             other.SetActive(false);
             child.transform().SetParent(&other.transform());
         }},
        {"the object moved back", [&] { child.transform().SetParent(&parent.transform()); }},
        {"a component destroyed", [&] { engine.Destroy(*drawn); }},
    };
    std::vector<Drawn*> found;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Lets anything left over from the previous step settle before the baseline is taken.
        engine.Tick(0.02);
        const uint64_t quiet = engine.sceneChanges();
        engine.Tick(0.02);
        EXPECT_EQ(quiet, engine.sceneChanges()) << "a frame that changes nothing";
        step.change();
        engine.Tick(0.02); // a destroy lands at the end of the frame
        // Asks for a rise, not an exact step, as one change may raise the count more than once.
        EXPECT_GT(engine.sceneChanges(), quiet);
    }
    engine.FindObjectsOfType(found);
    // Nothing is found because the child's Drawn was destroyed and the one added in the first step
    // sits on the inactive other.
    EXPECT_TRUE(found.empty());
}

} // namespace
} // namespace pawvane
