#pragma once
// A button: a click (press and release on it) calls its listeners, unless the button is disabled
// or not interactable. While pressed, its target graphic is drawn darker (the colour stays as set).
//
// Listeners: added at run time by identity (object and method, or a function with a key), never
// doubled, removed the same way, also from inside a click; persistent ones, wired by a scene builder
// with constant arguments, call a component's method and stay through RemoveAllListeners. A
// listener whose object is destroyed is skipped.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class ClickEvent {
  public:
    ClickEvent() = default;
    // A copy (a button copied from a template) takes the persistent listeners only: run-time ones
    // belong to whoever added them to the original.
    ClickEvent(const ClickEvent& o);
    ClickEvent& operator=(const ClickEvent&) = delete;
    template <class T>
    void AddListener(T* obj, void (T::*method)()) {
        Add(
            Identity(obj, method), LifeOf(obj), [obj, method] { (obj->*method)(); }, false);
    }
    template <class T>
    void RemoveListener(T* obj, void (T::*method)()) {
        Remove(Identity(obj, method));
    }
    // A function under a key of the caller's choosing (the same key adds it once).
    void AddListener(const std::string& key, std::function<void()> fn) {
        Add("key:" + key, nullptr, std::move(fn), false);
    }
    void RemoveListener(const std::string& key) { Remove("key:" + key); }
    // Wired by a scene builder: `target->method(args...)` on every click.
    template <class T, class... P, class... A>
    void AddPersistentListener(T* target, void (T::*method)(P...), A... args) {
        Listener l;
        l.id = Identity(target, method) + ":persistent:" + std::to_string(persistentCount_++);
        l.persistent = true;
        l.target = target;
        l.call = [method, args...](Component* c) { (static_cast<T*>(c)->*method)(args...); };
        listeners_.push_back(std::move(l));
    }
    void RemoveAllListeners();  // the run-time ones; persistent ones stay
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    int runtimeListenerCount() const;
    void Invoke();

  private:
    struct Listener {
        std::string id;
        std::shared_ptr<LifeBlock> life;  // set for listeners on engine objects
        std::function<void()> fn;
        bool persistent = false;
        Ref<Component> target;  // persistent listeners (copied with templates, remapped)
        std::function<void(Component*)> call;
    };
    template <class T, class M>
    static std::string Identity(T* obj, M method) {
        std::string id(reinterpret_cast<const char*>(&obj), sizeof obj);
        id.append(reinterpret_cast<const char*>(&method), sizeof method);
        return id;
    }
    template <class T>
    static std::shared_ptr<LifeBlock> LifeOf(T* obj) {
        if constexpr (std::is_base_of_v<EngineObject, T>)
            return obj ? obj->Life() : nullptr;
        else
            return nullptr;
    }
    void Add(std::string id, std::shared_ptr<LifeBlock> life, std::function<void()> fn, bool persistent);
    void Remove(const std::string& id);
    std::vector<Listener> listeners_;
    int persistentCount_ = 0;
};

class Button final : public Cloneable<Button>,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
  public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // empty: the graphic on the button's object
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    ClickEvent onClick;

    bool pressed() const { return down_ && inside_; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;

  protected:
    void OnDisable() override;

  private:
    Graphic* Target() const;
    void Show();
    bool down_ = false, inside_ = false;
};

}  // namespace engine::ui
