// The frame loop: callback order, time, time scale and fixed steps.
#include "frame_stepper.h"
#include "log_capture.h"
#include "platform/box_collider.h"
#include "platform/engine.h"
#include "platform/prefab.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

using Journal = std::vector<std::string>;

// Writes every callback it receives into a journal, prefixed with its object's name.
class Recorder : public Component {
public:
    explicit Recorder(Journal& journal) : journal_(journal) {}
    // Gates just the three per-frame callbacks; the others are journaled regardless.
    bool recordFrames = true;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        if (recordFrames) Note("FixedUpdate");
    }
    void Update() override {
        if (recordFrames) Note("Update");
    }
    void LateUpdate() override {
        if (recordFrames) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    // Entries read like "a.Awake", so one comparison of the whole journal checks which objects
    // were called, in what order, and that nothing else was.
    void Note(const char* what) { journal_.push_back(gameObject().name + "." + what); }
    // Held by reference, so the journal must outlive the component. The tests declare it before
    // the engine, which makes it the last of the two to be destroyed.
    Journal& journal_;
};

// Writes the engine's system phases into the same journal as the components, so their place
// between the component callbacks can be checked.
class PhaseProbe : public EngineSystem {
public:
    explicit PhaseProbe(Journal& journal) : journal_(journal) {}
    void AfterFixedStep() override { journal_.push_back("system.AfterFixedStep"); }
    void BeforeUpdate() override { journal_.push_back("system.BeforeUpdate"); }
    void AfterLateUpdate() override { journal_.push_back("system.AfterLateUpdate"); }
    void Render() override { journal_.push_back("system.Render"); }

private:
    Journal& journal_;
};

TEST(EngineFrame, RunsCallbacksInTheDocumentedOrder) {
    Journal journal;
    Engine engine;
    PhaseProbe probe(journal);
    engine.AddSystem(probe);
    auto& a = engine.CreateObject("a").AddComponent<Recorder>(journal);
    engine.CreateObject("b").AddComponent<Recorder>(journal);
    // Added outside a build, to an active object: awoken at once.
    EXPECT_EQ((Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}), journal);
    journal.clear();

    // A delay of zero does not run the call here: it waits for the next frame and fires after all
    // Updates and before the first LateUpdate.
    a.Invoke("late", 0.0f, [&] { journal.push_back("a.timed call"); });
    engine.Tick(0.02); // exactly one fixed step
    EXPECT_EQ(
        (Journal{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "system.AfterFixedStep",
                 "system.BeforeUpdate", "a.Update", "b.Update", "a.timed call", "a.LateUpdate",
                 "b.LateUpdate", "system.AfterLateUpdate", "system.Render"}),
        journal);
}

