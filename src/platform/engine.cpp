/*
 * Drives the game frame by frame. Tick advances the clock, carries out a requested scene switch,
 * wakes and starts components, then runs fixed steps, updates, timed calls, routines, late
 * updates, rendering and destruction, with hooks for engine systems in between. Changes to a
 * component's state pass through Awaken, OnActiveChanged, StartPending and TearDown, which use
 * MarkRunning to keep the loop lists sorted by creation index. Destruction is split: teardown
 * sends the last callbacks and nulls list slots, while EndOfFrameDestroy frees memory and
 * renumbers, so indices hold still while callbacks run.
 */
#include "engine.h"

#include "guarded_call.h"
#include "log.h"
#include "prefetch.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace pawvane {

// [SECTION] construction -----------------------------------------------------------------------

Engine::Engine(EngineServices services, uint64_t seed) : random(seed), services_(services) {
    settings_.Attach(services_.prefs);
    keyBindings_.Attach(services_.prefs);
}

// Systems are not told: their owners may already be gone, and nothing is drawn any more.
Engine::~Engine() {
    // Goes by index because an OnDestroy may create objects and grow the list. Roots are enough,
    // as DestroyNow takes their children along.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (!o.dead_ && !o.transform().parent()) DestroyNow(o);
    }
    objects_.clear();
}

// Makes the call without testing for an override. It serves the loop lists, which were filtered
// when MarkRunning filled them, and timed calls, which are not overridable callbacks.
template <class F> void Engine::Guarded(Component& c, const char* callback, F&& fn) {
    RunGuarded(c.gameObject(), callback, std::forward<F>(fn));
}

template <class F>
void Engine::Dispatch(Component& c, Component::Callback which, const char* callback, F&& fn) {
    if (c.Overrides(which)) RunGuarded(c.gameObject(), callback, std::forward<F>(fn));
}

// Walks one loop list in creation order while the callbacks may change it. With `growing` false it
// stops at components registered after the walk began. A component that starts running during the
// walk is reached if its index lies after the current one; otherwise it waits for the next walk.
template <class F> void Engine::ForEachRunning(Loop loop, bool growing, F&& fn) {
    LoopList& list = loops_[loop];
    const std::vector<Component*>& items = list.items;
    const size_t limit = growing ? static_cast<size_t>(-1) : components_.size();
    size_t i = 0;
    while (i < items.size()) {
        Component* c = items[i];
        const size_t done = c->index_;
        // The list is sorted by index, so whatever follows is newer still.
        if (done >= limit) break;
        if (i + kPrefetchAhead < items.size()) Prefetch(items[i + kPrefetchAhead]);
        const uint64_t edits = list.edits;
        fn(*c);
        if (list.edits == edits) {
            ++i;
            continue;
        }
        // The call started or stopped components: go on after this one's place in creation
        // order, which holds whether it is still listed or not.
        i = static_cast<size_t>(
            std::upper_bound(items.begin(), items.end(), done,
                             [](size_t index, const Component* x) { return index < x->index_; }) -
            items.begin());
    }
}

// [SECTION] the frame ---------------------------------------------------------------------------

void Engine::Tick(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    for (EngineSystem* s : systems_)
        s->BeforeFrame(realSeconds);
    ++time.frameCount;
    time.unscaledDeltaTime = static_cast<float>(realSeconds);
    time.unscaledTime += realSeconds;
    // The cap applies before the time scale: with a maximum of 0.1 and a scale of 2, a 0.5 s hitch
    // advances game time by 0.2 s. The unscaled values keep the full 0.5.
    const double scaled =
        std::min(realSeconds, static_cast<double>(time.maximumDeltaTime)) * time.timeScale;
    time.deltaTime = static_cast<float>(scaled);
    time.time += scaled;

    if (pendingScene_ != kNoScene) {
        // Cleared before the switch, so a LoadScene made while the new scene is being built is
        // kept for the next frame.
        const int next = std::exchange(pendingScene_, kNoScene);
        SwitchScene(next);
    }
    FlushAwake();
    StartPending();

    fixedAccumulator_ += scaled;
    RunFixedSteps();

    input.BeginFrame();
    for (EngineSystem* s : systems_)
        s->BeforeUpdate();

    ForEachRunning(kUpdateLoop, false,
                   [this](Component& c) { Guarded(c, "Update", [&c] { c.Update(); }); });

    // Timed calls and then routines run between the two update loops, so LateUpdate sees what they
    // changed.
    timedCalls_.RunDue(time.time + kDueTolerance,
                       [this](Component& owner, std::function<void()>& call) {
                           Guarded(owner, "timed call", call);
                       });
    routines_.ResumeDue(time);

    ForEachRunning(kLateUpdateLoop, true,
                   [this](Component& c) { Guarded(c, "LateUpdate", [&c] { c.LateUpdate(); }); });
    for (EngineSystem* s : systems_)
        s->AfterLateUpdate();
    for (EngineSystem* s : systems_)
        s->Render();

    // Comes after Render, so an object whose destruction was requested during this frame's updates
    // is still there to be drawn.
    EndOfFrameDestroy();
    for (EngineSystem* s : systems_)
        s->AfterFrame();
}

