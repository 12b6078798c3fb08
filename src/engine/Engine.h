#pragma once
// The engine: owns the objects, the scenes, time, the scheduler and the frame loop. One engine is
// current at a time (the program's, or one made by a test); the static facades (Time,
// SceneManager, GameObject::Create, Input) work on it.
//
// One frame, in order:
//   time advance -> frame hooks (BeforeUpdate) -> physics steps (FixedUpdate, contacts, routines
//   waiting for a step) -> Start of new behaviours -> Update -> delayed operations -> routines -> frame hooks
//   (AfterUpdate: tweens) -> LateUpdate -> frame hooks (AfterLateUpdate: UI layout) -> scene loads
//   -> destroys -> frame hooks (EndOfFrame).
#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace engine {

class Audio;
class Behaviour;
class GameObject;
class PhysicsWorld;
class Transform;

enum class FramePhase { BeforeUpdate, AfterUpdate, AfterLateUpdate, EndOfFrame };

struct TimeState {
    double time = 0;             // game time, scaled
    double unscaledTime = 0;
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // caps a long frame, and so the physics catch-up
    int64_t frameCount = 0;
    int64_t fixedStepCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
};

// Fixed for an engine's life.
struct EngineOptions {
    // The sound system the program opened (not owned); null when none.
    Audio* audio = nullptr;
    // Whether the program runs without a window.
    bool headless = true;
    // Frames an asynchronous scene load spends preparing before it can activate.
    int asyncPreparationFrames = 3;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // Runs one frame that advances the clock by `unscaledDt` seconds.
    void Frame(float unscaledDt);
    bool inFrame() const { return inFrame_; }

    TimeState& time() { return time_; }
    Input& input() { return input_; }
    Audio* audio() const { return options_.audio; }
    bool headless() const { return options_.headless; }
    // The contact pass, run on every physics step after FixedUpdate.
    PhysicsWorld& physics() { return *physics_; }

    // Pausing (the app minimised or out of focus) tells every behaviour; time stands still while
    // paused, whatever the caller passes to Frame.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    // Systems plug into the frame (tweens, UI, drawing) without the core knowing them. The hook
    // runs until the subscription goes away.
    [[nodiscard]] Subscription AddFrameHook(FramePhase phase, std::function<void()> hook);

    // Calls fn(behaviour) for every live behaviour, in creation order.
    void ForEachBehaviour(const std::function<void(Behaviour*)>& fn);
    // How many behaviours the frame walks: Update, LateUpdate and FixedUpdate entries together.
    size_t walkedBehaviours() const;
    // Changes whenever a behaviour is added or goes; unique across engines, so a cache of
    // behaviours (the scene drawer's) knows when to look again.
    uint64_t behaviourGeneration() const { return behaviourGeneration_; }
    size_t objectCount() const { return objects_.size(); }

    // Creating objects in a batch defers their Awake/OnEnable until the batch ends, so that the
    // builder can set their fields first. Scene builders run in a batch.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

    // Calls fn and contains an exception it throws: logged with the class and the hook's name.
    template <class F>
    static void SafeCall(const Behaviour* b, const char* hook, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            LogException(b, hook, e.what());
        } catch (...) {
            LogException(b, hook, "unknown exception");
        }
    }
    static void LogException(const Behaviour* b, const char* hook, const char* what);

    // Scenes.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool IsSceneRegistered(std::string_view name) const { return builders_.count(std::string(name)) > 0; }
    void LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistent_; }
    std::vector<Scene*> loadedScenes();

