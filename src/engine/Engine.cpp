/*
 * Runs the game world: it owns the objects, scenes, delayed operations and routines, and Frame
 * moves them on in a fixed order. Behaviours register on attach, wake at once or at the end of a
 * batch, get Start in RunStarts, and from then on sit in a sorted list for each hook in their
 * hooks_ mask. Destroys and in-frame scene loads are queued and carried out late in the frame,
 * after the hooks that asked for them. Lists that may change during a pass are marked or given
 * holes and tidied afterwards.
 */
#include "engine/Engine.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneChanges.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

// The demangler returns memory from malloc, hence free and not delete; free accepts null. If
// demangling fails, the raw type name is used.
std::string TypeName(const std::type_info& info) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && demangled) ? demangled : info.name();
    std::free(demangled);
    return out;
}

// Engines nest: each remembers the one that was current before it and the destructor puts that one
// back, so the newest engine must be destroyed first.
Engine::Engine(EngineOptions options)
    : options_(options),
      previous_(g_current),
      activeScene_(std::make_unique<Scene>("")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    BehavioursChanged();  // a new engine never matches a cache made for another
    physics_ = std::make_unique<PhysicsWorld>();
    g_current = this;
}

Engine::~Engine() {
    // Everything gets its OnDisable and OnDestroy, as on a quit.
    for (Scene* s : loadedScenes()) {
        // A copy, since destroying a root takes it out of the scene while this loop runs.
        auto roots = s->roots_;
        for (GameObject* go : roots) DestroyNow(go);
    }
    SweepRoutines();
    for (auto& r : routines_) r.handle.destroy();
    routines_.clear();
    // Put back last, so that the OnDisable and OnDestroy hooks above still reach this engine
    // through Current().
    g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) {
        Log::Error("Engine, no engine is running");
        std::abort();
    }
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

std::vector<Scene*> Engine::loadedScenes() { return {activeScene_.get(), persistent_.get()}; }

void Engine::LogException(const Behaviour* b, const char* hook, const char* what) {
    std::string who = b ? TypeName(typeid(*b)) : std::string("?");
    std::string obj = (b && b->gameObject()) ? b->gameObject()->name() : std::string("?");
    Log::Error("Exception in " + who + "." + hook + " on '" + obj + "': " + what);
}

// ---- objects and behaviours ----

GameObject* Engine::NewObject(std::string name, Transform* parent) {
    Scene* scene = parent ? parent->gameObject()->scene() : activeScene_.get();
    std::unique_ptr<GameObject> go(new GameObject(std::move(name), scene));
    GameObject* raw = go.get();
    raw->engineIndex_ = objects_.size();
    objects_.push_back(std::move(go));
    if (parent) {
        raw->transform_.SetParent(parent, false);
    } else {
        raw->AddToSceneRoots();
    }
    return raw;
}

// The counter is shared by all engines in the process, so no two changes get the same number. If
// one engine takes 7, the next change in another takes 8, and a cache stamped 7 cannot match it.
void Engine::BehavioursChanged() {
    static std::atomic<uint64_t> generations{0};
    behaviourGeneration_ = ++generations;
}

// order_ is permanent and sorts the walks, while updateIndex_ is the current slot in behaviours_
// and moves when the list is compacted. On an inactive object nothing wakes here; that waits for
// its activation.
void Engine::ComponentAttached(Behaviour* b) {
    BehavioursChanged();
    b->order_ = nextOrder_++;
    b->updateIndex_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(b);
    if (b->gameObject()->activeInHierarchy()) ActivationChanged(b, true);
}

void Engine::ActivationChanged(Behaviour* b, bool nowActive) {
    if (nowActive) {
        if (batchDepth_ > 0) {
            // Inside a batch only the wish is noted; whether the object is still active is checked
            // again at the flush.
            pendingAwake_.push_back(b);
            return;
        }
        AwakeAndEnable(b);
    } else if (b->enabledCalled_) {
        // Cleared before the hook runs, so switching off again from inside OnDisable does not call
        // it twice. Routines are stopped first as well, so none outlives the disable.
        b->enabledCalled_ = false;
        TrackWalks(b);
        StopRoutines(b);
        SafeCall(b, "OnDisable", [b] { b->OnDisable(); });
    }
}

