#pragma once
// The runtime: owns the objects of the loaded scene and of those kept across loads, and runs frames.
//
// Frame order (see engine/README.md):
//   input > pending first frames > fixed steps (each: first frames, component steps, physics) >
//   pending first frames > touch reactions > pending first frames >
//   UI events > per-frame steps > delayed calls and routines > tweens > late steps > layout >
//   render > end-of-frame routine waits > deferred destroys > pending scene load
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

enum class Phase {
    Input,
    Physics,
    TouchReactions,
    UIEvents,
    Tweens,
    Layout,
    Render,
    EndOfFrame,
    SceneLoaded
};

struct TimeState {
    float deltaTime = 0;          // scaled, clamped
    float unscaledDeltaTime = 0;  // clamped
    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;
    double realTime = 0;  // from the clock, runs while paused
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

using SceneBuilder = std::function<void(Runtime&)>;

// Where a frame's time went, for --profile and benchmarks.
enum class FrameStep { Input, Physics, Steps, Tweens, Late, Draw, EndOfFrame, Count };
struct FrameTimes {
    std::array<double, static_cast<size_t>(FrameStep::Count)> seconds{};
    double Logic() const { return seconds[0] + seconds[1] + seconds[2] + seconds[3] + seconds[4]; }
    double Drawing() const { return seconds[5]; }
};

// What a scene is for: the storms, the autoplay and the game lists go by it, so a stress scene or
// a demo is never taken for a game.
enum class SceneKind { Game, Menu, Demo, Test };
const char* SceneKindName(SceneKind kind);

class SceneRegistry {
  public:
    static void Register(const std::string& name, SceneBuilder builder);
    static void Register(const std::string& name, SceneBuilder builder, SceneKind kind);
    static const SceneBuilder* Find(const std::string& name);
    static std::vector<std::string> Names();
    // A kind may be given before or after the builder (registrations run in any order at start-up).
    static void SetKind(const std::string& name, SceneKind kind);
    // Demo for a scene that never said what it is.
    static SceneKind KindOf(const std::string& name);
    static std::vector<std::string> NamesOf(SceneKind kind);
};

// Registers a scene builder at start-up: TINYZOO_SCENE("Gallery") { ...build with `rt`... }, or
// with its kind: TINYZOO_SCENE("PrefsStress", engine::SceneKind::Test) { ... }.
#define TINYZOO_SCENE_CAT2(a, b) a##b
#define TINYZOO_SCENE_CAT(a, b) TINYZOO_SCENE_CAT2(a, b)
#define TINYZOO_SCENE(NAME, ...)                                                            \
    static void TINYZOO_SCENE_CAT(tzSceneBuild_, __LINE__)(::engine::Runtime & rt);         \
    static const bool TINYZOO_SCENE_CAT(tzSceneReg_, __LINE__) =                            \
        (::engine::SceneRegistry::Register(                                                 \
             NAME, &TINYZOO_SCENE_CAT(tzSceneBuild_, __LINE__) __VA_OPT__(, ) __VA_ARGS__), \
         true);                                                                             \
    static void TINYZOO_SCENE_CAT(tzSceneBuild_, __LINE__)([[maybe_unused]] ::engine::Runtime & rt)

class Runtime {
  public:
    explicit Runtime(std::unique_ptr<Clock> clock = std::make_unique<FixedClock>());
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* CurrentOrNull();

