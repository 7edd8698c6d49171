// The engine: objects, scenes and the frame loop.
//
// One frame (Tick), in this order:
//   0. systems' BeforeFrame (the frame's clocks have not moved yet)
//   1. a pending scene switch
//   2. Awake of components still waiting for it, then Start of new components
//   3. fixed steps: FixedUpdate, then trigger contacts, then the systems' AfterFixedStep, once
//      per 0.02 s of game time; none while the time scale is 0; at most the steps that fit
//      Time::maximumDeltaTime
//   4. input: the events queued since the last frame become visible; systems' BeforeUpdate
//   5. Update
//   6. timed calls that are due, then routines whose wait is over
//   7. LateUpdate
//   8. systems' AfterLateUpdate (tweens)
//   9. systems' Render
//  10. destruction of what was destroyed during the frame
//  11. systems' AfterFrame
//
// Callbacks run in the order their components were created. A callback that throws is logged
// and the frame goes on. Everything here runs on one thread.
#pragma once

#include "ad_networks.h"
#include "engine_system.h"
#include "game_object.h"
#include "input.h"
#include "key_bindings.h"
#include "localization.h"
#include "physics_world.h"
#include "player_settings.h"
#include "random.h"
#include "routine_scheduler.h"
#include "time.h"
#include "timed_calls.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pawvane {

class AnalyticsService;
class BackendClient;
class Device;
class GamesService;
class PreferenceStore;
class Resources;
class UnbiasedClock;

// What the engine reaches outside itself. Not owned; each must outlive the engine. A missing one
// is an error only when something asks for it.
struct EngineServices {
    Resources* resources = nullptr;
    PreferenceStore* prefs = nullptr;
    UnbiasedClock* clock = nullptr;
    Device* device = nullptr;
    BackendClient* backend = nullptr;
    GamesService* games = nullptr;
    AdNetworks ads{}; // each null when that network is not there (offline: none)
    AnalyticsService* analytics = nullptr; // null: events are only logged
};

class Engine {
public:
    using SceneBuilder = std::function<void(Engine&)>;

