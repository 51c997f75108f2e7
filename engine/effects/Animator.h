#pragma once
// Sprite animators: a controller (a JSON data asset) of states, each playing a clip of tweened
// poses and sprite frames, with transitions on integer and trigger parameters, and animation
// events that call callbacks by name on the animator's object.
//
// Files (a resource path resolves to <path>.json, else to <path>.anim.json, so a clip is named
// with or without its ".anim"):
// - a clip, format "tinyzoo-anim 1" (the cast's idle.anim.json): duration, loop, pivot, pose keys
//   (offset in picture pixels, +y up; scale; rotation in degrees; ease towards the next key), sprite
//   frames and events ({"t": 0.4, "function": "OnFloor", "int": 0, "float": 0, "string": ""}).
//   Loaded as a controller, a clip is one looping state named "Idle".
// - a controller, format "tinyzoo-animator 1":
//   {"parameters": [{"name": "State", "type": "int", "default": 0}, {"name": "Jump", "type": "trigger"}],
//    "states": [{"name": "Idle", "clip": "Art/Blas/idle.anim", "speed": 1}, {"name": "Jump", "clip": {...}}],
//    "default": "Idle",
//    "transitions": [{"from": "Idle", "to": "Jump", "exitTime": 0.5,
//                     "conditions": [{"parameter": "Jump", "mode": "if"},
//                                    {"parameter": "State", "mode": "equals", "value": 1}]}]}
//   "from" "any" (or left out) is any state; modes: if (a trigger), equals, notEqual, greater, less.
//
// Rules: see engine/README.md, "Effects".
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"

namespace engine {

struct AnimationEvent {
    std::string function;
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter;
    float time = 0;  // seconds into the clip
};

struct AnimationPose {
    Vec2 offset{0, 0};  // picture pixels (UI units), +y up
    Vec2 scale{1, 1};
    float rotation = 0;  // degrees, counter-clockwise
};

struct AnimationClip {
    std::string name;
    float duration = 1;
    bool loop = true;
    bool hasPivot = false;
    Vec2 pivot{0.5f, 0.5f};
    struct Key {
        float t = 0;
        AnimationPose pose;
        Ease ease = Ease::Linear;
    };
    std::vector<Key> keys;  // empty: the clip does not move the transform
    struct Frame {
        float t = 0;
        std::string path;
        std::shared_ptr<Sprite> sprite;
    };
    std::vector<Frame> frames;  // empty: the clip does not change the picture
    std::vector<AnimationEvent> events;

    // False, with a log line naming `what`, when it is not a clip.
    static bool FromJson(const nlohmann::json& j, AnimationClip& out, const std::string& what);
    AnimationPose PoseAt(float seconds) const;
    const Frame* FrameAt(float seconds) const;
};

class AnimatorController {
  public:
    static std::vector<std::string> Extensions() { return {".json", ".anim.json"}; }
    static std::shared_ptr<AnimatorController> LoadFile(const std::filesystem::path& file);
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, const std::string& what);
    static std::shared_ptr<AnimatorController> Load(const std::string& path);

    enum class ParamType { Int, Trigger };
    struct Parameter {
        std::string name;
        ParamType type = ParamType::Int;
        int defaultValue = 0;
    };
    enum class Mode { If, Equals, NotEqual, Greater, Less };
    struct Condition {
        std::string parameter;
        Mode mode = Mode::Equals;
        int value = 0;
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = 0;
        std::vector<Condition> conditions;
        float exitTime = -1;  // normalised time of `from` that must be reached first; < 0: none
    };
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
        float speed = 1;
    };
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int defaultState = 0;
    int FindState(const std::string& name) const;
    const Parameter* FindParameter(const std::string& name) const;
};

// Named callbacks on an object, called by the animation events of its animators. A callback runs
// whether or not the component that added it is enabled (or its object active); it goes with
// that component.
class AnimationEvents : public Cloneable<AnimationEvents> {
  public:
    AnimationEvents() = default;
    // A copy starts empty: the copied object's components add their own callbacks when created.
    AnimationEvents(const AnimationEvents& o) : Cloneable(o) {}
    static AnimationEvents& Of(SceneObject& object);  // finds or adds the object's registry
    void Add(const std::string& function, Component* owner, std::function<void(const AnimationEvent&)> fn);
    void Add(const std::string& function, Component* owner, std::function<void()> fn) {
        Add(function, owner, [f = std::move(fn)](const AnimationEvent&) { f(); });
    }
    void Remove(const std::string& function, const Component* owner);
    // Calls every live callback of that name; false when there was none.
    bool Send(const AnimationEvent& e);

  private:
    struct Entry {
        std::string function;
        Ref<Component> owner;
        const Component* key;
        std::function<void(const AnimationEvent&)> fn;
    };
    std::vector<Entry> entries_;
};

class SpriteAnimator : public Cloneable<SpriteAnimator> {
  public:
    float speed = 1;
    // Where sprite frames go; by default the object's SpriteRenderer (a UI image can set its own).
    std::function<void(const std::shared_ptr<Sprite>&)> spriteTarget;
    // World units per picture pixel of pose offsets; <= 0 takes the sprite renderer's scale over
    // the sprite's pixels per unit (1 without a sprite renderer).
    float offsetUnit = 0;

    bool SetController(const std::string& path);
    void SetController(std::shared_ptr<AnimatorController> c);
    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }

    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;

    // Plays a state from a normalised time, wrapped into [0, 1) (so 1.25 and 3.25 both start a
    // quarter of the way in). Only layer 0 exists; other layers log and do nothing.
    void Play(const std::string& state, int layer = 0, float normalizedTime = 0);
    const std::string& currentState() const;
    bool IsInState(const std::string& name) const { return currentState() == name; }
    float stateTime() const { return time_; }  // seconds into the current state
    float normalizedTime() const;              // unwrapped: 2.5 is halfway through the third loop

    // Takes transitions, advances by dt x speed, fires events, applies the pose and frame
    // (the runtime's animator pass calls it every frame for enabled animators).
    void Update(float dt);

  protected:
    void OnEnable() override;
    void OnDestroyed() override { RemovePose(); }

  private:
    const AnimationClip* clip() const;
    void Enter(int state, float seconds);
    void TakeTransitions();
    void FireEvents(float from, float to);
    void Apply();
    void RemovePose();
    void AdoptPivot();
    bool Warned(const std::string& name) const;

    std::shared_ptr<AnimatorController> controller_;
    std::map<std::string, int> ints_;
    std::map<std::string, bool> triggers_;
    int state_ = -1;
    float time_ = 0;
    AnimationPose applied_;  // what the transform carries from us now
    Vec2 appliedOffset_{0, 0};
    bool poseApplied_ = false;
    const Sprite* shownFrame_ = nullptr;
    mutable std::vector<std::string> warned_;
};

// Steps every enabled animator once a frame, at the tweens phase (after the per-frame steps).
class AnimatorWorld {
  public:
    explicit AnimatorWorld(Runtime& rt);
    void Add(SpriteAnimator* a);

  private:
    std::vector<Ref<SpriteAnimator>> animators_;
};

}  // namespace engine