    // Objects. During a scene build, new objects wait for the build to end before they wake.
    SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr);
    // A template: never active, never stepped, kept for the whole run; copied with Instantiate.
    SceneObject* CreateTemplate(const std::string& name);
    // Copies a hierarchy with its components; references inside it point at the copy's own parts.
    // The copy keeps the template's local placement and active flag, under `parent`.
    SceneObject* Instantiate(const SceneObject& source, SceneObject* parent = nullptr);
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    void KeepAcrossLoads(SceneObject* object);
    SceneObject* Find(const std::string& name) const;  // first active object with that name
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& r : roots_)
            if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        FindObjectsOfType(out, includeInactive);
        return out;
    }
    // The same into `out` (cleared first): a caller that keeps its vector allocates nothing.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        for (auto& r : roots_) r->CollectInChildren(out, includeInactive);
    }
    size_t ObjectCount() const;

    // Scenes. A load happens at the end of the frame; the code after the request still runs.
    bool LoadScene(const std::string& name);  // false (and a log line) for an unknown name
    // Loads at once; used to start the program and by tests.
    bool LoadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    bool scenePending() const { return !pendingScene_.empty(); }
    // Runs once, after the first scene's creation steps and before its first frames.
    void AddRunOnLoadHook(std::function<void()> hook);

    // Frames.
    void Step();
    void RunFrames(int frames);
    void RunSeconds(double seconds);  // frames until scaled time has advanced by `seconds`
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    Clock& clock() { return *clock_; }

    // Places for the later layers (input, physics, touch reactions, UI, tweens, layout, render).
    using SystemId = uint64_t;
    SystemId AddSystem(Phase phase, std::function<void()> fn);
    void RemoveSystem(SystemId id);

    // Services that live as long as the runtime (tween engine, input, renderer...), found by type.
    template <class T>
    T& Service() {
        auto key = typeid(T).name();
        auto it = services_.find(key);
        if (it == services_.end()) {
            auto holder = std::make_shared<T>(*this);
            T& ref = *holder;
            services_.emplace(key, std::move(holder));
            return ref;
        }
        return *static_cast<T*>(it->second.get());
    }
    template <class T>
    T* FindService() {
        auto it = services_.find(typeid(T).name());
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Set to have every frame timed step by step (--profile); scene loads are timed always.
    std::function<void(const FrameTimes&)> onFrameTimed;
    std::function<void(const std::string& scene, double seconds)> onSceneLoadTimed;

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void ClearQuit() { quitRequested_ = false; }
    bool building() const { return building_ > 0; }
    // Delayed calls and routines still planned (checks that a finished scene left nothing behind).
    size_t ScheduledCallCount() const { return calls_.size(); }
    size_t RoutineCount() const { return routines_.size(); }

    // Internal entry points used by objects and components.
    void OnComponentAttached(Component& c);
    void OnObjectActivation(SceneObject& o, bool nowActive);
    void OnComponentEnabled(Component& c, bool nowEnabled);
    void ScheduleCall(Component& owner, const std::string& name, double delay, double interval,
                      std::function<void()> fn);
    void CancelCalls(const Component& owner, const std::string* name);
    bool HasCall(const Component& owner, const std::string& name) const;
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component& owner);
    std::unique_ptr<SceneObject> DetachRoot(SceneObject& o);
    void AdoptRoot(std::unique_ptr<SceneObject> o, int index = -1);
    std::vector<std::unique_ptr<SceneObject>>& RootList() { return roots_; }

  private:
    struct Call {
        uint64_t seq;
        Ref<Component> owner;
        const Component* ownerKey;
        std::string name;
        double due;
        double interval;  // < 0: once
        uint64_t armedFrame;
        std::function<void()> fn;
    };
    struct RoutineRecord {
        uint64_t id;
        Ref<Component> owner;
        const Component* ownerKey;
        Routine::Handle handle;
        double due = 0;
        uint64_t armedFrame = 0;
        bool running = false;
        bool stopped = false;
    };

    void Wake(SceneObject& root);  // creation and enable steps of a freshly built hierarchy
    void WakeComponent(Component& c);
    void QueueStart(Component& c);
    void RunFirstFrames();
    void RunScheduled();
    void ResumeRoutines(Routine::WaitKind kind);
    void Resume(uint64_t id);
    void ArmRoutine(RoutineRecord& r);
    void RunStep(void (Component::*step)());
    void RunFixedSteps();
    void RunSystems(Phase phase);
    void FlushDestroys();
    void DestroyNow(SceneObject& o, bool notify);
    void DestroyComponentNow(Component& c, bool notify);
    void Forget(const Component& c);
    SceneObject* CloneTree(const SceneObject& src, SceneObject* parent,
                           std::unordered_map<const EngineObject*, EngineObject*>& map);
    void Deactivate(SceneObject& o);
    void DoLoadScene(std::string name);
    void CompactComponents();

    std::unique_ptr<Clock> clock_;
    TimeState time_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<std::unique_ptr<SceneObject>> templates_;
    std::vector<Ref<Component>> components_;  // every woken component in creation order
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<EngineObject>> pendingDestroys_;
    std::vector<Call> calls_;
    std::vector<std::pair<double, uint64_t>> dueCalls_;  // refilled by each frame's pass
    std::vector<uint64_t> readyRoutines_;                // likewise
    std::map<uint64_t, RoutineRecord> routines_;
    struct System {
        SystemId id;
        std::function<void()> fn;
        bool removed = false;  // dropped after the pass, so a system can remove itself while running
    };
    std::map<Phase, std::deque<System>> systems_;  // a deque keeps running systems in place when one is added
    bool systemsDirty_ = false;
    std::map<std::string, std::shared_ptr<void>, std::less<>> services_;  // found by name without a copy
    std::vector<std::function<void()>> runOnLoad_;
    std::string activeScene_, pendingScene_;
    bool firstSceneLoaded_ = false;
    bool quitRequested_ = false;
    int building_ = 0;
    int cloning_ = 0;
    int sceneId_ = 1;
    uint64_t nextOrder_ = 1, nextSeq_ = 1, nextRoutine_ = 1, nextSystem_ = 1;
    bool componentsDirty_ = false;
    double fixedAccumulator_ = 0;
    FrameTimes frameTimes_;
};

}  // namespace engine