// Awake needs only an active object; OnEnable also needs the behaviour's own flag. A disabled
// behaviour on an active object therefore gets Awake now and OnEnable when it is switched on. Each
// flag is set before its hook, so a hook that leads back here does not run twice.
void Engine::AwakeAndEnable(Behaviour* b) {
    if (!b->gameObject()->activeInHierarchy()) return;
    if (!b->awoken_) {
        b->awoken_ = true;
        SafeCall(b, "Awake", [b] { b->Awake(); });
    }
    // Awake may have switched things off again.
    if (b->enabled_ && b->gameObject()->activeInHierarchy() && !b->enabledCalled_) {
        b->enabledCalled_ = true;
        TrackWalks(b);
        SafeCall(b, "OnEnable", [b] { b->OnEnable(); });
        // Start is given once in a lifetime, so a behaviour that is enabled again is not queued
        // after it has started.
        if (!b->started_) pendingStart_.push_back(b);
    }
}

void Engine::EndBatch() {
    // Batches nest; only the outermost end wakes the objects.
    if (--batchDepth_ > 0) return;
    FlushPendingAwake();
}

void Engine::FlushPendingAwake() {
    // First every Awake, then every OnEnable: objects see each other fully created.
    std::vector<WeakRef<Behaviour>> pending;
    // Taking the list out first leaves pendingAwake_ free for a batch opened by one of these
    // hooks. The weak references pass over behaviours that were destroyed in the meantime.
    pending.swap(pendingAwake_);
    for (auto& ref : pending) {
        Behaviour* b = ref.get();
        if (b && !b->awoken_ && b->gameObject()->activeInHierarchy()) {
            b->awoken_ = true;
            SafeCall(b, "Awake", [b] { b->Awake(); });
        }
    }
    // AwakeAndEnable repeats the Awake test, which catches behaviours whose object became active
    // only during the first pass.
    for (auto& ref : pending)
        if (Behaviour* b = ref.get()) AwakeAndEnable(b);
}

// Walks by index up to the count at the start: the callback may attach behaviours, which can move
// the vector's storage, and those are not visited this time. Null slots belong to destroyed
// behaviours.
void Engine::ForEachBehaviour(const std::function<void(Behaviour*)>& fn) {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]) fn(b);
}

// The flag keeps an object from being queued twice. The object itself lives on until
// ProcessDestroys.
void Engine::RequestDestroy(GameObject* go) {
    if (go->destroyPending_) return;
    go->destroyPending_ = true;
    SceneChanges::ActivationChanged();
    destroyQueue_.push_back(go);
}

void Engine::RequestDestroy(Behaviour* b) {
    if (std::find(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), b) == componentDestroyQueue_.end())
        componentDestroyQueue_.push_back(b);
}

void Engine::ProcessDestroys() {
    // Destroying may ask for more destroys (OnDestroy hooks): loop until quiet.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // The queue is taken out whole, so requests made by the hooks go into a fresh queue and
        // are handled in the next round of the loop.
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Behaviour* b : comps) {
            GameObject* go = b->gameObject();
            if (go->destroyPending_) continue;  // goes with its object
            ActivationChanged(b, false);
            if (b->awoken_) SafeCall(b, "OnDestroy", [b] { b->OnDestroy(); });
            CancelInvokes(b, {}, true);
            StopRoutines(b);
            LeaveWalks(b);
            BehavioursChanged();
            // The slot is emptied, not erased, because updateIndex_ of the later behaviours must
            // stay right until CompactBehaviours renumbers them.
            behaviours_[static_cast<size_t>(b->updateIndex_)] = nullptr;
            behavioursHaveHoles_ = true;
            auto& cs = go->components_;
            cs.erase(std::remove_if(cs.begin(), cs.end(), [b](const auto& p) { return p.get() == b; }), cs.end());
            SceneChanges::HierarchyChanged();
        }
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (GameObject* go : objs) {
            // A child whose parent is destroyed in the same batch goes with the parent.
            bool ancestorPending = false;
            for (Transform* p = go->transform()->parent(); p; p = p->parent())
                if (p->gameObject()->destroyPending_) ancestorPending = true;
            if (!ancestorPending) DestroyNow(go);
        }
    }
}