    explicit Engine(EngineServices services = {}, uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // ---- the frame -------------------------------------------------------------------------
    // Runs one frame that took `realSeconds` of real time.
    void Tick(double realSeconds);
    Time time;
    // Game time not yet spent on fixed steps (below one step). With `time` and `random` it is
    // the whole clock a replay must start from to step exactly as the recorded frames did.
    double fixedAccumulator() const { return fixedAccumulator_; }
    void SetFixedAccumulator(double seconds) { fixedAccumulator_ = seconds; }
    // Frames per second the window loop aims for; the headless loop ignores it.
    int targetFrameRate = 60;

    // ---- objects ---------------------------------------------------------------------------
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame (children go too).
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // The object's root survives scene switches.
    void DontDestroyOnLoad(GameObject& object);
    // First active object with that name / tag, in creation order.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    template <class T> T* FindObjectOfType() const {
        for (Component* c : components_)
            if (c && c->gameObject().activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    // Every T on an active object, in creation order, into `out` (cleared first; its capacity is
    // kept, so a caller that reuses it each frame does not allocate). Renderers walk the scene so.
    template <class T> void FindObjectsOfType(std::vector<T*>& out) const {
        out.clear();
        for (Component* c : components_)
            if (c && c->gameObject().activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    size_t objectCount() const { return objects_.size(); }
    // Rises whenever a component is added or torn down, or its enabled flag or its object's
    // activity changes, or the object tree is rearranged (a new parent, a sibling moved): while
    // it stays the same, what FindObjectsOfType found stays what it would find, and so does the
    // UI's tree order, so a system that walks the scene every frame (the renderers, the UI's
    // input) may keep its lists.
    uint64_t sceneChanges() const { return sceneChanges_; }
    // Rises whenever part of the UI moves on its own: a tween on a UI object steps, a scroll view
    // scrolls, a row of views pans. With sceneChanges(), while both stay the same nothing on the
    // screen came to cover anything else; the keyboard focus rechecks its control only then.
    // Code that moves a UI object by hand every frame calls NoteUiMoved.
    uint64_t uiMoves() const { return uiMoves_; }
    void NoteUiMoved() { ++uiMoves_; }

    // Runs `build` with Awake held back, then awakens everything it created, in creation order.
    // Scene builders and prefabs run inside one, so their field values are set before Awake.
    // A build started by an Awake (a copy of a template made there) awakens only what it made,
    // before that Awake goes on; the components still waiting behind the one being awoken keep
    // waiting for their turn.
    template <class F> decltype(auto) Build(F&& build) {
        struct Scope {
            Engine& e;
            size_t firstOfThisBuild;
            explicit Scope(Engine& engine)
                : e(engine), firstOfThisBuild(engine.pendingAwake_.size()) {
                ++e.buildDepth_;
            }
            ~Scope() {
                if (--e.buildDepth_ == 0) e.AwakenPending(firstOfThisBuild);
            }
        } scope(*this);
        return build();
    }
    // Awakens every component that is waiting for it and whose object is active.
    void FlushAwake() { AwakenPending(0); }

    // ---- scenes ----------------------------------------------------------------------------
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    // Switches at the start of the next frame: the scene's objects are destroyed (persistent ones
    // survive), then the new scene is built. Unknown indexes are logged and ignored.
    void LoadScene(int buildIndex);
    int activeSceneBuildIndex() const { return activeScene_; }
    const std::string& activeSceneName() const;
    bool sceneSwitchPending() const { return pendingScene_ != kNoScene; }
    // The scene the next frame switches to, or activeSceneBuildIndex() when none is pending.
    int nextSceneBuildIndex() const { return sceneSwitchPending() ? pendingScene_ : activeScene_; }

    // ---- application -----------------------------------------------------------------------
    void SendApplicationPause(bool paused);
    // Sends OnApplicationQuit to every component (once) and marks the loop to stop.
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    // ---- systems and services --------------------------------------------------------------
    // Not owned: remove a system before it dies, or let it outlive the engine.
    void AddSystem(EngineSystem& system);
    void RemoveSystem(EngineSystem& system);
    Random random;
    Input input;
    PhysicsWorld& physics() { return physics_; }
    // Throw std::logic_error when the service was not given.
    Resources& resources() const;
    PreferenceStore& prefs() const;
    UnbiasedClock& clock() const;
    Device& device() const;
    BackendClient& backend() const;
    GamesService& games() const;
    // The interface texts. Loaded from the resources on first use (empty, with a warning, when
    // the engine has no resources or the table is missing).
    Localization& localization();
    const EngineServices& services() const { return services_; }
    // The player's settings on this device, read from the preference store when the engine has
    // one (and written back to it on every change).
    PlayerSettings& settings() { return settings_; }
    const PlayerSettings& settings() const { return settings_; }
    // The player's keyboard keys, from the same store.
    KeyBindings& keyBindings() { return keyBindings_; }
    const KeyBindings& keyBindings() const { return keyBindings_; }

    // ---- counters for tests and benchmarks -------------------------------------------------
    TimedCalls& timedCalls() { return timedCalls_; }
    // Components alive, and those of them that run (live and started) this frame.
    size_t componentCount() const { return components_.size(); }
    size_t runningCount() const { return runningCount_; }
    RoutineScheduler& routines() { return routines_; }

    // Raises OnTriggerEnter (enter) or OnTriggerExit on every live component of `target`.
    void SendTrigger(GameObject& target, Collider& other, bool enter);

private:
    friend class Component;
    friend class GameObject;
    static constexpr int kNoScene = -1000;

    struct SceneEntry {
        int buildIndex;
        std::string name;
        SceneBuilder builder;
    };

    // The frame's loops over running components, each with its own set of them.
    enum Loop { kFixedUpdateLoop, kUpdateLoop, kLateUpdateLoop, kLoopCount };

    void Register(Component& component);
    // Brings c's running flag and its places in the loop lists up to date.
    void MarkRunning(Component& c);
    // Calls fn on every running component of `loop`'s list, in creation order; only those
    // created before the walk began unless `growing`, in which case components created meanwhile
    // are reached too. A component that stops running meanwhile is skipped; one that starts is
    // reached if it comes later in creation order than the one being called.
    template <class F> void ForEachRunning(Loop loop, bool growing, F&& fn);
    void OnActiveChanged(Component& component);
    void Awaken(Component& component);
    // Awakens the waiting components from position `first` of the queue on, then drops them.
    void AwakenPending(size_t first);
    void StartPending();
    void RunFixedSteps();
    void SwitchScene(int buildIndex);
    void DestroyNow(GameObject& object);
    void TearDown(Component& component);
    void EndOfFrameDestroy();
    // Calls fn, logging anything it throws.
    template <class F> void Guarded(Component& c, const char* callback, F&& fn);
    // Guarded, when c's type overrides that callback.
    template <class F>
    void Dispatch(Component& c, Component::Callback which, const char* callback, F&& fn);

    EngineServices services_;
    // Before the objects, so localized components can still leave it while they are torn down.
    Localization localization_;
    bool localizationLoaded_ = false;
    PlayerSettings settings_;
    KeyBindings keyBindings_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_; // creation order; null once destroyed
    // Per loop, the components that run (live and started) and whose type overrides the loop's
    // callback, in creation order (by index_). The loops walk these alone, so the many inactive
    // components of a big scene (hidden obstacle blocks, closed popups) and the many that never
    // update (renderers, colliders, labels) cost nothing per frame, and a frame's walks cost the
    // components they call, not the scene. A component joins and leaves by a sorted insert and
    // an erase; each counts in the list's edits, so a walk knows to find its place again.
    struct LoopList {
        std::vector<Component*> items;
        uint64_t edits = 0;
    };
    std::array<LoopList, kLoopCount> loops_;
    size_t runningCount_ = 0;
    // Creation order within each build; entries of torn-down components are nulled, not erased,
    // as an outer awakening may be walking the queue.
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> pendingStart_; // in the order of enabling; started in creation order
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<EngineSystem*> systems_;
    std::vector<SceneEntry> scenes_;
    TimedCalls timedCalls_;
    RoutineScheduler routines_;
    PhysicsWorld physics_;
    double fixedAccumulator_ = 0;
    int activeScene_ = kNoScene;
    int pendingScene_ = kNoScene;
    int buildDepth_ = 0;
    bool quitRequested_ = false;
    bool quitSent_ = false;
    bool destroyedSome_ = false;
    uint64_t sceneChanges_ = 0;
    uint64_t uiMoves_ = 0;
};

} // namespace pawvane
