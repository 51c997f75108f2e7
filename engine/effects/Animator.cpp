/*
 * Plays sprite animations described in JSON. Clips and controllers are parsed once into sorted
 * keys, frames and events and into states linked by index; a per-frame system then updates each
 * enabled animator. An update may take one transition, advances the clip time, sends the events it
 * passed through the object's registry, and finally writes the sampled pose and frame. The pose is
 * layered on top of the transform instead of replacing it, so the previous one has to be taken off
 * before another goes on.
 */
#include "engine/effects/Animator.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {
using nlohmann::json;

// Leaves out untouched when the name is unknown, so the caller keeps whatever ease the key started
// with.
bool ParseEase(const std::string& name, Ease& out) {
    for (Ease e : kAllEases)
        if (EaseName(e) == name) {
            out = e;
            return true;
        }
    return false;
}

// Takes an array of exactly two numbers or nothing: [3] or [1, "x"] gives the whole fallback,
// never a mix.
Vec2 ReadVec2(const json& j, Vec2 fallback) {
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
        return {j[0].get<float>(), j[1].get<float>()};
    return fallback;
}

// A value of the wrong type counts as missing, so "0.5" in quotes gives the fallback.
float Num(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}
}  // namespace

// ---- clips ------------------------------------------------------------------------------------

bool AnimationClip::FromJson(const json& j, AnimationClip& c, const std::string& what) {
    // The object check must come first, because value() throws on anything that is not an object.
    if (!j.is_object() || j.value("format", "") != "tinyzoo-anim 1") {
        Log::Warning("{}: not an animation clip (format \"tinyzoo-anim 1\")", what);
        return false;
    }
    c.name = j.value("name", j.value("character", what));
    // The lower limit keeps the duration above zero, since the playing code divides by it.
    c.duration = std::max(1e-3f, Num(j, "duration", 1));
    c.loop = j.value("loop", true);
    if (j.contains("pivot")) {
        c.hasPivot = true;
        c.pivot = ReadVec2(j["pivot"], {0.5f, 0.5f});
    }
    if (auto k = j.find("keys"); k != j.end() && k->is_array())
        for (auto& e : *k) {
            if (!e.is_object()) continue;
            Key key;
            key.t = Num(e, "t", 0);
            // A missing field arrives as null, which ReadVec2 turns into the fallback: no offset,
            // and a scale of 1.
            key.pose.offset = ReadVec2(e.value("offset", json()), {0, 0});
            key.pose.scale = ReadVec2(e.value("scale", json()), {1, 1});
            key.pose.rotation = Num(e, "rotation", 0);
            const std::string ease = e.value("ease", "Linear");
            if (!ParseEase(ease, key.ease))
                Log::Warning("{}: unknown ease \"{}\", linear instead", what, ease);
            c.keys.push_back(key);
        }
    if (auto f = j.find("frames"); f != j.end() && f->is_array())
        for (auto& e : *f) {
            if (!e.is_object() || !e.contains("sprite") || !e["sprite"].is_string()) continue;
            Frame fr;
            fr.t = Num(e, "t", 0);
            fr.path = e["sprite"].get<std::string>();
            // The sprite is loaded while parsing, so playback only compares pointers. The path is
            // kept as well because the renderer is set by path.
            fr.sprite = Resources::Load<Sprite>(fr.path);
            c.frames.push_back(std::move(fr));
        }
    if (auto ev = j.find("events"); ev != j.end() && ev->is_array())
        for (auto& e : *ev) {
            if (!e.is_object() || !e.contains("function") || !e["function"].is_string()) continue;
            AnimationEvent a;
            a.function = e["function"].get<std::string>();
            a.time = Num(e, "t", 0);
            a.floatParameter = Num(e, "float", 0);
            a.intParameter = static_cast<int>(Num(e, "int", 0));
            a.stringParameter = e.value("string", "");
            c.events.push_back(std::move(a));
        }
    auto byTime = [](const auto& a, const auto& b) { return a.t < b.t; };
    // PoseAt and FrameAt rely on ascending times. The stable sort keeps entries with equal times
    // in file order, so the result does not vary.
    std::stable_sort(c.keys.begin(), c.keys.end(), byTime);
    std::stable_sort(c.frames.begin(), c.frames.end(), byTime);
    std::stable_sort(c.events.begin(), c.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return true;
}

// Holds the first pose before the first key and the last pose after the last key, and blends
// between neighbouring keys otherwise. Without keys it returns a default pose.
AnimationPose AnimationClip::PoseAt(float s) const {
    if (keys.empty()) return {};
    if (s <= keys.front().t) return keys.front().pose;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key &a = keys[i - 1], &b = keys[i];
        if (s > b.t) continue;
        // The earlier key's ease shapes the segment. With keys at 1 and 3 and s at 1.5, the input
        // to the ease is 0.5 / 2 = 0.25.
        const float u = b.t > a.t ? EaseValue(a.ease, (s - a.t) / (b.t - a.t)) : 1;
        return {a.pose.offset + (b.pose.offset - a.pose.offset) * u,
                a.pose.scale + (b.pose.scale - a.pose.scale) * u, Lerp(a.pose.rotation, b.pose.rotation, u)};
    }
    return keys.back().pose;
}