// Works in separate passes over the subtree: disable, OnDestroy, cut every tie with the engine,
// then free. In this way each OnDestroy can still reach the other objects of the tree. It acts at
// once, unlike RequestDestroy.
void Engine::DestroyNow(GameObject* go) {
    go->destroyPending_ = true;
    SceneChanges::ActivationChanged();
    // Deactivate (OnDisable down the tree), then OnDestroy children first, then free.
    if (go->activeInHierarchy_) {
        go->activeSelf_ = false;
        go->RefreshActivation(true);
    }
    std::vector<GameObject*> order;
    // Children are added before their parent: for A with children B and C the order is B, C, A.
    std::function<void(GameObject*)> collect = [&](GameObject* g) {
        for (Transform* c : g->transform_.children()) collect(c->gameObject());
        order.push_back(g);
    };
    collect(go);
    for (GameObject* g : order)
        for (auto& c : g->components_) {
            Behaviour* b = c.get();
            // A behaviour that never had Awake gets no OnDestroy.
            if (b->awoken_) SafeCall(b, "OnDestroy", [b] { b->OnDestroy(); });
        }
    // Detach the subtree root; children go with it.
    go->transform_.DetachFromParent();
    for (GameObject* g : order) {
        for (auto& c : g->components_) {
            Behaviour* b = c.get();
            CancelInvokes(b, {}, true);
            StopRoutines(b);
            LeaveWalks(b);
            BehavioursChanged();
            behaviours_[static_cast<size_t>(b->updateIndex_)] = nullptr;
            behavioursHaveHoles_ = true;
        }
    }
    SweepRoutines();  // routine frames may refer to the behaviours: free them first
    for (GameObject* g : order) {
        const size_t idx = g->engineIndex_;
        std::unique_ptr<GameObject> owned = std::move(objects_[idx]);
        // Removal in constant time: the last object moves into the gap and takes over its index.
        // With objects 0, 1 and 2, removing 0 puts the old 2 at index 0. Without the index update,
        // a later destroy would take out the wrong object.
        if (idx + 1 != objects_.size()) {
            objects_[idx] = std::move(objects_.back());
            objects_[idx]->engineIndex_ = idx;
        }
        objects_.pop_back();
        // Children's transforms point at each other: clear them before freeing.
        owned->transform_.children_.clear();
        owned->transform_.parent_ = nullptr;
        for (auto& c : owned->components_) c->MarkDead();
        owned->MarkDead();
    }
}

// Closes the gaps while keeping the order, and gives each survivor its new slot: [a, null, c]
// becomes [a, c], and c's updateIndex_ goes from 2 to 1.
void Engine::CompactBehaviours() {
    if (!behavioursHaveHoles_) return;
    size_t w = 0;
    for (size_t r = 0; r < behaviours_.size(); ++r) {
        if (Behaviour* b = behaviours_[r]) {
            b->updateIndex_ = static_cast<int>(w);
            behaviours_[w++] = b;
        }
    }
    behaviours_.resize(w);
    behavioursHaveHoles_ = false;
}

// ---- frame ----

size_t Engine::walkedBehaviours() const {
    // Counts list entries, so a behaviour walked for two hooks counts twice; holes are left out.
    size_t n = 0;
    for (const auto& list : walk_) n += static_cast<size_t>(std::count_if(list.begin(), list.end(), [](Behaviour* b) { return b; }));
    return n;
}

// Call this after any change to started_ or enabledCalled_: both must be true to be walked. Bit h
// of hooks_ selects the list, so a mask of 5 means hooks 0 and 2 only.
void Engine::TrackWalks(Behaviour* b) {
    const bool walked = b->started_ && b->enabledCalled_;
    for (int h = 0; h < kWalkedHooks; ++h)
        if (b->hooks_ & (1 << h)) walked ? JoinWalk(h, b) : LeaveWalk(h, b);
}

void Engine::LeaveWalks(Behaviour* b) {
    for (int h = 0; h < kWalkedHooks; ++h) LeaveWalk(h, b);
}