private:
    // The object model's side of the engine.
    friend class Behaviour;
    friend class GameObject;
    friend struct Routine::ChildAwaiter;
    GameObject* NewObject(std::string name, Transform* parent);
    void RequestDestroy(GameObject* go);
    void RequestDestroy(Behaviour* b);
    void ComponentAttached(Behaviour* b);
    void ActivationChanged(Behaviour* b, bool nowActive);
    void ScheduleInvoke(Behaviour* owner, std::string_view name, float delay, float repeat);
    void CancelInvokes(const Behaviour* owner, std::string_view name, bool all);
    bool IsInvoking(const Behaviour* owner, std::string_view name) const;
    RoutineHandle StartRoutine(Behaviour* owner, Routine routine);
    void AdoptChildRoutine(Routine::Handle child, std::shared_ptr<RoutineState>& parentState);
    void StopRoutine(const RoutineHandle& h);
    void StopRoutines(const Behaviour* owner);

    // An invoked operation's name, kept in place when short (as names are), so that invoking
    // allocates nothing.
    class InvokeName {
    public:
        InvokeName() = default;
        explicit InvokeName(std::string_view s) {
            if (s.size() <= kInline) {
                std::copy(s.begin(), s.end(), inline_);
                size_ = s.size();
            } else {
                long_.assign(s);
                size_ = s.size();
            }
        }
        std::string_view view() const {
            return size_ <= kInline ? std::string_view(inline_, size_) : std::string_view(long_);
        }
        const char* c_str() const { return size_ <= kInline ? inline_ : long_.c_str(); }

    private:
        static constexpr size_t kInline = 47;
        char inline_[kInline + 1] = {};  // NUL-terminated
        size_t size_ = 0;
        std::string long_;
    };
    struct Invocation {
        double due;
        WeakRef<Behaviour> owner;
        const Behaviour* ownerKey;
        InvokeName name;
        float repeat;  // < 0: once
        bool cancelled;
    };
    struct RunningRoutine {
        Routine::Handle handle;
        const Behaviour* owner;
        std::shared_ptr<RoutineState> state;
        bool stopped = false;  // ended from outside: never resumed, its frame freed at the next sweep
    };

    void RunPhaseHooks(FramePhase phase);
    void RunStarts();
    void RunInvokes();
    void RunRoutines(bool fixedStep);
    void ResumeRoutine(size_t index);
    void SweepRoutines();
    void ProcessSceneLoads();
    void PerformLoad(const std::string& name);
    void ProcessDestroys();
    void DestroyNow(GameObject* go);
    void FlushPendingAwake();
    void AwakeAndEnable(Behaviour* b);
    void CompactBehaviours();

    EngineOptions options_;
    TimeState time_;
    Input input_;
    std::unique_ptr<PhysicsWorld> physics_;
    bool paused_ = false;
    bool quitRequested_ = false;
    double fixedAccumulator_ = 0;
    bool inFrame_ = false;
    int batchDepth_ = 0;
    Engine* previous_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;  // creation order; nulls compacted at the end of a frame
    bool behavioursHaveHoles_ = false;
    uint64_t nextOrder_ = 0;
    uint64_t behaviourGeneration_ = 0;
    void BehavioursChanged();
    // Per walked hook (Update, LateUpdate, FixedUpdate): the started, enabled behaviours whose class
    // has it, in creation order. Kept up to date as activation changes; while a list is walked,
    // leaving blanks an entry and joining waits until the walk ends.
    enum WalkedHook { kWalkUpdate, kWalkLateUpdate, kWalkFixedUpdate, kWalkedHooks };
    std::vector<Behaviour*> walk_[kWalkedHooks];
    std::vector<WeakRef<Behaviour>> walkJoining_[kWalkedHooks];
    bool walkHoles_[kWalkedHooks] = {};
    int walking_ = 0;
    void TrackWalks(Behaviour* b);
    void LeaveWalks(Behaviour* b);
    void JoinWalk(int hook, Behaviour* b);
    void LeaveWalk(int hook, Behaviour* b);
    void Walk(int hook, const char* name, void (Behaviour::*fn)());
    void SettleWalks();
    std::vector<WeakRef<Behaviour>> pendingAwake_;
    std::vector<WeakRef<Behaviour>> pendingStart_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Behaviour*> componentDestroyQueue_;

    std::vector<Invocation> invokes_;  // few at a time: a scan per frame is cheaper than a heap
    std::vector<RunningRoutine> routines_;

    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistent_;
    std::string pendingLoad_;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;

    struct Hook {
        uint64_t id;  // 0: removed, erased after the phase
        FramePhase phase;
        // Shared, so a phase can hold the hook while it runs (a hook may add hooks and move
        // the list) without copying the function, and so without allocating, every frame.
        std::shared_ptr<const std::function<void()>> fn;
    };
    struct HookList final : detail::ListenerSource {
        std::vector<Hook> hooks;
        uint64_t lastId = 0;
        void Remove(uint64_t id) override {
            for (auto& h : hooks)
                if (h.id == id) h.id = 0;
        }
    };
    std::shared_ptr<HookList> hooks_ = std::make_shared<HookList>();
};

// Facade over the current engine's clock.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static double time();
    static double unscaledTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int64_t frameCount();
};

class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Asks the program to end after this frame.
    static void Quit();
    static bool quitRequested();
};

}  // namespace engine