void Engine::RunFixedSteps() {
    const double step = time.fixedDeltaTime;
    // A step of zero would divide by zero below, and time would not advance.
    if (step <= 0) return;
    const int maxSteps = static_cast<int>(std::ceil(time.maximumDeltaTime / step));
    const float frameDelta = time.deltaTime;
    int steps = 0;
    // The tolerance keeps a frame of exactly n steps (in decimal) from losing one to rounding.
    while (fixedAccumulator_ + 1e-9 >= step && steps < maxSteps) {
        // With a step of 0.02, an accumulator of 0.05 gives two steps and leaves 0.01 for the next
        // frame.
        fixedAccumulator_ -= step;
        ++steps;
        time.inFixedTimeStep = true;
        // Code that reads deltaTime inside a fixed step gets the step length. The frame's own
        // value is put back below, before Update needs it.
        time.deltaTime = time.fixedDeltaTime;
        time.fixedTime += step;
        ForEachRunning(kFixedUpdateLoop, true, [this](Component& c) {
            Guarded(c, "FixedUpdate", [&c] { c.FixedUpdate(); });
        });
        // Physics runs after the FixedUpdate calls, so it works on the positions they set.
        physics_.Step(*this);
        for (EngineSystem* s : systems_)
            s->AfterFixedStep();
        time.inFixedTimeStep = false;
        time.deltaTime = frameDelta;
    }
    // A hitch longer than the cap is dropped, not carried into the next frames.
    if (steps == maxSteps && fixedAccumulator_ >= step) fixedAccumulator_ = 0;
    // The tolerance can let a step through that is up to 1e-9 short, which leaves the accumulator
    // slightly negative.
    fixedAccumulator_ = std::max(0.0, fixedAccumulator_);
}

// [SECTION] component life ---------------------------------------------------------------------

void Engine::MarkRunning(Component& c) {
    // Call this after changing live_, started_ or tornDown_, which together decide whether a
    // component runs. When nothing changed, the lists and their edit counts stay as they are.
    const bool running = c.live_ && c.started_ && !c.tornDown_;
    if (running != c.running_) {
        c.running_ = running;
        if (running)
            ++runningCount_;
        else
            --runningCount_;
    }
    auto mark = [&](Loop loop, bool on) {
        const auto bit = static_cast<uint8_t>(1u << loop);
        if (on == ((c.inLoops_ & bit) != 0)) return;
        LoopList& list = loops_[loop];
        // Tells a ForEachRunning in progress that its position may have shifted.
        ++list.edits;
        // Creation order: most of those that join are the newest, and go last.
        const auto at =
            std::lower_bound(list.items.begin(), list.items.end(), c.index_,
                             [](const Component* x, size_t index) { return x->index_ < index; });
        if (on) {
            list.items.insert(at, &c);
            c.inLoops_ |= bit;
        } else {
            // The bit says the component is listed and its index is unique, so `at` points at the
            // component itself. This relies on the index staying the same relative to the others
            // while it is listed.
            list.items.erase(at);
            c.inLoops_ &= static_cast<uint8_t>(~bit);
        }
    };
    mark(kFixedUpdateLoop, running && c.Overrides(Component::kFixedUpdate));
    mark(kUpdateLoop, running && c.Overrides(Component::kUpdate));
    mark(kLateUpdateLoop, running && c.Overrides(Component::kLateUpdate));
}

// Gives a new component its place in creation order. It is awakened at once if its object is
// active and no build is under way; during a build it waits in pendingAwake_, and on an inactive
// object it waits for OnActiveChanged.
void Engine::Register(Component& c) {
    ++sceneChanges_;
    c.index_ = components_.size();
    components_.push_back(&c);
    // Room for every component in each loop list, taken as the scene grows (doubling with it):
    // a component that starts or stops running later never makes a frame allocate.
    for (LoopList& list : loops_)
        if (list.items.capacity() < components_.capacity())
            list.items.reserve(components_.capacity());
    if (!c.gameObject().activeInHierarchy()) return; // awoken when first activated
    if (buildDepth_ > 0)
        pendingAwake_.push_back(&c);
    else
        Awaken(c);
}