// walkState_ makes repeated joins harmless. During a walk the list must not grow or shift, so the
// behaviour is parked as joining (2) and SettleWalks inserts it afterwards.
void Engine::JoinWalk(int h, Behaviour* b) {
    uint8_t& state = b->walkState_[h];
    if (state != 0) return;
    if (walking_ > 0) {
        state = 2;
        walkJoining_[h].push_back(b);
        return;
    }
    auto& list = walk_[h];
    // A list holds at most every live behaviour: growing to that at once, rather than doubling
    // each time more objects wake than ever before, keeps later joins (pooled objects coming
    // back while racing) from allocating.
    if (list.size() == list.capacity()) list.reserve(std::max(list.size() * 2, behaviours_.size()));
    // Inserts by creation order, so a behaviour that was disabled and enabled again returns to its
    // old place instead of the end.
    list.insert(std::lower_bound(list.begin(), list.end(), b, [](const Behaviour* x, const Behaviour* y) { return x->order_ < y->order_; }), b);
    state = 1;
}

void Engine::LeaveWalk(int h, Behaviour* b) {
    uint8_t& state = b->walkState_[h];
    if (state == 2) state = 0;  // its joining entry is passed over
    if (state != 1) return;
    state = 0;
    auto& list = walk_[h];
    const auto it = std::find(list.begin(), list.end(), b);
    if (it == list.end()) return;
    // Erasing during a walk would shift the next behaviours and make the loop skip one, so a hole
    // is left for SettleWalks.
    if (walking_ > 0) {
        *it = nullptr;
        walkHoles_[h] = true;
    } else {
        list.erase(it);
    }
}

// walking_ is a count, so walks may nest and the lists are settled only when the outermost ends.
// Until then they keep their size, which keeps the reference and n valid. The active test is
// repeated for each entry because an earlier hook may have switched it off.
void Engine::Walk(int h, const char* name, void (Behaviour::*fn)()) {
    ++walking_;
    const std::vector<Behaviour*>& list = walk_[h];
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (b && b->started_ && b->isActiveAndEnabled()) SafeCall(b, name, [b, fn] { (b->*fn)(); });
    }
    --walking_;
    SettleWalks();
}

void Engine::SettleWalks() {
    if (walking_ > 0) return;
    for (int h = 0; h < kWalkedHooks; ++h) {
        if (walkHoles_[h]) {
            std::erase(walk_[h], nullptr);
            walkHoles_[h] = false;
        }
        std::vector<WeakRef<Behaviour>> joining;
        joining.swap(walkJoining_[h]);
        for (const auto& ref : joining) {
            Behaviour* b = ref.get();
            // A behaviour that left and joined again in one walk has two entries here. The first
            // sets its state to 1, so the second is passed over.
            if (!b || b->walkState_[h] != 2) continue;
            // Back to 0 first, since JoinWalk ignores any other state.
            b->walkState_[h] = 0;
            JoinWalk(h, b);
        }
    }
}

Subscription Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    const uint64_t id = ++hooks_->lastId;
    hooks_->hooks.push_back({id, phase, std::make_shared<const std::function<void()>>(std::move(hook))});
    return Subscription(hooks_, id);
}

// Hooks added by a running hook wait for the next run of their phase. The shared pointer is copied
// because adding a hook may move the vector, and the copy keeps the function alive while it runs.
// Entries with id 0 are skipped, then erased after the loop so that indices hold.
void Engine::RunPhaseHooks(FramePhase phase) {
    std::vector<Hook>& hooks = hooks_->hooks;
    const size_t n = hooks.size();
    for (size_t i = 0; i < n; ++i) {
        if (hooks[i].id == 0 || hooks[i].phase != phase) continue;
        const std::shared_ptr<const std::function<void()>> fn = hooks[i].fn;
        try {
            if (*fn) (*fn)();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a frame hook: ") + e.what());
        }
    }
    std::erase_if(hooks, [](const Hook& h) { return h.id == 0; });
}

void Engine::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    ForEachBehaviour([paused](Behaviour* b) {
        if (b->isActiveAndEnabled()) SafeCall(b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
    });
}

