// Trigger contacts between box volumes.
#include "frame_stepper.h"
#include "platform/engine.h"

#include <gtest/gtest.h>

namespace pawvane {
namespace {

// Logs each trigger call with its own object's name and the other object's tag. Tests can so tell
// which side was called and what it was told about.
struct ContactLog : Component {
    std::vector<std::string>* log;
    explicit ContactLog(std::vector<std::string>* l) : log(l) {}
    void OnTriggerEnter(Collider& other) override {
        log->push_back(gameObject().name + " enter " + other.gameObject().tag);
    }
    void OnTriggerExit(Collider& other) override {
        log->push_back(gameObject().name + " exit " + other.gameObject().tag);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    // Builds a tagged object with a default-sized box collider and a ContactLog writing to the
    // fixture's shared log, so the log also shows the order of calls between objects.
    GameObject& Box(const char* name, const char* tag, Vector3 at) {
        GameObject& o = engine.CreateObject(name);
        o.tag = tag;
        o.transform().localPosition = at;
        o.AddComponent<BoxCollider>();
        o.AddComponent<ContactLog>(&log);
        return o;
    }
    void Step() { engine.Tick(0.02); }
    Engine engine;
    std::vector<std::string> log;
};

TEST_F(PhysicsTest, EnterAndExitReachBothObjects) {
    GameObject& player = Box("runner", "Player", {0, 0, -5});
    Box("coin", "Coin", {0, 0, 0});
    Step();
    EXPECT_TRUE(log.empty());
    // At the default collider size, centers half a unit apart overlap, while the distances of 5
    // and 3 used before and after do not.
    player.transform().localPosition.z = -0.5f;
    Step();
    EXPECT_EQ((std::vector<std::string>{"runner enter Coin", "coin enter Player"}), log);
    log.clear();
    Step(); // staying inside raises nothing more
    EXPECT_TRUE(log.empty());
    player.transform().localPosition.z = 3;
    Step();
    EXPECT_EQ((std::vector<std::string>{"runner exit Coin", "coin exit Player"}), log);
}

TEST_F(PhysicsTest, DisablingAVolumeEndsContactsWithoutExit) {
    Box("runner", "Player", {0, 0, 0});
    GameObject& slot = Box("slot", "Block", {0.5f, 0, 0});
    Step();
    // One contact gives two entries, one from each side.
    ASSERT_EQ(2u, log.size());
    log.clear();
    slot.GetComponent<BoxCollider>()->SetEnabled(false);
    Step();
    EXPECT_TRUE(log.empty());
    // The contact is dropped without a call, not kept waiting for an exit. That is why enabling
    // the volume again counts as a new enter.
    EXPECT_EQ(0u, engine.physics().contactCount());
    slot.GetComponent<BoxCollider>()->SetEnabled(true); // overlapping again: a new enter
    Step();
    EXPECT_EQ(2u, log.size());
    log.clear();
    slot.SetActive(false); // deactivating the object works the same way
    Step();
    EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, DestroyedVolumeLeavesNoDanglingContact) {
    Box("runner", "Player", {0, 0, 0});
    GameObject& coin = Box("coin", "Coin", {0, 0, 0});
    Step();
    engine.Destroy(coin);
    // The coin is destroyed at the end of this step, so the next step is the first to run entirely
    // without it. A contact still pointing to it would show up there.
    Step();
    Step();
    EXPECT_EQ(0u, engine.physics().contactCount());
    EXPECT_EQ(1u, engine.physics().colliderCount());
}

TEST_F(PhysicsTest, NoContactsWhileTimeIsStopped) {
    GameObject& player = Box("runner", "Player", {0, 0, -5});
    Box("coin", "Coin", {0, 0, 0});
    Step();
    // With a time scale of 0 frames still run, but trigger contacts are not raised, even though
    // the runner is now placed right on the coin.
    engine.time.timeScale = 0;
    player.transform().localPosition.z = 0;
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, SweepFindsExactlyTheOverlappingPairs) {
    // The fixed seed gives the same layout in each run, so a failure can be repeated.
    Random r(99);
    std::vector<Collider*> all;
    for (int i = 0; i < 300; ++i) {
        GameObject& o = engine.CreateObject("b");
        o.transform().localPosition = {r.Range(-3.0f, 3.0f), r.Range(-1.0f, 1.0f),
                                       r.Range(-100.0f, 100.0f)};
        Collider& c = o.AddComponent<BoxCollider>();
        // The size is set after the collider was added, so the physics step has to read the bounds
        // when it runs and not remember those from creation.
        c.size = {r.Range(0.2f, 2.0f), r.Range(0.2f, 2.0f), r.Range(0.2f, 6.0f)};
        all.push_back(&c);
    }
    Step();
    // Counts overlapping pairs by direct comparison as the reference. Starting j at i + 1 takes
    // each pair once: 300 boxes give 300 * 299 / 2 = 44850 comparisons.
    size_t brute = 0;
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            brute += all[i]->bounds().Overlaps(all[j]->bounds());
    // Without at least one overlap the next check could pass as 0 equal to 0.
    EXPECT_GT(brute, 0u);
    EXPECT_EQ(brute, engine.physics().contactCount());
}

} // namespace
} // namespace pawvane