void Engine::Awaken(Component& c) {
    if (c.awoken_ || c.tornDown_) return;
    // Set before the call, so that an Awake which changes its own object's activity cannot bring
    // about a second Awake.
    c.awoken_ = true;
    Dispatch(c, Component::kAwake, "Awake", [&c] { c.Awake(); });
    // Reads the state afresh: a component that Awake disabled gets no OnEnable.
    OnActiveChanged(c);
}

// Brings live_ into line with the enabled flag and the object's activity, sending OnEnable or
// OnDisable on a change. A repeated call with the same state sends neither. On first activation it
// hands over to Awaken, which calls back here once Awake is done.
void Engine::OnActiveChanged(Component& c) {
    if (c.tornDown_) return;
    ++sceneChanges_;
    const bool active = c.gameObject().activeInHierarchy();
    if (!c.awoken_) {
        if (!active) return;
        if (buildDepth_ > 0)
            pendingAwake_.push_back(&c);
        else
            Awaken(c);
        return;
    }
    const bool live = c.enabled_ && active;
    if (live && !c.live_) {
        // The state is updated before the callback, so an OnEnable that disables its own component
        // is followed by a matching OnDisable.
        c.live_ = true;
        MarkRunning(c);
        // Switching off and on before the first Start can queue a component twice; StartPending
        // passes over the second entry because started_ is set by then.
        if (!c.started_) pendingStart_.push_back(&c);
        Dispatch(c, Component::kOnEnable, "OnEnable", [&c] { c.OnEnable(); });
    } else if (!live && c.live_) {
        c.live_ = false;
        MarkRunning(c);
        Dispatch(c, Component::kOnDisable, "OnDisable", [&c] { c.OnDisable(); });
    }
    // Routines belong to active objects; disabling the component alone keeps them.
    if (!active) routines_.StopAll(c);
}

void Engine::AwakenPending(size_t first) {
    // By index: an Awake may make a copy of a template, whose build queues and awakens its own
    // components behind these and takes them off again before the Awake returns.
    for (size_t i = first; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        // A null entry was torn down while it waited. One whose object is inactive leaves the
        // queue unawakened, and OnActiveChanged picks it up on activation.
        if (c && c->gameObject().activeInHierarchy()) Awaken(*c);
    }
    // Entries before `first` belong to an enclosing build and stay queued.
    if (pendingAwake_.size() > first) pendingAwake_.resize(first);
}

void Engine::StartPending() {
    // Components created by a Start get theirs next frame.
    const size_t count = pendingStart_.size();
    // A copy made in an Awake is enabled before the component that made it: the queue is in the
    // order of enabling, Start goes in the order of creation (torn-down entries last).
    std::sort(pendingStart_.begin(), pendingStart_.begin() + static_cast<std::ptrdiff_t>(count),
              [](const Component* a, const Component* b) {
                  // True just when `a` is real and `b` is null, so nulls sort last and two nulls
                  // count as equal, as std::sort requires.
                  if (!a || !b) return a && !b;
                  return a->index_ < b->index_;
              });
    for (size_t i = 0; i < count; ++i) {
        Component* c = pendingStart_[i];
        if (!c || c->started_ || !c->live_) continue; // re-queued by its next OnEnable
        // Set before the call, so a component whose Start throws still counts as started and goes
        // on to receive its updates.
        c->started_ = true;
        MarkRunning(*c);
        Dispatch(*c, Component::kStart, "Start", [c] { c->Start(); });
    }
    // Removes the entries handled here; those added by the Start calls stay for the next frame.
    pendingStart_.erase(pendingStart_.begin(),
                        pendingStart_.begin() + static_cast<std::ptrdiff_t>(count));
}

// [SECTION] objects ----------------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    // Counts ancestors to choose the pool lane: 0 for a root, 1 for its child. Deeper objects
    // share the last lane, kLanes - 1.
    int depth = 0;
    for (const Transform* t = parent; t && depth < object_pool::kLanes - 1; t = t->parent())
        ++depth;
    objects_.push_back(object_pool::Make<GameObject>(depth, *this, std::move(name)));
    GameObject& o = *objects_.back();
    o.poolLane_ = static_cast<uint8_t>(depth);
    if (parent) o.transform().SetParent(parent);
    return o;
}

void Engine::Destroy(GameObject& object) {
    // Destruction is just queued here. The flag is also set by DestroyNow, so an object already
    // going down with its parent is not queued again.
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    destroyObjects_.push_back(&object);
}