// The order here is what behaviours rely on: physics steps, Start, Update, delayed operations,
// routines, LateUpdate, then loads and destroys.
void Engine::Frame(float unscaledDt) {
    inFrame_ = true;
    // When paused, the frame still runs and counts, but with no time passing. A negative step is
    // treated the same way.
    if (paused_ || unscaledDt < 0) unscaledDt = 0;
    TimeState& t = time_;
    ++t.frameCount;
    t.unscaledDeltaTime = unscaledDt;
    t.unscaledTime += unscaledDt;
    // The cap comes before the scale and touches game time only; unscaledTime takes the full step.
    // With a cap of 0.1 and a scale of 2, a frame of 0.5 s gives 0.2 s of game time.
    t.deltaTime = std::min(unscaledDt, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;

    RunPhaseHooks(FramePhase::BeforeUpdate);

    // Physics steps for the game time that passed; the cap above bounds the catch-up.
    fixedAccumulator_ += t.deltaTime;
    const float frameDelta = t.deltaTime;
    // What is left over carries to the next frame: with steps of 0.02, a frame of 0.05 runs two
    // and keeps 0.01. The small tolerance lets a step run when rounding leaves the sum just short.
    // The first test prevents an endless loop on a zero step.
    while (t.fixedDeltaTime > 0 && fixedAccumulator_ + 1e-7 >= t.fixedDeltaTime) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        t.inFixedStep = true;
        // Code run inside a step reads the step length as deltaTime; the frame's own value is put
        // back after each step.
        t.deltaTime = t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        ++t.fixedStepCount;
        Walk(kWalkFixedUpdate, "FixedUpdate", &Behaviour::FixedUpdate);
        physics_->Step();
        RunRoutines(true);
        t.inFixedStep = false;
        t.deltaTime = frameDelta;
    }

    RunStarts();
    Walk(kWalkUpdate, "Update", &Behaviour::Update);
    RunInvokes();
    RunRoutines(false);
    RunPhaseHooks(FramePhase::AfterUpdate);
    Walk(kWalkLateUpdate, "LateUpdate", &Behaviour::LateUpdate);
    RunPhaseHooks(FramePhase::AfterLateUpdate);
    ProcessSceneLoads();
    // After the scene load, so destroys asked for while the new scene is built are also done this
    // frame. Compacting follows, when the holes have been made.
    ProcessDestroys();
    SweepRoutines();
    CompactBehaviours();
    RunPhaseHooks(FramePhase::EndOfFrame);
    input_.EndFrame();
    inFrame_ = false;
}

void Engine::RunStarts() {
    // Starts may create objects whose Start runs in the same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i].get();
        if (!b || b->started_) continue;
        // Dropping it is enough: AwakeAndEnable queues it again at its next OnEnable, as started_
        // is still false.
        if (!b->isActiveAndEnabled()) continue;  // started when it is next enabled
        b->started_ = true;
        // Joins the walks before Start, so Update follows in this same frame.
        TrackWalks(b);
        SafeCall(b, "Start", [b] { b->Start(); });
    }
    pendingStart_.clear();
}

// ---- delayed operations ----

void Engine::ScheduleInvoke(Behaviour* owner, std::string_view name, float delay, float repeat) {
    // The due time is in game time, so it stands still while paused or at time scale 0. A negative
    // delay counts as 0. The owner is stored twice: one entry tells whether it is still alive, the
    // other is the key for cancelling.
    invokes_.push_back({time_.time + std::max(0.0f, delay), owner, owner, InvokeName(name), repeat, false});
}

void Engine::CancelInvokes(const Behaviour* owner, std::string_view name, bool all) {
    // Only marks the entries, since this may be called from an operation that RunInvokes is
    // running; that loop erases them at its end.
    for (auto& inv : invokes_)
        if (inv.ownerKey == owner && (all || inv.name.view() == name)) inv.cancelled = true;
}

bool Engine::IsInvoking(const Behaviour* owner, std::string_view name) const {
    for (const auto& inv : invokes_)
        if (!inv.cancelled && inv.ownerKey == owner && inv.name.view() == name) return true;
    return false;
}

void Engine::RunInvokes() {
    // Operations scheduled by these operations wait for the next frame, even with no delay.
    const size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled) continue;
        Behaviour* owner = invokes_[i].owner.get();
        if (!owner) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (time_.time < invokes_[i].due) continue;
        const InvokeName held = invokes_[i].name;  // the vector may grow while the operation runs
        const std::string_view name = held.view();
        if (invokes_[i].repeat > 0) {
            // Counts from the due time, not from now, so the rhythm does not drift. Each entry
            // runs at most once a frame: due at 1.0 with repeat 0.1 and the time at 1.25, it runs
            // once and is due at 1.1, then catches up over the next frames.
            invokes_[i].due += invokes_[i].repeat;
        } else {
            invokes_[i].cancelled = true;
        }
        bool found = true;
        SafeCall(owner, held.c_str(), [&] { found = owner->RunOperation(name); });
        if (!found)
            Log::Error("Trying to Invoke method: " + TypeName(typeid(*owner)) + "." + std::string(name) +
                       " couldn't be called.");
    }
    std::erase_if(invokes_, [](const Invocation& inv) { return inv.cancelled; });
}

