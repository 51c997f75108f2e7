/*
 * Keeps a button's click listeners and turns pointer events into a tint and calls. Press, release,
 * enter and exit update two flags, and Show derives the tint from them, so each change of a flag
 * must be followed by Show. A click goes to ClickEvent::Invoke only while the button is
 * interactable.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine::ui {

// The count is copied as well, so a persistent listener added to the copy gets a number that its
// copied ones do not have.
ClickEvent::ClickEvent(const ClickEvent& o) : persistentCount_(o.persistentCount_) {
    for (auto& l : o.listeners_)
        if (l.persistent) listeners_.push_back(l);
}

void ClickEvent::Add(std::string id, std::shared_ptr<LifeBlock> life, std::function<void()> fn,
                     bool persistent) {
    for (auto& l : listeners_)
        if (l.id == id) return;  // never doubled
    Listener l;
    l.id = std::move(id);
    l.life = std::move(life);
    l.fn = std::move(fn);
    l.persistent = persistent;
    listeners_.push_back(std::move(l));
}

void ClickEvent::Remove(const std::string& id) {
    std::erase_if(listeners_, [&](const Listener& l) { return !l.persistent && l.id == id; });
}

void ClickEvent::RemoveAllListeners() {
    std::erase_if(listeners_, [](const Listener& l) { return !l.persistent; });
}

int ClickEvent::runtimeListenerCount() const {
    return static_cast<int>(
        std::count_if(listeners_.begin(), listeners_.end(), [](auto& l) { return !l.persistent; }));
}

void ClickEvent::Invoke() {
    // Listeners may add or remove listeners: a removed one is not called, an added one waits.
    std::vector<std::string> ids;
    for (auto& l : listeners_) ids.push_back(l.id);
    for (const std::string& id : ids) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](auto& l) { return l.id == id; });
        if (it == listeners_.end()) continue;
        if (it->persistent) {
            if (Component* c = it->target.Get()) {
                // Called through a copy, because the listener may change the list and so move or
                // destroy the stored function while it runs.
                auto call = it->call;
                call(c);
            }
            continue;
        }
        // The function holds a plain pointer to its object, so it must not run once that object is
        // gone. Listeners added under a key have no life block and pass this test.
        if (it->life && !it->life->object) continue;
        auto fn = it->fn;
        fn();
    }
}

Graphic* Button::Target() const {
    // An assigned graphic wins; otherwise the lookup is repeated on each call, so a graphic added
    // later is found.
    if (Graphic* g = targetGraphic.Get()) return g;
    return object().GetComponent<Graphic>();
}

void Button::Show() {
    if (Graphic* g = Target()) g->stateTint = pressed() && interactable ? pressedTint : Color::White();
}

void Button::OnPointerDown(const PointerEvent&) {
    down_ = inside_ = true;
    Show();
}
void Button::OnPointerUp(const PointerEvent&) {
    down_ = false;
    Show();
}
void Button::OnPointerEnter(const PointerEvent&) {
    inside_ = true;
    Show();
}
void Button::OnPointerExit(const PointerEvent&) {
    inside_ = false;
    Show();
}
void Button::OnPointerClick(const PointerEvent&) {
    if (interactable) onClick.Invoke();
}
void Button::OnDisable() {
    down_ = inside_ = false;
    Show();
}

}  // namespace engine::ui