void Engine::Destroy(Component& component) {
    // One entry per component matters: EndOfFrameDestroy frees it, and a second entry would then
    // dangle.
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    destroyComponents_.push_back(&component);
}

// Marks the root, because SwitchScene looks at roots when choosing what to destroy. The whole tree
// therefore survives, not just this object.
void Engine::DontDestroyOnLoad(GameObject& object) {
    Transform* root = &object.transform();
    while (root->parent())
        root = root->parent();
    root->gameObject().persistent_ = true;
}

// Searches in creation order and returns the first active match, or null. Inactive objects are not
// found.
GameObject* Engine::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->dead_ && o->activeInHierarchy() && o->name == name) return o.get();
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (!o->dead_ && o->activeInHierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

// Sends a component's last callbacks and removes it from the engine's lists without freeing it.
// OnDisable goes out if it was live, OnDestroy if it was ever awoken; a component whose object was
// never active gets neither.
void Engine::TearDown(Component& c) {
    if (c.tornDown_) return;
    ++sceneChanges_;
    if (c.live_) {
        c.live_ = false;
        MarkRunning(c);
        Dispatch(c, Component::kOnDisable, "OnDisable", [&c] { c.OnDisable(); });
    }
    if (c.awoken_) Dispatch(c, Component::kOnDestroy, "OnDestroy", [&c] { c.OnDestroy(); });
    c.tornDown_ = true;
    // Done after OnDestroy, so timed calls and routines begun there are dropped as well.
    timedCalls_.CancelAll(c);
    routines_.StopAll(c);
    for (auto& clear : c.instanceClearers_)
        clear();
    // If OnDisable or OnDestroy made the component live again, tornDown_ now takes it off the loop
    // lists.
    MarkRunning(c);
    // The slot is nulled, not erased, so other components keep their indices until
    // EndOfFrameDestroy closes the gaps.
    components_[c.index_] = nullptr;
    // Nulling keeps the queue's length and positions steady for an AwakenPending that may be
    // walking it.
    std::replace(pendingAwake_.begin(), pendingAwake_.end(), &c, static_cast<Component*>(nullptr));
    std::replace(pendingStart_.begin(), pendingStart_.end(), &c, static_cast<Component*>(nullptr));
    destroyedSome_ = true;
}

void Engine::DestroyNow(GameObject& root) {
    if (root.dead_) return;
    // Whole subtree, parents before children.
    std::vector<GameObject*> subtree{&root};
    // The list grows while it is scanned: for A with children B and C, and D under B, it becomes
    // A, B, C, D.
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform().children())
            subtree.push_back(&child->gameObject());
    for (GameObject* o : subtree) {
        o->destroyRequested_ = true;
        // By index, since a callback may add a component to this object.
        for (size_t i = 0; i < o->components_.size(); ++i)
            TearDown(*o->components_[i]);
    }
    // Without this, a parent outside the subtree would keep a child that is about to be freed.
    root.transform().DetachFromParent();
    for (GameObject* o : subtree) {
        o->dead_ = true;
        // Requests still queued for these objects are dropped, because the objects are freed at
        // the end of EndOfFrameDestroy and the entries would dangle.
        std::erase_if(destroyComponents_, [o](Component* c) { return &c->gameObject() == o; });
        std::erase(destroyObjects_, o);
    }
    destroyedSome_ = true;
}

void Engine::EndOfFrameDestroy() {
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        while (!destroyComponents_.empty()) {
            Component* c = destroyComponents_.back();
            // Taken off before TearDown, whose callbacks may append further requests.
            destroyComponents_.pop_back();
            TearDown(*c);
            auto& owned = c->gameObject().components_;
            std::erase_if(owned, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        if (!destroyObjects_.empty()) {
            GameObject* o = destroyObjects_.back();
            destroyObjects_.pop_back();
            DestroyNow(*o);
        }
    }
    if (!destroyedSome_) return;
    destroyedSome_ = false;
    // The dead objects are freed here, after their callbacks have run. Order is kept, which Find
    // relies on.
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->dead_; });
    std::erase(components_, nullptr);
    // Renumbering keeps the order, so the loop lists stay sorted (torn-down ones have left them).
    for (size_t i = 0; i < components_.size(); ++i)
        components_[i]->index_ = i;
    std::erase(pendingStart_, nullptr);
}

// [SECTION] scenes -----------------------------------------------------------------------------

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    // Registering an index again replaces its name and builder instead of adding a second entry.
    for (SceneEntry& s : scenes_) {
        if (s.buildIndex == buildIndex) {
            s.name = std::move(name);
            s.builder = std::move(builder);
            return;
        }
    }
    scenes_.push_back({buildIndex, std::move(name), std::move(builder)});
}