// ---- routines ----

RoutineHandle Engine::StartRoutine(Behaviour* owner, Routine routine) {
    // From here on the engine owns the coroutine frame and must destroy it, as the refusal below
    // does itself.
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!owner->isActiveAndEnabled()) {
        Log::Error("Coroutine couldn't be started because the game object '" + owner->name() + "' is inactive!");
        h.destroy();
        return {};
    }
    h.promise().owner = owner;
    std::shared_ptr<RoutineState> state = h.promise().state;
    // Listed before it is resumed, because a child awaited in the first stretch finds the owner
    // through this entry.
    routines_.push_back({h, owner, state});
    ResumeRoutine(routines_.size() - 1);
    return RoutineHandle(state);
}

void Engine::AdoptChildRoutine(Routine::Handle child, std::shared_ptr<RoutineState>& parentState) {
    // The parent's owner: found through the list entry that holds the parent's state.
    const Behaviour* owner = nullptr;
    for (auto& r : routines_)
        if (r.state == parentState) owner = r.owner;
    // The child takes its parent's owner, so StopRoutines on that behaviour stops both.
    child.promise().owner = const_cast<Behaviour*>(owner);
    parentState->child = child.promise().state;
    routines_.push_back({child, owner, child.promise().state});
    ResumeRoutine(routines_.size() - 1);
}

bool Routine::ChildAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> parent) {
    parent.promise().wait = RoutineWait::Child;
    std::shared_ptr<RoutineState> childState = child.promise().state;
    Engine::Current().AdoptChildRoutine(child, parent.promise().state);
    // Returning false resumes the parent without suspending it.
    return !childState->done;  // a child that ended at once lets the parent go on at once
}

void Engine::ResumeRoutine(size_t index) {
    // Handle and state are copied out, since the routine may start others while it runs and so
    // move the vector.
    Routine::Handle h = routines_[index].handle;
    std::shared_ptr<RoutineState> state = routines_[index].state;
    // Reset first; the next wait sets it anew. RunRoutines does not resume a routine whose wait is
    // None.
    h.promise().wait = RoutineWait::None;
    h.resume();
    if (h.done()) state->done = true;
}

void Engine::RunRoutines(bool fixedStep) {
    // Routines started during this pass have already run up to their first wait and are first
    // looked at in the next pass.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RunningRoutine& r = routines_[i];
        if (r.stopped || r.state->done) continue;
        const RoutinePromise& p = r.handle.promise();
        bool ready = false;
        switch (p.wait) {
            case RoutineWait::NextFrame: ready = !fixedStep && time_.frameCount > p.mark; break;
            // The frame test makes even a wait of 0 seconds last until a later frame.
            case RoutineWait::Seconds: ready = !fixedStep && time_.frameCount > p.mark && time_.time >= p.until; break;
            case RoutineWait::UnscaledSeconds:
                ready = !fixedStep && time_.frameCount > p.mark && time_.unscaledTime >= p.until;
                break;
            case RoutineWait::FixedStep: ready = fixedStep && time_.fixedStepCount > p.mark; break;
            case RoutineWait::Child: {
                // A child that has been freed counts as finished. A child stands after its parent
                // in the list, so when it ends in this pass the parent goes on in the next frame.
                auto c = r.state->child.lock();
                ready = !fixedStep && (!c || c->done);
                break;
            }
            case RoutineWait::None: break;
        }
        if (ready) ResumeRoutine(i);
    }
}

// Stops the chain of awaited children too. Frames are only marked here and freed by SweepRoutines,
// so a routine may stop itself.
void Engine::StopRoutine(const RoutineHandle& h) {
    auto s = h.state().lock();
    if (!s) return;
    for (auto& r : routines_)
        if (r.state == s && !r.stopped) {
            r.stopped = true;
            if (auto c = s->child.lock()) StopRoutine(RoutineHandle(c));
            s->done = true;
        }
}