// Picks the last frame that has started: with frames at 0, 0.2 and 0.4, a time of 0.3 shows the
// one at 0.2. Before the first start time the first frame is shown anyway. The pointer refers into
// frames, so it is good only while that list is unchanged.
const AnimationClip::Frame* AnimationClip::FrameAt(float s) const {
    const Frame* shown = frames.empty() ? nullptr : &frames.front();
    for (const Frame& f : frames)
        if (f.t <= s) shown = &f;
    return shown;
}

// ---- controllers ------------------------------------------------------------------------------

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& path) {
    return Resources::Load<AnimatorController>(path);
}

std::shared_ptr<AnimatorController> AnimatorController::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    // The false turns exceptions off: an unreadable or malformed file gives a discarded value,
    // which FromJson rejects with a warning and a null result.
    const json j = json::parse(in, nullptr, false);
    return FromJson(j, file.filename().string());
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& j, const std::string& what) {
    auto c = std::make_shared<AnimatorController>();
    const std::string format = j.is_object() ? j.value("format", "") : "";
    if (format == "tinyzoo-anim 1") {  // a bare clip: one looping state
        auto clip = std::make_shared<AnimationClip>();
        if (!AnimationClip::FromJson(j, *clip, what)) return nullptr;
        c->states.push_back({"Idle", clip, 1});
        return c;
    }
    if (format != "tinyzoo-animator 1") {
        Log::Warning("{}: not an animator controller (format \"tinyzoo-animator 1\")", what);
        return nullptr;
    }
    if (auto p = j.find("parameters"); p != j.end() && p->is_array())
        for (auto& e : *p) {
            if (!e.is_object() || !e.contains("name")) continue;
            Parameter par;
            par.name = e.value("name", "");
            const std::string type = e.value("type", "int");
            if (type == "trigger")
                par.type = ParamType::Trigger;
            else if (type != "int")
                Log::Warning("{}: parameter \"{}\" has type \"{}\"; only int and trigger are known", what,
                             par.name, type);
            // Num reads a float and the cast drops the fraction, so 2.7 becomes 2. A parameter of
            // unknown type is still added after the warning, so conditions that name it are not
            // dropped.
            par.defaultValue = static_cast<int>(Num(e, "default", 0));
            c->parameters.push_back(par);
        }
    if (auto s = j.find("states"); s != j.end() && s->is_array())
        for (auto& e : *s) {
            if (!e.is_object()) continue;
            State st;
            st.name = e.value("name", "");
            st.speed = Num(e, "speed", 1);
            auto clipJson = e.value("clip", json());
            // Created up front so that FromJson can fill it in place; each failure below swaps it
            // for null, which playback accepts as a state without a clip.
            st.clip = std::make_shared<AnimationClip>();
            if (clipJson.is_string()) {
                auto asset = Resources::LoadJson(clipJson.get<std::string>());
                if (!asset || !AnimationClip::FromJson(asset->data, *st.clip, clipJson.get<std::string>()))
                    st.clip = nullptr;
            } else if (clipJson.is_object()) {
                if (!AnimationClip::FromJson(clipJson, *st.clip, what + ": " + st.name)) st.clip = nullptr;
            } else {
                st.clip = nullptr;
            }
            if (!st.clip) Log::Warning("{}: state \"{}\" has no clip; it holds still", what, st.name);
            // Added even without a clip, so that transitions naming the state still resolve.
            c->states.push_back(std::move(st));
        }
    if (c->states.empty()) {
        Log::Warning("{}: a controller with no states", what);
        return nullptr;
    }
    // FindState gives -1 for an unknown default, and max turns that into the first state. Index 0
    // exists because an empty list was rejected above.
    c->defaultState = std::max(0, c->FindState(j.value("default", c->states[0].name)));
    static const std::map<std::string, Mode> modes = {{"if", Mode::If},
                                                      {"equals", Mode::Equals},
                                                      {"notEqual", Mode::NotEqual},
                                                      {"greater", Mode::Greater},
                                                      {"less", Mode::Less}};
    // Read after the states and parameters, because names are resolved to state indices and
    // checked against both lists here.
    if (auto t = j.find("transitions"); t != j.end() && t->is_array())
        for (auto& e : *t) {
            if (!e.is_object()) continue;
            Transition tr;
            const std::string from = e.value("from", "any"), to = e.value("to", "");
            // In from, -1 stands for any state, but FindState also returns -1 for an unknown name.
            // That is why the check below looks at the text as well.
            tr.from = from == "any" ? -1 : c->FindState(from);
            tr.to = c->FindState(to);
            tr.exitTime = Num(e, "exitTime", -1);
            if (tr.to < 0 || (from != "any" && tr.from < 0)) {
                Log::Warning("{}: transition {} -> {} names an unknown state; dropped", what, from, to);
                continue;
            }
            bool ok = true;
            if (auto cs = e.find("conditions"); cs != e.end() && cs->is_array())
                for (auto& ce : *cs) {
                    Condition cond;
                    cond.parameter = ce.value("parameter", "");
                    const std::string mode = ce.value("mode", "equals");
                    auto m = modes.find(mode);
                    if (m == modes.end() || !c->FindParameter(cond.parameter)) {
                        Log::Warning("{}: condition on \"{}\" ({}) is not understood; transition dropped",
                                     what, cond.parameter, mode);
                        // One bad condition drops the whole transition; leaving out just the
                        // condition would let the transition fire more often than the data says.
                        ok = false;
                        break;
                    }
                    cond.mode = m->second;
                    cond.value = static_cast<int>(Num(ce, "value", 0));
                    tr.conditions.push_back(cond);
                }
            if (ok) c->transitions.push_back(std::move(tr));
        }
    return c;
}