TEST(EngineFrame, BuildHoldsAwakeUntilTheTreeIsWired) {
    Journal journal;
    Engine engine;
    struct Wired : Component {
        int value = 0;
        // Starting at -1 tells an Awake that did not run from one that ran too early and saw 0.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    Wired* wired = nullptr;
    // Outside a build, Awake would run inside AddComponent, before the 7 is assigned. Build holds
    // it back until the builder function has finished.
    engine.Build([&] {
        wired = &engine.CreateObject("w").AddComponent<Wired>();
        wired->value = 7; // a builder sets fields after adding the component
    });
    EXPECT_EQ(7, wired->seenInAwake);
}

// A spawner copies a template in its Awake, as the track's builders do: the copy is ready when
// Instantiate returns, and the spawner's siblings still wait for the spawner's Awake to end.
TEST(EngineFrame, AwakeThatCopiesATemplateKeepsTheSiblingsInCreationOrder) {
    Journal journal;
    Engine engine;
    Prefab copy("Copy", [&](Engine& e, Transform* parent) -> GameObject& {
        GameObject& o = e.CreateObject(parent->gameObject().name + "/copy", parent);
        o.AddComponent<Recorder>(journal).recordFrames = false;
        return o;
    });
    struct Spawner : Component {
        Journal* journal = nullptr;
        const Prefab* copy = nullptr;
        void Awake() override {
            journal->push_back(gameObject().name + ".Awake");
            copy->Instantiate(engine(), &transform());
            journal->push_back(gameObject().name + ".Awake done");
        }
        void Start() override { journal->push_back(gameObject().name + ".Start"); }
    };
    engine.Build([&] {
        for (const char* name : {"a", "b", "c"}) {
            Spawner& s = engine.CreateObject(name).AddComponent<Spawner>();
            s.journal = &journal;
            s.copy = &copy;
        }
    });
    EXPECT_EQ((Journal{"a.Awake", "a/copy.Awake", "a/copy.OnEnable", "a.Awake done", "b.Awake",
                       "b/copy.Awake", "b/copy.OnEnable", "b.Awake done", "c.Awake", "c/copy.Awake",
                       "c/copy.OnEnable", "c.Awake done"}),
              journal);
    journal.clear();
    engine.Tick(0.02);
    EXPECT_EQ(
        (Journal{"a.Start", "b.Start", "c.Start", "a/copy.Start", "b/copy.Start", "c/copy.Start"}),
        journal);
}

// The engine calls only what a type overrides; however the override is declared (public,
// protected, private, or in a class between the type and Component), it is found, and the
// callbacks go in creation order among components that declare none.
struct Noting : Component {
    Journal* journal = nullptr;
    void Note(const char* what) { journal->push_back(gameObject().name + "." + what); }
};
struct PublicUpdate : Noting {
    void Update() override { Note("Update"); }
};
class ProtectedLate : public Noting {
protected:
    void LateUpdate() override { Note("LateUpdate"); }
};
class PrivateFixed : public Noting {
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnTriggerEnter(Collider&) override { Note("OnTriggerEnter"); }
};
struct InheritedUpdate : PublicUpdate {};
struct StateOnly : Noting {};

TEST(EngineFrame, OverridesAreFoundHoweverTheyAreDeclaredAndRunInCreationOrder) {
    Journal journal;
    Engine engine;
    auto add = [&]<class T>(const char* name, T*) {
        GameObject& o = engine.CreateObject(name);
        o.AddComponent<StateOnly>().journal = &journal;
        T& c = o.AddComponent<T>();
        c.journal = &journal;
        o.AddComponent<Collider>();
    };
    add("a", static_cast<PrivateFixed*>(nullptr));
    add("b", static_cast<InheritedUpdate*>(nullptr));
    add("c", static_cast<ProtectedLate*>(nullptr));
    add("d", static_cast<PublicUpdate*>(nullptr));
    add("e", static_cast<PrivateFixed*>(nullptr));
    engine.Tick(0.02);
    EXPECT_EQ(
        (Journal{"a.FixedUpdate", "e.FixedUpdate", "a.OnTriggerEnter", "a.OnTriggerEnter",
                 "a.OnTriggerEnter", "a.OnTriggerEnter", "e.OnTriggerEnter", "e.OnTriggerEnter",
                 "e.OnTriggerEnter", "e.OnTriggerEnter", "b.Update", "d.Update", "c.LateUpdate"}),
        journal);
}

TEST(EngineFrame, ComponentsOnInactiveObjectsWaitForActivation) {
    Journal journal;
    Engine engine;
    GameObject& parent = engine.CreateObject("p");
    GameObject& child = engine.CreateObject("c", &parent.transform());
    // The child's own switch is left on; it is inactive through its parent, and that alone must
    // hold back Awake and Start.
    parent.SetActive(false);
    child.AddComponent<Recorder>(journal);
    engine.Tick(0.02);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    // Activation delivers Awake and OnEnable at once, without waiting for a frame. Start is absent
    // because it belongs to the next Tick.
    EXPECT_EQ((Journal{"c.Awake", "c.OnEnable"}), journal);
    journal.clear();
    parent.SetActive(false);
    EXPECT_EQ((Journal{"c.OnDisable"}), journal);
}

TEST(EngineFrame, DisabledComponentGetsNoFrames) {
    Journal journal;
    Engine engine;
    auto& r = engine.CreateObject("r").AddComponent<Recorder>(journal);
    engine.Tick(0.02);
    r.SetEnabled(false);
    // Also discards the OnDisable that SetEnabled has just written, so the empty journal below
    // speaks for the frame alone.
    journal.clear();
    engine.Tick(0.02);
    EXPECT_TRUE(journal.empty());
    r.SetEnabled(true);
    // Enabling again repeats OnEnable but not Awake.
    EXPECT_EQ((Journal{"r.OnEnable"}), journal);
}

TEST(EngineFrame, TimeScaleScalesGameTimeAndStopsFixedSteps) {
    Engine engine;
    int fixedSteps = 0;
    struct Counter : Component {
        int* steps;
        explicit Counter(int* s) : steps(s) {}
        void FixedUpdate() override { ++*steps; }
    };
    engine.CreateObject("c").AddComponent<Counter>(&fixedSteps);

    testing::StepSeconds(engine, 1.0);
    EXPECT_EQ(50, fixedSteps); // 0.02 s each
    EXPECT_NEAR(1.0, engine.time.time, 1e-9);

    engine.time.timeScale = 0;
    // With a scale of 0 the frames still run and unscaled time reaches 2.0, while game time and
    // the fixed steps, which are fed by it, stand still.
    testing::StepSeconds(engine, 1.0);
    EXPECT_EQ(50, fixedSteps);
    EXPECT_NEAR(1.0, engine.time.time, 1e-9);
    EXPECT_NEAR(2.0, engine.time.unscaledTime, 1e-9);
    EXPECT_EQ(0.0f, engine.time.deltaTime);

    engine.time.timeScale = 0.5f;
    testing::StepSeconds(engine, 1.0);
    // A real second at half speed is 0.5 s of game time, or 25 steps of 0.02 s on top of the 50.
    EXPECT_EQ(75, fixedSteps);
    EXPECT_NEAR(1.5, engine.time.time, 1e-6);
}

TEST(EngineFrame, HitchIsCappedAndFixedDeltaReadsInsideFixedUpdate) {
    Engine engine;
    struct Probe : Component {
        int steps = 0;
        float deltaInFixed = 0;
        void FixedUpdate() override {
            ++steps;
            // Inside FixedUpdate the delta reads as the step length, 0.02; after the Tick the same
            // field holds the length of the frame.
            deltaInFixed = engine().time.deltaTime;
        }
    };
    auto& p = engine.CreateObject("p").AddComponent<Probe>();
    engine.Tick(5.0); // a five-second hitch counts as 1/3 s: 16 whole steps
    EXPECT_EQ(16, p.steps);
    EXPECT_FLOAT_EQ(1.0f / 3.0f, engine.time.deltaTime);
    EXPECT_FLOAT_EQ(0.02f, p.deltaInFixed);
    // Sixteen steps use 0.32 s of the capped 0.3333 s and leave 0.0133 s. Adding 0.02 gives 0.0333
    // s, enough for one more step but not two.
    engine.Tick(0.02);
    EXPECT_EQ(17, p.steps); // only the remainder of the capped frame was carried over
}

TEST(EngineFrame, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    Journal journal;
    Engine engine;
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    testing::LogCapture log;
    // The throwing object is created first, so its Update comes before the recorder's and an
    // escaping exception would show as a missing "good.Update".
    engine.CreateObject("bad").AddComponent<Thrower>();
    auto& after = engine.CreateObject("good").AddComponent<Recorder>(journal);
    (void)after;
    journal.clear();
    engine.Tick(0.02);
    engine.Tick(0.02);
    EXPECT_EQ(2, std::count(journal.begin(), journal.end(), "good.Update"));
    // Two lines for two frames: a component that throws is not switched off and is called again in
    // the next frame.
    ASSERT_EQ(2u, log.lines().size());
    EXPECT_NE(std::string::npos, log.lines()[0].find("Update of 'bad' threw: boom"));
}

TEST(EngineFrame, PauseAndQuitReachLiveComponentsOnce) {
    Journal journal;
    Engine engine;
    engine.CreateObject("r").AddComponent<Recorder>(journal);
    journal.clear();
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
    engine.Quit();
    // A second request must not deliver OnApplicationQuit again.
    engine.Quit();
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ((Journal{"r.Pause", "r.Resume", "r.Quit"}), journal);
}

} // namespace
} // namespace pawvane