void Engine::StopRoutines(const Behaviour* owner) {
    for (auto& r : routines_)
        if (r.owner == owner && !r.stopped) {
            r.stopped = true;
            r.state->done = true;
        }
}

void Engine::SweepRoutines() {
    // A routine is never freed while it runs: the sweep only runs between resumes.
    std::erase_if(routines_, [](RunningRoutine& r) {
        if (!(r.stopped || r.state->done)) return false;
        r.handle.destroy();
        return true;
    });
}

// ---- scenes ----

void Engine::RegisterScene(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

void Engine::LoadScene(std::string_view name) {
    if (!IsSceneRegistered(name)) {
        Log::Error("SceneManager, Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        return;
    }
    // Within a frame the caller may belong to the scene about to be destroyed, so the load waits
    // for the end of the frame. A second call in the same frame replaces the first.
    if (inFrame_) {
        pendingLoad_ = std::string(name);
    } else {
        PerformLoad(std::string(name));
    }
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name) {
    if (!IsSceneRegistered(name)) {
        Log::Error("SceneManager, Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = std::string(name);
    asyncLoads_.push_back(op);
    return op;
}

void Engine::ProcessSceneLoads() {
    if (!pendingLoad_.empty()) {
        std::string name = std::move(pendingLoad_);
        pendingLoad_.clear();
        PerformLoad(name);
    }
    if (asyncLoads_.empty()) return;
    // Only the oldest request moves on; while it waits for permission to activate, later ones wait
    // behind it.
    auto op = asyncLoads_.front();
    const int frames = std::max(1, options_.asyncPreparationFrames);
    if (op->framesPrepared_ < frames) {
        ++op->framesPrepared_;
        // Progress stops at 0.9 until the scene is really loaded. With 3 preparation frames it
        // goes 0.3, 0.6, 0.9, and the load can happen on the fourth pass at the earliest.
        op->progress_ = static_cast<float>(0.9 * op->framesPrepared_ / frames);
        return;
    }
    if (!op->allowSceneActivation) return;
    asyncLoads_.erase(asyncLoads_.begin());
    PerformLoad(op->scene_);
    op->progress_ = 1.0f;
    op->done_ = true;
}

void Engine::PerformLoad(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) return;
    // The old scene's objects go first (OnDisable, OnDestroy); survivors stay in the persistent scene.
    ProcessDestroys();
    auto roots = activeScene_->roots_;
    for (GameObject* go : roots) DestroyNow(go);
    activeScene_->loaded_ = false;
    activeScene_ = std::make_unique<Scene>(name);
    Log::Info("SceneManager, Loading scene " + name);
    SceneBuilder builder = it->second;
    // Objects made by the builder wake together at EndBatch. The batch is ended after a failed
    // build too; otherwise nothing would wake from then on, and what was built before the failure
    // stays.
    BeginBatch();
    try {
        builder();
    } catch (const std::exception& e) {
        Log::Error("SceneManager, building scene " + name + " failed: " + e.what());
    }
    EndBatch();
}

// ---- facades ----

void SceneManager::Register(std::string name, SceneBuilder builder) {
    Engine::Current().RegisterScene(std::move(name), std::move(builder));
}
bool SceneManager::IsRegistered(std::string_view name) { return Engine::Current().IsSceneRegistered(name); }
void SceneManager::LoadScene(std::string_view name) { Engine::Current().LoadScene(name); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return Engine::Current().LoadSceneAsync(name);
}
Scene& SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }

// Inside a physics step this gives the fixed step, since Frame swaps the value for that time.
float Time::deltaTime() { return Engine::Current().time().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
double Time::time() { return Engine::Current().time().time; }
double Time::unscaledTime() { return Engine::Current().time().unscaledTime; }
float Time::timeScale() { return Engine::Current().time().timeScale; }
// Negative scales become 0, so game time can stop but not run backwards.
void Time::SetTimeScale(float scale) { Engine::Current().time().timeScale = std::max(0.0f, scale); }
int64_t Time::frameCount() { return Engine::Current().time().frameCount; }

int Application::targetFrameRate() { return Engine::Current().time().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { Engine::Current().time().targetFrameRate = fps; }
void Application::Quit() { Engine::Current().RequestQuit(); }
bool Application::quitRequested() { return Engine::Current().quitRequested(); }

}  // namespace engine