// The first of several states with the same name wins; -1 means none.
int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// The result points into parameters and goes stale if that list grows.
const AnimatorController::Parameter* AnimatorController::FindParameter(const std::string& name) const {
    for (auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

// ---- event registry ---------------------------------------------------------------------------

AnimationEvents& AnimationEvents::Of(SceneObject& o) {
    // Finds or creates the registry, so receivers can register whether or not anything else on the
    // object has asked for it yet.
    if (auto* e = o.GetComponent<AnimationEvents>()) return *e;
    return *o.AddComponent<AnimationEvents>();
}

void AnimationEvents::Add(const std::string& function, Component* owner,
                          std::function<void(const AnimationEvent&)> fn) {
    // The owner is stored twice. The Ref shows whether the component still exists, while the plain
    // pointer is only compared, which lets Send tell an entry that never had an owner from one
    // whose owner is gone.
    entries_.push_back({function, Ref<Component>(owner), owner, std::move(fn)});
}

void AnimationEvents::Remove(const std::string& function, const Component* owner) {
    std::erase_if(entries_, [&](const Entry& e) { return e.function == function && e.key == owner; });
}

bool AnimationEvents::Send(const AnimationEvent& ev) {
    // Entries whose owner is gone are dropped before the count below is taken; entries registered
    // without an owner have a null key and stay.
    std::erase_if(entries_, [](const Entry& e) { return e.key && !e.owner; });
    bool any = false;
    // By index: a callback may add others, which wait for the next event.
    const size_t n = entries_.size();
    // The first limit leaves out entries added by a callback, the second covers a list that shrank
    // because a callback removed some.
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        // The owner is checked again because an earlier callback in this loop may have destroyed
        // it.
        if (entries_[i].function != ev.function || (entries_[i].key && !entries_[i].owner)) continue;
        any = true;
        auto fn = entries_[i].fn;  // the callback may remove itself
        ActingComponent acting(entries_[i].owner.Get());
        fn(ev);
    }
    return any;
}

// ---- the animator -----------------------------------------------------------------------------

bool SpriteAnimator::SetController(const std::string& path) {
    // A failed load still replaces the current controller, so the animator then has none and the
    // caller gets false.
    auto c = AnimatorController::Load(path);
    SetController(c);
    return c != nullptr;
}

void SpriteAnimator::SetController(std::shared_ptr<AnimatorController> c) {
    // Comes first so that the old pose does not stay on the transform; a null controller or one
    // without keys would never take it off later.
    RemovePose();
    controller_ = std::move(c);
    ints_.clear();
    triggers_.clear();
    state_ = -1;
    time_ = 0;
    // Forgotten so that the new controller's first frame is passed on even if its pointer equals
    // the last one shown.
    shownFrame_ = nullptr;
    if (!controller_) return;
    // Integers start at their declared default, while triggers start unset whatever their default
    // says.
    for (auto& p : controller_->parameters) {
        if (p.type == AnimatorController::ParamType::Int)
            ints_[p.name] = p.defaultValue;
        else
            triggers_[p.name] = false;
    }
    Enter(controller_->defaultState, 0);
}

// Answers whether the name was already reported and records it if not, so a call repeated every
// frame logs once. Parameter names and events share the list, and events carry an "event:" prefix
// to keep the two apart.
bool SpriteAnimator::Warned(const std::string& name) const {
    if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return true;
    warned_.push_back(name);
    return false;
}

void SpriteAnimator::SetInteger(const std::string& name, int value) {
    auto it = ints_.find(name);
    if (it == ints_.end()) {
        if (!Warned(name))
            Log::Warning("animator on '{}' has no integer parameter \"{}\"", object().name, name);
        return;
    }
    it->second = value;
}

int SpriteAnimator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

void SpriteAnimator::SetTrigger(const std::string& name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end()) {
        if (!Warned(name)) Log::Warning("animator on '{}' has no trigger \"{}\"", object().name, name);
        return;
    }
    // Stays set until a transition that tests it is taken or ResetTrigger clears it, so it may
    // wait through several updates.
    it->second = true;
}