// Records the request for Tick to carry out near the start of a frame. A later request replaces an
// earlier one, and an unknown index is logged and leaves things unchanged.
void Engine::LoadScene(int buildIndex) {
    const bool known = std::any_of(scenes_.begin(), scenes_.end(),
                                   [&](const SceneEntry& s) { return s.buildIndex == buildIndex; });
    if (!known) {
        PV_LOG_ERROR("scene %d is not registered", buildIndex);
        return;
    }
    pendingScene_ = buildIndex;
}

const std::string& Engine::activeSceneName() const {
    static const std::string none;
    for (const SceneEntry& s : scenes_)
        if (s.buildIndex == activeScene_) return s.name;
    return none;
}

void Engine::SwitchScene(int buildIndex) {
    for (EngineSystem* s : systems_)
        s->BeforeSceneUnload();
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (!o.dead_ && !o.persistent_ && !o.transform().parent()) DestroyNow(o);
    }
    // Frees the old scene before the new one is built, and handles destruction requested by the
    // OnDestroy calls above.
    EndOfFrameDestroy();
    activeScene_ = buildIndex;
    auto it = std::find_if(scenes_.begin(), scenes_.end(),
                           [&](const SceneEntry& s) { return s.buildIndex == buildIndex; });
    if (it == scenes_.end() || !it->builder) return;
    SceneBuilder builder = it->builder; // the builder may register scenes
    try {
        Build([&] { builder(*this); });
    } catch (const std::exception& e) {
        PV_LOG_ERROR("building scene %d threw: %s", buildIndex, e.what());
    }
}

void Engine::SendTrigger(GameObject& target, Collider& other, bool enter) {
    auto& list = target.components_;
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        // Checked at each turn, because an earlier component's callback may have disabled this
        // one.
        if (!c->live_) continue;
        if (enter)
            Dispatch(*c, Component::kOnTriggerEnter, "OnTriggerEnter",
                     [c, &other] { c->OnTriggerEnter(other); });
        else
            Dispatch(*c, Component::kOnTriggerExit, "OnTriggerExit",
                     [c, &other] { c->OnTriggerExit(other); });
    }
}

// [SECTION] application and services -----------------------------------------------------------

void Engine::SendApplicationPause(bool paused) {
    for (EngineSystem* s : systems_)
        s->OnApplicationPause(paused);
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->live_)
            Dispatch(*c, Component::kOnApplicationPause, "OnApplicationPause",
                     [c, paused] { c->OnApplicationPause(paused); });
    }
}

void Engine::Quit() {
    quitRequested_ = true;
    // Marked as sent before the loop, so a Quit made from within OnApplicationQuit does not send
    // it again.
    if (std::exchange(quitSent_, true)) return;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        // Tests awoken_, not live_: a disabled component is told about quitting too, unlike a
        // pause.
        if (c && c->awoken_)
            Dispatch(*c, Component::kOnApplicationQuit, "OnApplicationQuit",
                     [c] { c->OnApplicationQuit(); });
    }
}

// Hooks run in the order systems were added, and adding one twice has no effect. The engine keeps
// a bare pointer, so a system must be removed before it is destroyed.
void Engine::AddSystem(EngineSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end())
        systems_.push_back(&system);
}

void Engine::RemoveSystem(EngineSystem& system) {
    std::erase(systems_, &system);
}

namespace {
// A service may be left out of EngineServices; asking for it then throws at the point of use.
template <class T> T& Require(T* service, const char* what) {
    if (!service) throw std::logic_error(std::string("engine has no ") + what);
    return *service;
}
} // namespace

Resources& Engine::resources() const {
    return Require(services_.resources, "resources");
}
PreferenceStore& Engine::prefs() const {
    return Require(services_.prefs, "preference store");
}
UnbiasedClock& Engine::clock() const {
    return Require(services_.clock, "unbiased clock");
}
Device& Engine::device() const {
    return Require(services_.device, "device");
}
BackendClient& Engine::backend() const {
    return Require(services_.backend, "backend client");
}
GamesService& Engine::games() const {
    return Require(services_.games, "games service");
}

Localization& Engine::localization() {
    if (!localizationLoaded_) {
        // Set before loading, so the warning about absent resources appears once and not at each
        // lookup.
        localizationLoaded_ = true;
        if (services_.resources)
            localization_.Load(*services_.resources);
        else
            PV_LOG_WARN("localization: the engine has no resources; every key reads as itself");
    }
    return localization_;
}

} // namespace pawvane