namespace pawvane {
namespace {

// Counts its frames; on its first Update it can switch other objects on or off.
struct Switcher : Component {
    int updates = 0, lates = 0, fixeds = 0;
    std::vector<GameObject*> turnOn, turnOff;
    void Update() override {
        // The increment comes after the comparison, so switching happens in the first Update and
        // later ones just count. Setting the counter back to 0 arms it again.
        if (updates++ > 0) return;
        for (GameObject* o : turnOn)
            o->SetActive(true);
        for (GameObject* o : turnOff)
            o->SetActive(false);
    }
    void LateUpdate() override { ++lates; }
    void FixedUpdate() override { ++fixeds; }
};

TEST(EngineFrame, TheFrameReachesExactlyTheComponentsThatRunAcrossAManyComponentScene) {
    Engine engine;
    std::vector<Switcher*> all;
    engine.Build([&] {
        for (int i = 0; i < 200; ++i) // several words of the running set
            all.push_back(&engine.CreateObject("s" + std::to_string(i)).AddComponent<Switcher>());
    });
    // Switches off 0, 3, 6 and so on up to 198, which is 67 objects, and leaves 133 to run.
    for (int i = 0; i < 200; i += 3)
        all[static_cast<size_t>(i)]->gameObject().SetActive(false);
    engine.Tick(1.0 / 60); // the others start
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(all[static_cast<size_t>(i)]->updates, i % 3 == 0 ? 0 : 1) << i;

    // Component 1 (updated first) switches on one that was started, one further on that never
    // ran, and switches off one still ahead: this frame the first two are skipped or reached by
    // their start, the third is skipped at once.
    Switcher& first = *all[1];
    first.updates = 0;
    // Both 0 and 150 are multiples of three and so have been off until now. One lies before
    // component 1 in the update order and the other after it, so activation is tried on both sides
    // of the current position.
    first.turnOn = {&all[0]->gameObject(), &all[150]->gameObject()};
    first.turnOff = {&all[199]->gameObject()};
    const int before199 = all[199]->updates;
    engine.Tick(1.0 / 60);
    EXPECT_EQ(all[199]->updates, before199) << "switched off before its turn";
    // The single LateUpdate is from the first frame; being switched off in the Update phase also
    // keeps a component out of this frame's later phases.
    EXPECT_EQ(all[199]->lates, 1);
    EXPECT_EQ(all[150]->updates, 0) << "a component starts at the next frame's start";
    engine.Tick(1.0 / 60);
    EXPECT_EQ(all[150]->updates, 1);
    EXPECT_EQ(all[0]->updates, 1);

    // Destroyed components leave the running set with the compaction at the frame's end.
    for (int i = 2; i < 100; ++i)
        engine.Destroy(all[static_cast<size_t>(i)]->gameObject());
    engine.Tick(1.0 / 60);
    // Read after the frame that removed the destroyed components. 121 is not a multiple of three,
    // so it is running, and its count must rise by exactly one although its index has changed.
    const int late = all[121]->lates;
    engine.Tick(1.0 / 60);
    EXPECT_EQ(all[121]->lates, late + 1) << "indexes moved, the set followed";
    // Objects 2 to 99 are 98 of the 200, which leaves 102, whether running or not.
    EXPECT_EQ(engine.componentCount(), 102u);
    // Of 0, 1 and 100..199: every third of 100..199 off, then 150 on and 199 off.
    EXPECT_EQ(engine.runningCount(), 69u);
}

// A call that starts or stops others changes the list being walked under the walk: it goes on
// after the caller's place in creation order, so one switched back on further ahead is reached
// this frame, one behind waits for the next, and one switched off just ahead is skipped.
TEST(EngineFrame, AWalkKeepsItsPlaceWhenACallSwitchesOthers) {
    Engine engine;
    std::vector<Switcher*> all;
    engine.Build([&] {
        for (int i = 0; i < 100; ++i)
            all.push_back(&engine.CreateObject("s" + std::to_string(i)).AddComponent<Switcher>());
    });
    engine.Tick(1.0 / 60); // every one starts and updates once
    for (size_t i : {0u, 60u, 99u})
        all[i]->gameObject().SetActive(false);
    Switcher& caller = *all[50];
    caller.updates = 0;
    caller.turnOn = {&all[0]->gameObject(), &all[60]->gameObject(), &all[99]->gameObject()};
    caller.turnOff = {&all[51]->gameObject(), &all[49]->gameObject()};
    engine.Tick(1.0 / 60);
    const struct {
        size_t index;
        int updates;
    } expected[] = {
        {0, 1},  // behind the caller when switched on: not this frame
        {49, 2}, // already called when switched off
        {51, 1}, // switched off just ahead: skipped
        {52, 2}, // the walk goes on from there
        {60, 2}, // switched back on ahead: reached
        {99, 2}, // the last one too
    };
    for (const auto& e : expected)
        EXPECT_EQ(all[e.index]->updates, e.updates) << e.index;
    EXPECT_EQ(all[60]->lates, 2);
    EXPECT_EQ(all[0]->lates, 2) << "back on before the late walk began";
}

} // namespace
} // namespace pawvane
