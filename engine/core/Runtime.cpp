/*
 * Drives scenes of objects and components frame by frame, along with the delayed calls and
 * coroutines that components start. Step advances the clock, then runs input, first frames, fixed
 * steps, per-frame hooks, timed work and drawing in a fixed order, and ends with queued destroys
 * and a queued scene load. Hooks can change the lists being walked, so the loops go by index or
 * through Ref and look entries up again after a callback. The building_ and cloning_ counters hold
 * back waking until a whole tree is in place.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {
Runtime* currentRuntime = nullptr;

// Made on first use, so scenes can be registered from static initializers in other source files
// whatever order those run in.
std::map<std::string, SceneBuilder>& Registry() {
    static std::map<std::string, SceneBuilder> r;
    return r;
}
std::map<std::string, SceneKind>& Kinds() {
    static std::map<std::string, SceneKind> k;
    return k;
}
// Times are compared with a little slack so that a 0.5 s wait at 60 Hz ends on frame 30, not 31.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// ---- scene registry -------------------------------------------------------------------------

const char* SceneKindName(SceneKind kind) {
    switch (kind) {
        case SceneKind::Game:
            return "game";
        case SceneKind::Menu:
            return "menu";
        case SceneKind::Demo:
            return "demo";
        case SceneKind::Test:
            return "test";
    }
    return "demo";
}

// Registering a name again replaces its builder but leaves a kind set earlier as it was.
void SceneRegistry::Register(const std::string& name, SceneBuilder builder) {
    Registry()[name] = std::move(builder);
}
void SceneRegistry::Register(const std::string& name, SceneBuilder builder, SceneKind kind) {
    Register(name, std::move(builder));
    SetKind(name, kind);
}
void SceneRegistry::SetKind(const std::string& name, SceneKind kind) {
    Kinds()[name] = kind;
}
SceneKind SceneRegistry::KindOf(const std::string& name) {
    auto it = Kinds().find(name);
    return it == Kinds().end() ? SceneKind::Demo : it->second;
}
// Walks the builders, not the kinds, so a kind set for an unregistered name is not listed; names
// come out sorted, as the map keeps them.
std::vector<std::string> SceneRegistry::NamesOf(SceneKind kind) {
    std::vector<std::string> out;
    for (auto& [k, v] : Registry())
        if (KindOf(k) == kind) out.push_back(k);
    return out;
}
const SceneBuilder* SceneRegistry::Find(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}
std::vector<std::string> SceneRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Registry()) out.push_back(k);
    return out;
}

// ---- construction ---------------------------------------------------------------------------

Runtime::Runtime(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {
    if (currentRuntime) Log::Warning("a second runtime replaces the current one");
    currentRuntime = this;
}

Runtime::~Runtime() {
    // Shut down like a scene unload: every object gets its disable and destroy steps.
    std::vector<SceneObject*> all;
    for (auto& r : roots_) all.push_back(r.get());
    for (auto it = all.rbegin(); it != all.rend(); ++it) DestroyNow(**it, true);
    roots_.clear();
    for (auto& [id, r] : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    calls_.clear();
    services_.clear();
    templates_.clear();
    // A newer runtime may have taken over; its pointer must survive the end of this one.
    if (currentRuntime == this) currentRuntime = nullptr;
}

// Needs a live runtime, since the pointer is dereferenced unchecked; CurrentOrNull is for callers
// that may run without one.
Runtime& Runtime::Current() {
    return *currentRuntime;
}
Runtime* Runtime::CurrentOrNull() {
    return currentRuntime;
}

// ---- objects --------------------------------------------------------------------------------

SceneObject* Runtime::CreateObject(const std::string& name, SceneObject* parent) {
    auto o = std::make_unique<SceneObject>(*this, name);
    SceneObject* raw = o.get();
    raw->sceneId_ = sceneId_;
    if (parent) {
        raw->parent_ = parent;
        // A child belongs to its parent's scene, which may be older than the active one when the
        // parent was kept across loads.
        raw->sceneId_ = parent->sceneId_;
        parent->children_.push_back(std::move(o));
    } else {
        roots_.push_back(std::move(o));
    }
    return raw;
}

// Templates stay out of roots_, so Find, ObjectCount, the waking after a scene build and scene
// unloads pass them by, and Destroy ignores them.
SceneObject* Runtime::CreateTemplate(const std::string& name) {
    auto o = std::make_unique<SceneObject>(*this, name);
    o->isTemplate_ = true;
    templates_.push_back(std::move(o));
    return templates_.back().get();
}

SceneObject* Runtime::CloneTree(const SceneObject& src, SceneObject* parent,
                                std::unordered_map<const EngineObject*, EngineObject*>& map) {
    // The copy is made before its components and children, and each source is paired with its copy
    // in map, so that Instantiate can hand the pairs to RemapAll once the tree is complete.
    SceneObject* copy = CreateObject(src.name, parent);
    copy->tag = src.tag;
    copy->layer = src.layer;
    copy->activeSelf_ = src.activeSelf_;
    copy->transform_.SetLocalPosition(src.transform_.localPosition());
    copy->transform_.SetLocalRotation(src.transform_.localRotation());
    copy->transform_.SetLocalScale(src.transform_.localScale());
    map[&src] = copy;
    for (auto& c : src.components_) {
        if (Component* cc = copy->AddCloned(*c)) map[c.get()] = cc;
    }
    for (auto& ch : src.children_) CloneTree(*ch, copy, map);
    return copy;
}

SceneObject* Runtime::Instantiate(const SceneObject& source, SceneObject* parent) {
    std::unordered_map<const EngineObject*, EngineObject*> map;
    SceneObject* copy;
    {
        CloneScope scope;
        // While this is above zero, OnComponentAttached numbers components but does not wake them,
        // so no OnCreate sees a tree with parts missing.
        ++cloning_;
        copy = CloneTree(source, parent, map);
        scope.RemapAll(map);
        --cloning_;
    }
    // During a scene build DoLoadScene wakes the new roots later; an inactive copy sleeps until
    // OnObjectActivation wakes it.
    if (!building_ && copy->activeInHierarchy()) Wake(*copy);
    return copy;
}

void Runtime::Destroy(SceneObject* o) {
    if (!o || o->destroyPending_ || o->isTemplate_) return;
    // The flag keeps a second call from queuing the object twice; the real work waits for
    // FlushDestroys near the end of Step.
    o->destroyPending_ = true;
    pendingDestroys_.emplace_back(o);
}

void Runtime::Destroy(Component* c) {
    if (!c || c->destroyPending_) return;
    c->destroyPending_ = true;
    pendingDestroys_.emplace_back(c);
}

void Runtime::KeepAcrossLoads(SceneObject* o) {
    if (!o) return;
    if (o->parent_) {
        Log::Warning("only root objects are kept across scene loads; keeping the root of '{}'", o->name);
        o = &o->Root();
    }
    o->kept_ = true;
}

namespace {
// Searches depth first, an object before its children; an inactive object hides its whole branch.
SceneObject* FindIn(SceneObject& o, const std::string& name) {
    if (!o.activeInHierarchy()) return nullptr;
    if (o.name == name) return &o;
    for (auto& ch : o.children())
        if (auto* f = FindIn(*ch, name)) return f;
    return nullptr;
}
size_t CountIn(const SceneObject& o) {
    size_t n = 1;
    for (auto& ch : o.children()) n += CountIn(*ch);
    return n;
}
}  // namespace

SceneObject* Runtime::Find(const std::string& name) const {
    for (auto& r : roots_)
        if (auto* f = FindIn(*r, name)) return f;
    return nullptr;
}

size_t Runtime::ObjectCount() const {
    size_t n = 0;
    for (auto& r : roots_) n += CountIn(*r);
    return n;
}

std::unique_ptr<SceneObject> Runtime::DetachRoot(SceneObject& o) {
    // From the back: shutdown and unloads remove the newest roots first.
    for (size_t i = roots_.size(); i-- > 0;)
        if (roots_[i].get() == &o) {
            auto p = std::move(roots_[i]);
            roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(i));
            return p;
        }
    return nullptr;
}

void Runtime::AdoptRoot(std::unique_ptr<SceneObject> o, int index) {
    if (index < 0 || index >= static_cast<int>(roots_.size()))
        roots_.push_back(std::move(o));
    else
        roots_.insert(roots_.begin() + index, std::move(o));
}

// ---- lifecycle ------------------------------------------------------------------------------

void Runtime::OnComponentAttached(Component& c) {
    c.order_ = nextOrder_++;
    if (building_ || cloning_) return;
    if (c.object().activeInHierarchy()) WakeComponent(c);
}

// Can be called repeatedly: created_ limits OnCreate to one run, and enabledHookSent_ keeps
// OnEnable from repeating until a disable clears it. Both are set before their hook, so a hook
// that leads back here does not run itself again.
void Runtime::WakeComponent(Component& c) {
    if (!c.created_) {
        c.created_ = true;
        components_.emplace_back(&c);
        ActingComponent acting(&c);
        c.OnCreate();
    }
    // Everything is tested afresh because OnCreate may have disabled, deactivated or destroyed the
    // component.
    if (c.Alive() && c.enabled_ && !c.enabledHookSent_ && c.object().activeInHierarchy()) {
        c.enabledHookSent_ = true;
        ActingComponent acting(&c);
        c.OnEnable();
        QueueStart(c);
    }
}

void Runtime::Wake(SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    Ref<SceneObject> self(&o);
    // By index, as a hook may attach components or children and grow these lists; the loops reach
    // the additions too, and WakeComponent skips what is already awake.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        if (!self || !o.activeInHierarchy()) return;
        WakeComponent(*o.components_[i]);
    }
    for (size_t i = 0; i < o.children_.size(); ++i) {
        if (!self) return;
        Wake(*o.children_[i]);
    }
}

// Sends OnDisable where OnEnable was sent and stops routines, parent before children. Delayed
// calls are left alone: they keep running on an inactive object until cancelled or until the
// component is destroyed.
void Runtime::Deactivate(SceneObject& o) {
    if (!o.activeSelf_) return;  // was not active below here
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.enabledHookSent_) {
            c.enabledHookSent_ = false;
            ActingComponent acting(&c);
            c.OnDisable();
        }
        StopRoutinesOf(c);
    }
    for (size_t i = 0; i < o.children_.size(); ++i) Deactivate(*o.children_[i]);
}

void Runtime::OnObjectActivation(SceneObject& o, bool nowActive) {
    if (building_ || cloning_) return;
    if (nowActive)
        Wake(o);
    else {
        // The object itself just turned inactive, so walk it as if it were still active.
        const bool self = o.activeSelf_;
        o.activeSelf_ = true;
        Deactivate(o);
        o.activeSelf_ = self;
    }
}

// Disabling only the component leaves its routines and delayed calls running, unlike deactivating
// the object, which stops the routines.
void Runtime::OnComponentEnabled(Component& c, bool nowEnabled) {
    if (building_ || cloning_ || !c.object().activeInHierarchy()) return;
    if (nowEnabled) {
        WakeComponent(c);
    } else if (c.enabledHookSent_) {
        c.enabledHookSent_ = false;
        ActingComponent acting(&c);
        c.OnDisable();
    }
}

void Runtime::QueueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.emplace_back(&c);
}

// Works in batches until none are left, so a component woken by another's OnFirstFrame starts
// within the same call, after the current batch.
void Runtime::RunFirstFrames() {
    while (!pendingStarts_.empty()) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        std::vector<Component*> live;
        for (auto& r : batch)
            if (Component* c = r.Get()) live.push_back(c);
        std::stable_sort(live.begin(), live.end(), [](Component* a, Component* b) {
            // Lower priority numbers go first, then components attached earlier: priority and
            // order pairs (0, 7), (-1, 9), (0, 3) run as (-1, 9), (0, 3), (0, 7).
            const int pa = a->FirstFramePriority(), pb = b->FirstFramePriority();
            return pa != pb ? pa < pb : a->order_ < b->order_;
        });
        std::vector<Ref<Component>> refs(live.begin(), live.end());
        for (auto& r : refs) {
            Component* c = r.Get();
            if (!c) continue;
            // Cleared before the tests: a component disabled in the meantime drops out here, and
            // its next enabling queues it again.
            c->startQueued_ = false;
            if (c->started_ || !c->enabled_ || !c->object().activeInHierarchy()) continue;
            c->started_ = true;
            ActingComponent acting(c);
            c->OnFirstFrame();
        }
    }
}

void Runtime::RunStep(void (Component::*step)()) {
    // The count is taken once, so components woken during the pass wait. The list may grow under
    // the loop, but dead entries stay in place until CompactComponents, which keeps the indices
    // steady.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i].Get();
        if (!c || !c->started_ || !c->enabledHookSent_) continue;
        ActingComponent acting(c);
        (c->*step)();
    }
}

// Splits frame time into equal steps and carries the rest over. With a fixed step of 0.02 and a
// frame of 0.05, two steps run and 0.01 stays; a following frame of 0.01 then runs one step. At
// most 50 steps run per frame.
void Runtime::RunFixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    int guard = 0;
    while (fixedAccumulator_ + kTimeSlack >= time_.fixedDeltaTime && guard++ < 50) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        RunFirstFrames();  // one woken by the last step's contacts starts before it hears more
        // Hooks and physics systems read deltaTime as the step length here, so the frame's value
        // is put back after each step.
        const float frameDelta = time_.deltaTime;
        time_.deltaTime = time_.fixedDeltaTime;
        time_.inFixedStep = true;
        RunStep(&Component::OnFixedStep);
        RunSystems(Phase::Physics);
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
}

void Runtime::RunSystems(Phase phase) {
    auto it = systems_.find(phase);
    if (it == systems_.end()) return;
    // By index over the count at entry: systems added meanwhile wait for the next pass, removed
    // ones are skipped, and nothing is copied each frame.
    const size_t n = it->second.size();
    for (size_t i = 0; i < n; ++i) {
        auto& list = it->second;
        if (i >= list.size() || list[i].removed) continue;
        list[i].fn();
    }
}

Runtime::SystemId Runtime::AddSystem(Phase phase, std::function<void()> fn) {
    SystemId id = nextSystem_++;
    systems_[phase].push_back(System{id, std::move(fn)});
    return id;
}

void Runtime::RemoveSystem(SystemId id) {
    for (auto& [p, list] : systems_)
        for (auto& sys : list)
            if (sys.id == id) {
                // Only flagged, as the list may be in the middle of a RunSystems pass; Step erases
                // the entry once no system is running.
                sys.removed = true;
                systemsDirty_ = true;
                return;
            }
}

// ---- delayed calls --------------------------------------------------------------------------

void Runtime::ScheduleCall(Component& owner, const std::string& name, double delay, double interval,
                           std::function<void()> fn) {
    // A negative interval means a single run, and a negative delay counts as zero. The frame is
    // recorded so that a call with no delay, made in frame 10, waits until frame 11.
    calls_.push_back(Call{nextSeq_++, Ref<Component>(&owner), &owner, name, time_.time + std::max(0.0, delay),
                          interval, time_.frameCount, std::move(fn)});
}

void Runtime::CancelCalls(const Component& owner, const std::string* name) {
    // Matches on the raw address, which is only compared and never followed; a null name cancels
    // all of the owner's calls.
    std::erase_if(calls_, [&](const Call& c) { return c.ownerKey == &owner && (!name || c.name == *name); });
}

bool Runtime::HasCall(const Component& owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.ownerKey == &owner && c.name == name && c.owner; });
}

void Runtime::RunScheduled() {
    const double now = time_.time + kTimeSlack;
    // Kept between frames, so a frame with a due call allocates nothing; taken out while the
    // calls run, in case one of them steps the runtime itself.
    std::vector<std::pair<double, uint64_t>> due = std::move(dueCalls_);
    due.clear();
    // Collected by sequence number, not iterator, because a running call may add to calls_ or
    // cancel from it.
    for (auto& c : calls_)
        if (c.due <= now && c.armedFrame < time_.frameCount) due.emplace_back(c.due, c.seq);
    std::sort(due.begin(), due.end());
    for (auto& [t, seq] : due) {
        auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.seq == seq; });
        if (it == calls_.end()) continue;  // cancelled by an earlier call
        if (!it->owner) {
            calls_.erase(it);
            continue;
        }
        std::function<void()> fn;
        ActingComponent acting(it->owner.Get());
        if (it->interval >= 0) {
            fn = it->fn;  // it stays for its next turn; the copy survives the list growing meanwhile
            // Counted from the due time, not from now, so lateness does not add up: due at 1.0
            // with interval 0.5 and run at 1.02, it is next due at 1.5. The minimum of 1e-4 keeps
            // a zero interval moving forward.
            it->due += std::max(it->interval, 1e-4);
            it->armedFrame = time_.frameCount;
        } else {
            fn = std::move(it->fn);  // a one-shot call leaves the list: no copy needed
            calls_.erase(it);
        }
        fn();
    }
    std::erase_if(calls_, [](const Call& c) { return !c.owner; });
    due.clear();
    dueCalls_ = std::move(due);
}

// ---- routines -------------------------------------------------------------------------------

RoutineHandle Runtime::StartRoutine(Component& owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return {};
    if (!owner.object().activeInHierarchy()) {
        Log::Warning("routine not started: '{}' is inactive", owner.object().name);
        h.destroy();
        return {};
    }
    const uint64_t id = nextRoutine_++;
    // Listed before the first Resume, as the body runs at once up to its first wait and may stop
    // its owner's routines. The handle returned may belong to a routine that has already finished.
    routines_.emplace(id, RoutineRecord{id, Ref<Component>(&owner), &owner, h});
    Resume(id);
    return {id};
}

// Turns the wait that await_transform stored in the promise into a due time. The frame number
// keeps a wait of zero seconds from ending in the frame it began.
void Runtime::ArmRoutine(RoutineRecord& r) {
    auto& p = r.handle.promise();
    r.armedFrame = time_.frameCount;
    switch (p.wait) {
        case Routine::WaitKind::Seconds:
            r.due = time_.time + p.seconds;
            break;
        case Routine::WaitKind::RealSeconds:
            r.due = time_.unscaledTime + p.seconds;
            break;
        default:
            r.due = 0;
            break;
    }
}

void Runtime::Resume(uint64_t id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    // Marks the coroutine as executing, so StopRoutine and StopRoutinesOf only flag it; destroying
    // one that is not suspended is undefined. It also means the entry is still listed after the
    // resume.
    it->second.running = true;
    auto h = it->second.handle;
    {
        ActingComponent acting(it->second.owner.Get());
        h.resume();
    }
    it = routines_.find(id);  // the body may have started or stopped others
    RoutineRecord& r = it->second;
    r.running = false;
    if (h.promise().failed)
        Log::Error("a routine on '{}' ended with an error", r.owner ? r.owner->object().name : "?");
    // An exception also ends here: the promise only records it, and the coroutine then goes to its
    // final suspend.
    if (r.stopped || h.done() || h.promise().failed) {
        h.destroy();
        routines_.erase(it);
        return;
    }
    ArmRoutine(r);
}

// Step calls this twice a frame. The Seconds pass also takes real-time and next-frame waits, if
// armed in an earlier frame; the EndOfFrame pass takes only its own kind and ignores the frame
// number, so a wait begun in OnFrame ends in the same frame.
void Runtime::ResumeRoutines(Routine::WaitKind kind) {
    // Kept between frames (a routine waiting a frame at a time is ready every frame); taken out
    // while routines run, for the end-of-frame pass that may follow within the same frame.
    std::vector<uint64_t> ready = std::move(readyRoutines_);
    ready.clear();
    for (auto& [id, r] : routines_) {
        if (r.running || r.stopped) continue;
        const auto w = r.handle.promise().wait;
        bool go = false;
        if (kind == Routine::WaitKind::EndOfFrame) {
            go = w == Routine::WaitKind::EndOfFrame;
        } else if (r.armedFrame < time_.frameCount) {
            if (w == Routine::WaitKind::Seconds)
                go = r.due <= time_.time + kTimeSlack;
            else if (w == Routine::WaitKind::RealSeconds)
                go = r.due <= time_.unscaledTime + kTimeSlack;
            else
                go = w == Routine::WaitKind::NextFrame || w == Routine::WaitKind::None;
        }
        if (go) ready.push_back(id);
    }
    for (uint64_t id : ready) {
        auto it = routines_.find(id);
        if (it == routines_.end() || it->second.stopped) continue;
        if (!it->second.owner) {
            it->second.handle.destroy();
            routines_.erase(it);
            continue;
        }
        Resume(id);
    }
    ready.clear();
    readyRoutines_ = std::move(ready);
}

void Runtime::StopRoutine(RoutineHandle handle) {
    auto it = routines_.find(handle.id);
    if (it == routines_.end()) return;
    // A routine that stops itself runs on to its next wait or its end, where Resume destroys it.
    if (it->second.running) {
        it->second.stopped = true;
        return;
    }
    it->second.handle.destroy();
    routines_.erase(it);
}

void Runtime::StopRoutinesOf(const Component& owner) {
    for (auto it = routines_.begin(); it != routines_.end();) {
        if (it->second.ownerKey != &owner) {
            ++it;
            continue;
        }
        if (it->second.running) {
            it->second.stopped = true;
            ++it;
        } else {
            it->second.handle.destroy();
            it = routines_.erase(it);
        }
    }
}

// ---- destruction ----------------------------------------------------------------------------

void Runtime::Forget(const Component& c) {
    ActingComponent::Forget(c);
    CancelCalls(c, nullptr);
    StopRoutinesOf(c);
    componentsDirty_ = true;
}

void Runtime::DestroyComponentNow(Component& c, bool notify) {
    SceneObject& o = c.object();
    if (notify) {
        ActingComponent acting(&c);
        if (c.enabledHookSent_) {
            c.enabledHookSent_ = false;
            c.OnDisable();
        }
        if (c.created_) c.OnDestroyed();
    }
    // Comes after the hooks, so that calls or routines started by OnDisable or OnDestroyed go too.
    Forget(c);
    auto& list = o.components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &c) {
            auto keep = std::move(*it);  // freed after it leaves the list
            list.erase(it);
            break;
        }
}

void Runtime::DestroyNow(SceneObject& o, bool notify) {
    Ref<SceneObject> self(&o);
    // Turns the whole branch off first. The recursion below tries again on each child, but
    // enabledHookSent_ is already clear, so no OnDisable comes twice.
    if (notify && o.activeInHierarchy()) OnObjectActivation(o, false);
    // Children first, so a parent's destroy step still sees an intact self.
    std::vector<SceneObject*> kids;
    for (auto& ch : o.children_) kids.push_back(ch.get());
    for (auto* k : kids) DestroyNow(*k, notify);
    if (!self) return;
    for (auto& c : o.components_) {
        if (notify && c->created_) {
            ActingComponent acting(c.get());
            c->OnDestroyed();
        }
        Forget(*c);
    }
    // Keeps the object alive past its removal from the list; it is freed when this goes out of
    // scope.
    std::unique_ptr<SceneObject> owned;
    if (o.parent_) {
        auto& sib = o.parent_->children_;
        for (auto it = sib.begin(); it != sib.end(); ++it)
            if (it->get() == &o) {
                owned = std::move(*it);
                sib.erase(it);
                break;
            }
    } else {
        owned = DetachRoot(o);
    }
}

void Runtime::FlushDestroys() {
    // A destroy hook may queue more, so rounds repeat; what is left after 100 waits for the next
    // flush.
    int guard = 0;
    while (!pendingDestroys_.empty() && guard++ < 100) {
        auto batch = std::move(pendingDestroys_);
        pendingDestroys_.clear();
        for (auto& r : batch) {
            EngineObject* e = r.Get();
            if (!e) continue;
            if (auto* o = dynamic_cast<SceneObject*>(e))
                DestroyNow(*o, true);
            else if (auto* c = dynamic_cast<Component*>(e))
                DestroyComponentNow(*c, true);
        }
    }
}

void Runtime::CompactComponents() {
    if (!componentsDirty_) return;
    componentsDirty_ = false;
    std::erase_if(components_, [](const Ref<Component>& r) { return !r; });
}

// ---- scenes ---------------------------------------------------------------------------------

bool Runtime::LoadScene(const std::string& name) {
    // Only the name is noted here; Step loads the scene at the end of the frame, and a later call
    // in the same frame replaces an earlier one.
    if (!SceneRegistry::Find(name)) {
        Log::Error("scene '{}' does not exist; nothing loaded", name);
        return false;
    }
    pendingScene_ = name;
    return true;
}

bool Runtime::LoadSceneNow(const std::string& name) {
    if (!SceneRegistry::Find(name)) {
        Log::Error("scene '{}' does not exist; nothing loaded", name);
        return false;
    }
    const auto before = std::chrono::steady_clock::now();
    // Replaces the scene before returning, so the caller's pointers to objects that were not kept
    // are no longer valid.
    DoLoadScene(name);
    if (onSceneLoadTimed)
        onSceneLoadTimed(name,
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
    return true;
}

void Runtime::AddRunOnLoadHook(std::function<void()> hook) {
    // Hooks run once, after the first scene has woken; one added later than that is not run.
    runOnLoad_.push_back(std::move(hook));
}

void Runtime::DoLoadScene(std::string nameIn) {
    const std::string name = nameIn;
    // The caller may pass pendingScene_ itself; taking the name by value keeps it intact through
    // this.
    pendingScene_.clear();
    const SceneBuilder* builder = SceneRegistry::Find(name);
    if (!builder) return;
    std::vector<SceneObject*> old;
    for (auto& r : roots_)
        if (!r->kept_) old.push_back(r.get());
    for (auto it = old.rbegin(); it != old.rend(); ++it) DestroyNow(**it, true);
    pendingDestroys_.clear();
    ++sceneId_;
    activeScene_ = name;
    const size_t firstNew = roots_.size();
    // Held up for the whole build, so that attached components wake only after the builder has
    // made all its objects.
    ++building_;
    (*builder)(*this);
    --building_;
    std::vector<Ref<SceneObject>> fresh;
    // New roots are told from kept ones by scene id or by their position after them; older kept
    // roots are not woken again.
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i]->sceneId_ == sceneId_ || i >= firstNew) fresh.emplace_back(roots_[i].get());
    for (auto& r : fresh)
        if (r) Wake(*r);
    if (!firstSceneLoaded_) {
        firstSceneLoaded_ = true;
        for (auto& h : runOnLoad_) h();
    }
    RunSystems(Phase::SceneLoaded);
}

// ---- frames ---------------------------------------------------------------------------------

void Runtime::Step() {
    const double raw = clock_->NextFrameDelta();
    // Bounds the step on both sides: with a maximum of 0.1, a stall of 3 s counts as 0.1 s and a
    // negative delta as 0. realTime is not bounded.
    const float dt = static_cast<float>(std::clamp(raw, 0.0, static_cast<double>(time_.maximumDeltaTime)));
    time_.realTime = clock_->RealTime();
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    ++time_.frameCount;

    // Each step is timed only when someone listens, so a normal frame pays nothing for it.
    using Clock = std::chrono::steady_clock;
    const bool timing = static_cast<bool>(onFrameTimed);
    Clock::time_point mark = timing ? Clock::now() : Clock::time_point{};
    auto lap = [&](FrameStep step) {
        if (!timing) return;
        const auto now = Clock::now();
        frameTimes_.seconds[static_cast<size_t>(step)] = std::chrono::duration<double>(now - mark).count();
        mark = now;
    };
    RunSystems(Phase::Input);
    lap(FrameStep::Input);
    // A component woken since the last frame's first-frames step starts before it can hear a
    // contact or a touch (a pooled piece dropped into a trigger, an object shown under a finger).
    RunFirstFrames();
    RunFixedSteps();
    lap(FrameStep::Physics);
    RunFirstFrames();
    RunSystems(Phase::TouchReactions);
    RunFirstFrames();
    RunSystems(Phase::UIEvents);
    RunStep(&Component::OnFrame);
    RunScheduled();
    ResumeRoutines(Routine::WaitKind::Seconds);
    lap(FrameStep::Steps);
    RunSystems(Phase::Tweens);
    lap(FrameStep::Tweens);
    RunStep(&Component::OnLateFrame);
    RunSystems(Phase::Layout);
    lap(FrameStep::Late);
    RunSystems(Phase::Render);
    ResumeRoutines(Routine::WaitKind::EndOfFrame);
    RunSystems(Phase::EndOfFrame);
    lap(FrameStep::Draw);
    FlushDestroys();
    if (!pendingScene_.empty()) {
        const std::string scene = pendingScene_;
        const auto before = Clock::now();
        DoLoadScene(pendingScene_);
        if (onSceneLoadTimed)
            onSceneLoadTimed(scene, std::chrono::duration<double>(Clock::now() - before).count());
        // Restarts the lap, so the load is not charged to the EndOfFrame step; onSceneLoadTimed
        // reports it instead.
        if (timing) mark = Clock::now();
    }
    lap(FrameStep::EndOfFrame);
    if (timing) onFrameTimed(frameTimes_);
    CompactComponents();
    if (systemsDirty_) {  // here, where no system is running
        systemsDirty_ = false;
        for (auto& [p, list] : systems_) std::erase_if(list, [](const System& s) { return s.removed; });
    }
}

void Runtime::RunFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Step();
}

void Runtime::RunSeconds(double seconds) {
    // Measured in scaled time: at timeScale 0.5, running 1 s takes 2 s of frames, and at 0 only a
    // quit request ends the loop. The slack keeps rounding from adding a frame.
    const double end = time_.time + seconds - kTimeSlack;
    while (time_.time < end && !quitRequested_) Step();
}

}  // namespace engine
