/*
 * Turns the events of the input sources into touches and one primary pointer, once per frame.
 * Sample ages the touches of the last frame, collects waiting events and then fresh ones, runs
 * them through Apply, and derives held, pressed and released from the result. Apply allows a
 * finger one edge (down or up) per frame and moves later events of that finger to waiting_, so a
 * quick tap is still seen as a press and then a release. The Input functions forward to the
 * current runtime's system.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/input/ScriptedInput.h"

namespace engine {
namespace {
bool Contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}
}  // namespace

InputSystem::InputSystem(Runtime& rt) : rt_(rt) {
    rt.AddSystem(Phase::Input, [this] { Sample(); });
}

void InputSystem::AddSource(std::shared_ptr<InputSource> source) {
    if (source) sources_.push_back(std::move(source));
}

void InputSystem::RemoveSource(const InputSource* source) {
    std::erase_if(sources_, [&](const std::shared_ptr<InputSource>& s) { return s.get() == source; });
    // Dropping this too makes the next Scripted() call create and register a new source.
    if (scripted_.get() == source) scripted_.reset();
}

ScriptedInput& InputSystem::Scripted() {
    if (!scripted_) {
        scripted_ = std::make_shared<ScriptedInput>();
        sources_.push_back(scripted_);
    }
    return *scripted_;
}

Touch InputSystem::touch(int index) const {
    if (index < 0 || index >= touchCount()) return {};
    return touches_[index];
}

Touch* InputSystem::Find(int finger) {
    for (auto& t : touches_)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

void InputSystem::Sample() {
    pressed_ = released_ = back_ = false;
    // Must be read before held_ is recomputed below, as the press and release edges come from
    // comparing the two.
    const bool wasHeld = held_;
    // An ended touch stays readable for the frame it ended in and goes at the next sample.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }

    // Waiting events are older, so they go ahead of the fresh ones. The list is emptied first
    // because Apply refills it.
    std::vector<InputEvent> events = std::move(waiting_);
    waiting_.clear();
    std::vector<InputEvent> fresh;
    const uint64_t frame = rt_.time().frameCount;
    // Polls a copy of the list, so a source may be added or removed during a poll without
    // upsetting the loop.
    for (auto& s : std::vector<std::shared_ptr<InputSource>>(sources_)) s->Poll(frame, fresh);
    // Only fresh events are reported; a waiting one was reported in the frame it arrived.
    if (onEvent)
        for (auto& e : fresh) onEvent(frame, e);
    events.insert(events.end(), fresh.begin(), fresh.end());

    std::vector<int> changed, waiting;  // fingers that had an edge this frame / that wait
    for (auto& e : events) Apply(e, changed, waiting);

    held_ = !touches_.empty() && std::any_of(touches_.begin(), touches_.end(),
                                             [](const Touch& t) { return t.phase != TouchPhase::Ended; });
    // These edges belong to all fingers together: a second finger going down while the first is
    // held gives no new press.
    pressed_ = held_ && !wasHeld;
    released_ = !held_ && wasHeld;
    // The oldest touch leads, even in the frame it ends. With no touches the last position stays.
    if (!touches_.empty()) pointer_ = touches_.front().position;
}

void InputSystem::Apply(const InputEvent& e, std::vector<int>& changed, std::vector<int>& waiting) {
    if (e.kind == InputKind::Back) {
        back_ = true;
        return;
    }
    // Once a finger waits, everything after it for that finger waits too, keeping its order.
    if (Contains(waiting, e.finger)) {
        waiting_.push_back(e);
        return;
    }
    Touch* t = Find(e.finger);
    switch (e.kind) {
        case InputKind::Down:
            if (t && t->phase != TouchPhase::Ended) {  // a second down without an up: just a move
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                return;
            }
            if (Contains(changed, e.finger)) {
                waiting.push_back(e.finger);
                waiting_.push_back(e);
                return;
            }
            touches_.push_back({e.finger, e.position, {0, 0}, TouchPhase::Began});
            changed.push_back(e.finger);
            return;
        case InputKind::Move:
            if (t && t->phase != TouchPhase::Ended) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                // A touch that began this frame stays Began when it moves, so its start is not
                // hidden.
                if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            } else if (touches_.empty()) {
                pointer_ = e.position;  // hovering
            }
            return;
        case InputKind::Up:
            if (!t || t->phase == TouchPhase::Ended) return;  // an up without a down
            // Down, up, down arriving in one frame take three: the first down applies now, the up
            // next frame, and the second down in the frame after.
            if (Contains(changed, e.finger)) {
                waiting.push_back(e.finger);
                waiting_.push_back(e);
                return;
            }
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::Ended;
            changed.push_back(e.finger);
            return;
        case InputKind::Back:
            return;
    }
}

void ScriptedInput::Poll(uint64_t frame, std::vector<InputEvent>& out) {
    // Takes all events due up to and including this frame, so those timed for a skipped frame
    // still arrive. Erasing them makes each arrive once.
    auto end = timed_.upper_bound(frame);
    for (auto it = timed_.begin(); it != end; ++it) out.push_back(it->second);
    timed_.erase(timed_.begin(), end);
    out.insert(out.end(), now_.begin(), now_.end());
    now_.clear();
}

InputSystem& Input::System() {
    return Runtime::Current().Service<InputSystem>();
}
Vec2 Input::pointerPosition() {
    return System().pointerPosition();
}
bool Input::PrimaryHeld() {
    return System().primaryHeld();
}
bool Input::PrimaryPressed() {
    return System().primaryPressed();
}
bool Input::PrimaryReleased() {
    return System().primaryReleased();
}
bool Input::BackPressed() {
    return System().backPressed();
}
int Input::touchCount() {
    return System().touchCount();
}
Touch Input::GetTouch(int index) {
    return System().touch(index);
}

}  // namespace engine