void SpriteAnimator::ResetTrigger(const std::string& name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) it->second = false;
}

bool SpriteAnimator::GetTrigger(const std::string& name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

const AnimationClip* SpriteAnimator::clip() const {
    if (!controller_ || state_ < 0) return nullptr;
    // Also null when the state was loaded without a clip, so callers must check the result even
    // while a state is active.
    return controller_->states[static_cast<size_t>(state_)].clip.get();
}

const std::string& SpriteAnimator::currentState() const {
    // The method returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return controller_ && state_ >= 0 ? controller_->states[static_cast<size_t>(state_)].name : none;
}

float SpriteAnimator::normalizedTime() const {
    const AnimationClip* c = clip();
    return c ? time_ / c->duration : 0;
}

void SpriteAnimator::Enter(int state, float seconds) {
    state_ = state;
    time_ = seconds;
    // Must follow the assignment of state_, because the pivot is taken from the clip of the new
    // state.
    AdoptPivot();
}

void SpriteAnimator::Play(const std::string& name, int layer, float normalizedTime) {
    if (layer != 0) {
        Log::Warning("animator on '{}': only layer 0 exists (asked for layer {})", object().name, layer);
        return;
    }
    const int s = controller_ ? controller_->FindState(name) : -1;
    if (s < 0) {
        Log::Warning("animator on '{}' has no state \"{}\"", object().name, name);
        return;
    }
    // Keeps only the fraction: 2.25 starts at 0.25, -0.25 at 0.75, and 1 starts again at 0.
    float wrapped = normalizedTime - std::floor(normalizedTime);
    const AnimationClip* c = controller_->states[static_cast<size_t>(s)].clip.get();
    Enter(s, c ? wrapped * c->duration : 0);
    // Shows the new state at once instead of waiting for the next update.
    Apply();
}

void SpriteAnimator::OnEnable() {
    // Runs at each enabling; Add ignores an animator it already holds, so the list gets no
    // duplicates.
    runtime().Service<AnimatorWorld>().Add(this);
}

void SpriteAnimator::TakeTransitions() {
    // Measured before this update's time is added, so exit times are compared with where the last
    // update stopped.
    const float nt = normalizedTime();
    auto holds = [&](const AnimatorController::Transition& t) {
        if (t.from == -1 && t.to == state_) return false;  // "any state" never restarts the state playing
        if (t.from != -1 && t.from != state_) return false;
        if (t.exitTime >= 0 && nt < t.exitTime) return false;
        for (auto& c : t.conditions) {
            if (c.mode == AnimatorController::Mode::If) {
                if (!GetTrigger(c.parameter)) return false;
                continue;
            }
            const int v = GetInteger(c.parameter);
            const bool ok = c.mode == AnimatorController::Mode::Equals     ? v == c.value
                            : c.mode == AnimatorController::Mode::NotEqual ? v != c.value
                            : c.mode == AnimatorController::Mode::Greater  ? v > c.value
                                                                           : v < c.value;
            if (!ok) return false;
        }
        return true;
    };
    // Any-state transitions first, then the state's own, each in file order; one per update.
    for (int pass = 0; pass < 2; ++pass)
        for (auto& t : controller_->transitions) {
            // Pass 0 lets through only transitions whose from is -1, pass 1 only the others.
            if ((pass == 0) != (t.from == -1) || !holds(t)) continue;
            // Only triggers tested by the transition taken are cleared; others stay set for a
            // later update.
            for (auto& c : t.conditions)
                if (c.mode == AnimatorController::Mode::If) ResetTrigger(c.parameter);  // used up
            Enter(t.to, 0);
            return;
        }
}

// Covers the span after from up to and including to, so an event on the border of two updates is
// sent once. Standing still or playing backwards sends nothing.
void SpriteAnimator::FireEvents(float from, float to) {
    const AnimationClip* c = clip();
    if (!c || c->events.empty() || to <= from) return;
    auto* registry = object().GetComponent<AnimationEvents>();
    const int state = state_;
    auto send = [&](const AnimationEvent& e) {
        // Send runs first, and Warned is asked only when nobody received the event, so a delivered
        // event is not recorded as reported.
        if (!(registry && registry->Send(e)) && !Warned("event:" + e.function))
            Log::Warning("animation event \"{}\" on '{}' has no receiver", e.function, object().name);
    };
    if (!c->loop) {
        for (auto& e : c->events)
            if (e.time > from && e.time <= to) send(e);
        return;
    }
    const float d = c->duration;
    // Walks every cycle the span touches. With duration 1, from 0.9 and to 2.3, cycles 0, 1 and 2
    // are visited and an event at 0.2 is sent twice, for 1.2 and 2.2.
    for (float cycle = std::floor(from / d); cycle * d <= to; cycle += 1)
        for (auto& e : c->events) {
            const float at = cycle * d + e.time;
            if (at > from && at <= to) send(e);
            if (state_ != state) return;  // a callback played another state
        }
}

void SpriteAnimator::Update(float dt) {
    if (!controller_ || state_ < 0) return;
    TakeTransitions();
    // Read after the transitions, so the time below advances in the state just entered.
    const AnimationClip* c = clip();
    const float before = time_;
    time_ += dt * speed * controller_->states[static_cast<size_t>(state_)].speed;
    // Stops at the end, so the last pose holds and an exit time of 1 can be met.
    if (c && !c->loop) time_ = std::min(time_, c->duration);
    const int state = state_;
    // Must come before the wrap below: FireEvents needs the time as it ran past the end to find
    // events on both sides of the loop point.
    FireEvents(before, time_);
    if (state_ != state) return;  // an event's callback moved on; its state shows next update
    if (c && c->loop && time_ >= c->duration) time_ = std::fmod(time_, c->duration);
    Apply();
}

// Takes off only what Apply added, so moves, turns and scaling done by other code since then
// remain. The flag makes a second call do nothing.
void SpriteAnimator::RemovePose() {
    if (!poseApplied_ || !Alive()) return;
    Transform& t = transform();
    const AnimationPose& a = applied_;
    Vec3 s = t.localScale();
    if (a.scale.x != 0) s.x /= a.scale.x;
    if (a.scale.y != 0) s.y /= a.scale.y;
    t.SetLocalScale(s);
    // Apply multiplied its turn on the right, so the opposite angle on the right cancels it.
    t.SetLocalRotation(t.localRotation() * glm::angleAxis(-a.rotation * kDeg2Rad, Vec3(0, 0, 1)));
    // Uses the offset stored by Apply, because the pixel size or scale it was computed from may
    // have changed since.
    t.SetLocalPosition(t.localPosition() - Vec3(appliedOffset_, 0));
    applied_ = {};
    appliedOffset_ = {0, 0};
    poseApplied_ = false;
}

void SpriteAnimator::AdoptPivot() {
    const AnimationClip* c = clip();
    auto* r = object().GetComponent<SpriteRenderer>();
    if (!c || !c->hasPivot || !r || r->pivot == c->pivot) return;
    // Move the origin to the new pivot and keep the picture where it is.
    RemovePose();
    // The animated scale and rotation are off by now, so the shift is worked out from the object's
    // own placement.
    Transform& t = transform();
    // Moving the pivot from (0.5, 0.5) to (0.5, 0) on a picture 2 by 4 units large gives a shift
    // of (0, -2), before scale and rotation.
    const Vec2 shift = (c->pivot - r->pivot) * r->drawSize();
    const Vec3 s = t.localScale();
    t.SetLocalPosition(t.localPosition() + t.localRotation() * Vec3(shift.x * s.x, shift.y * s.y, 0));
    r->pivot = c->pivot;
}

void SpriteAnimator::Apply() {
    const AnimationClip* c = clip();
    if (!c) return;
    if (!c->keys.empty()) {
        // Without this each update would build on the last: a scale of 1.1 would be 1.21 after
        // two.
        RemovePose();
        const AnimationPose p = c->PoseAt(time_);
        Transform& t = transform();
        // Offsets are picture pixels: world units through the renderer's sprite and the scale.
        Vec2 unit{offsetUnit, offsetUnit};
        if (offsetUnit <= 0) {
            unit = {1, 1};
            if (auto* r = object().GetComponent<SpriteRenderer>(); r && r->sprite) {
                // A 100 pixel wide sprite drawn 2 units wide gives 0.02 units per pixel, so at
                // scale 1 an offset of 5 pixels moves it by 0.1. The max avoids dividing by a zero
                // width.
                const float perPixel = r->drawSize().x / static_cast<float>(std::max(1, r->sprite->width()));
                // Read after RemovePose, so the clip's own scaling does not enlarge its offsets.
                unit = Vec2(t.localScale()) * perPixel;
            }
        }
        Vec3 s = t.localScale();
        t.SetLocalScale({s.x * p.scale.x, s.y * p.scale.y, s.z});
        t.SetLocalRotation(t.localRotation() * glm::angleAxis(p.rotation * kDeg2Rad, Vec3(0, 0, 1)));
        appliedOffset_ = p.offset * unit;
        t.SetLocalPosition(t.localPosition() + Vec3(appliedOffset_, 0));
        applied_ = p;
        poseApplied_ = true;
    }
    // The sprite is handed on only when it changes, not at every update.
    if (const AnimationClip::Frame* f = c->FrameAt(time_); f && f->sprite.get() != shownFrame_) {
        shownFrame_ = f->sprite.get();
        // A target function, when set, takes the place of the renderer.
        if (spriteTarget)
            spriteTarget(f->sprite);
        else if (auto* r = object().GetComponent<SpriteRenderer>())
            r->SetSprite(f->path);  // cached: the same sprite
    }
}

AnimatorWorld::AnimatorWorld(Runtime& rt) {
    // The system keeps this and a reference to the runtime, so both must exist for as long as it
    // is run.
    rt.AddSystem(Phase::Tweens, [this, &rt] {
        const float dt = rt.time().deltaTime;
        std::erase_if(animators_, [](const Ref<SpriteAnimator>& a) { return !a; });
        // Goes by index and reads the size each time because a callback may enable another
        // animator, which grows the list and would break iterators. Disabled animators stay listed
        // but are passed over.
        for (size_t i = 0; i < animators_.size(); ++i)
            if (SpriteAnimator* a = animators_[i].Get(); a && a->isActiveAndEnabled()) a->Update(dt);
    });
}

void AnimatorWorld::Add(SpriteAnimator* a) {
    for (auto& r : animators_)
        if (r == a) return;
    animators_.emplace_back(a);
}

}  // namespace engine
