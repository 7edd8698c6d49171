// Trigger contacts between box volumes.
#include "frame_stepper.h"
#include "platform/engine.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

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

// Contacts are raised in the order of the volumes' creation, whatever order the sweep holds them
// in: here the sweep's order (by z) is turned round between steps, a volume leaves it and joins
// again, and several contacts begin and end in one step.
TEST_F(PhysicsTest, ContactsAreRaisedInCreationOrderWhateverTheSweepOrder) {
    std::vector<GameObject*> boxes;
    for (const char* tag : {"A", "B", "C", "D"})
        boxes.push_back(&Box(tag, tag, {0, 0, 10.0f * static_cast<float>(boxes.size())}));
    GameObject& runner = Box("runner", "Player", {0, 0, 500});
    runner.GetComponent<BoxCollider>()->size = {30, 1, 1};
    Step();
    for (size_t i = 0; i < boxes.size(); ++i) // the sweep's order turned round: D C B A
        boxes[i]->transform().localPosition = {2.0f * static_cast<float>(i), 0,
                                               30 - 10.0f * static_cast<float>(i)};
    Step();
    ASSERT_TRUE(log.empty());
    for (size_t i = 0; i < boxes.size(); ++i) // all in one row, across the runner's path
        boxes[i]->transform().localPosition.z = 50 - static_cast<float>(i) * 0.1f;
    runner.transform().localPosition.z = 50;
    Step();
    EXPECT_EQ((std::vector<std::string>{"A enter Player", "runner enter A", "B enter Player",
                                        "runner enter B", "C enter Player", "runner enter C",
                                        "D enter Player", "runner enter D"}),
              log);
    log.clear();
    boxes[2]->GetComponent<BoxCollider>()->SetEnabled(false); // leaves the sweep
    Step();
    boxes[2]->GetComponent<BoxCollider>()->SetEnabled(true); // joins again, at the end
    boxes[0]->transform().localPosition.z = 80;
    Step();
    EXPECT_EQ((std::vector<std::string>{"A exit Player", "runner exit A", "C enter Player",
                                        "runner enter C"}),
              log);
    log.clear();
    runner.transform().localPosition.z = -50;
    Step();
    EXPECT_EQ((std::vector<std::string>{"B exit Player", "runner exit B", "C exit Player",
                                        "runner exit C", "D exit Player", "runner exit D"}),
              log);
}

// The sweep against a test of every pair, step by step: chunks of volumes move together and jump
// to the far end (the sweep's order turns over), volumes move alone, are switched off and on
// (twice between two steps at times), lose and regain their object's or their chunk's activity,
// are destroyed and created. Every step raises exactly the enters and exits the pairs call for,
// exits first, each list in the order of the volumes' creation.
TEST_F(PhysicsTest, ContactsMatchATestOfEveryPairThroughMotionAndSwitching) {
    Random r(5);
    std::vector<GameObject*> chunks;
    for (int i = 0; i < 6; ++i) {
        chunks.push_back(&engine.CreateObject("chunk"));
        chunks.back()->transform().localPosition.z = 20.0f * static_cast<float>(i);
    }
    std::vector<Collider*> all; // by creation; null once destroyed
    auto create = [&](GameObject& chunk) {
        const std::string name = std::to_string(all.size());
        GameObject& o = engine.CreateObject(name, &chunk.transform());
        o.tag = name;
        o.transform().localPosition = {r.Range(-3.0f, 3.0f), 0, r.Range(0.0f, 20.0f)};
        Collider& c = o.AddComponent<BoxCollider>();
        c.size = {r.Range(0.5f, 2.0f), 1, r.Range(0.5f, 4.0f)};
        o.AddComponent<ContactLog>(&log);
        all.push_back(&c);
    };
    for (GameObject* chunk : chunks)
        for (int i = 0; i < 20; ++i)
            create(*chunk);
    auto pick = [&]() -> Collider* {
        return all[static_cast<size_t>(r.Range(0, static_cast<int>(all.size())))];
    };

    std::set<std::pair<size_t, size_t>> contacts;
    size_t events = 0;
    for (int step = 0; step < 600; ++step) {
        for (GameObject* chunk : chunks) {
            float& z = chunk->transform().localPosition.z;
            z -= 1.5f;
            if (z < -20) z += 120;
        }
        for (int k = 0; k < 8; ++k)
            if (Collider* c = pick()) c->transform().localPosition.z = r.Range(0.0f, 20.0f);
        for (int k = 0; k < 4; ++k)
            if (Collider* c = pick()) c->SetEnabled(!c->enabled());
        if (Collider* c = pick()) c->gameObject().SetActive(!c->gameObject().activeSelf());
        if (r.Range(0, 10) == 0) {
            GameObject& chunk = *chunks[static_cast<size_t>(r.Range(0, 6))];
            chunk.SetActive(!chunk.activeSelf());
        }
        std::vector<size_t> destroyed;
        if (r.Range(0, 8) == 0)
            if (Collider* c = pick()) {
                engine.Destroy(c->gameObject()); // takes part in this step, gone after it
                destroyed.push_back(
                    static_cast<size_t>(std::find(all.begin(), all.end(), c) - all.begin()));
            }
        if (r.Range(0, 8) == 0) {
            GameObject& chunk = *chunks[static_cast<size_t>(r.Range(0, 6))];
            if (chunk.activeSelf()) create(chunk); // awoken now: created and numbered in order
        }

        std::set<std::pair<size_t, size_t>> now;
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j)
                if (all[i] && all[j] && all[i]->isActiveAndEnabled() &&
                    all[j]->isActiveAndEnabled() && all[i]->bounds().Overlaps(all[j]->bounds()))
                    now.insert({i, j});
        std::vector<std::string> expected;
        auto raise = [&](size_t i, size_t j, const char* what) {
            expected.push_back(std::to_string(i) + what + std::to_string(j));
            expected.push_back(std::to_string(j) + what + std::to_string(i));
        };
        for (const auto& [i, j] : contacts)
            if (!now.contains({i, j}) && all[i]->isActiveAndEnabled() &&
                all[j]->isActiveAndEnabled())
                raise(i, j, " exit ");
        for (const auto& [i, j] : now)
            if (!contacts.contains({i, j})) raise(i, j, " enter ");
        contacts = std::move(now);

        Step();
        ASSERT_EQ(expected, log) << "step " << step;
        events += log.size();
        log.clear();
        for (size_t d : destroyed) {
            all[d] = nullptr;
            std::erase_if(contacts, [d](const auto& k) { return k.first == d || k.second == d; });
        }
    }
    EXPECT_GT(events, 1000u);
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
