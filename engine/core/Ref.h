#pragma once
// Safe references: a Ref reads as empty once its object or component is destroyed, and never dangles.
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

class EngineObject;

// Shared between an object and every reference to it; cleared when the object is destroyed.
struct LifeBlock {
    EngineObject* object = nullptr;
};

// Base of scene objects and components: what a Ref can point at.
class EngineObject {
  public:
    EngineObject() : life_(std::make_shared<LifeBlock>(LifeBlock{this})) {}
    EngineObject(const EngineObject&) : life_(std::make_shared<LifeBlock>(LifeBlock{this})) {}
    EngineObject& operator=(const EngineObject&) { return *this; }
    virtual ~EngineObject() { life_->object = nullptr; }
    const std::shared_ptr<LifeBlock>& Life() const { return life_; }
    bool Alive() const { return life_->object != nullptr; }

  protected:
    void MarkDead() { life_->object = nullptr; }

  private:
    std::shared_ptr<LifeBlock> life_;
};

class RefBase {
  public:
    virtual ~RefBase();
    // Points a reference copied with a cloned hierarchy at the clone's own part.
    virtual void Remap(const std::unordered_map<const EngineObject*, EngineObject*>& map) = 0;

  protected:
    RefBase() = default;
    static void NoteCopied(RefBase* ref);  // registers references copied during a clone
};

// Set while a hierarchy is being cloned; collects the references created by the copy.
class CloneScope {
  public:
    CloneScope();
    ~CloneScope();
    void RemapAll(const std::unordered_map<const EngineObject*, EngineObject*>& map);
    static CloneScope* Current();

  private:
    friend class RefBase;
    std::vector<RefBase*> copied_;
    CloneScope* previous_;
};

template <class T>
class Ref final : public RefBase {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Set(p); }
    Ref(const Ref& o) : block_(o.block_), ptr_(o.ptr_) { NoteCopied(this); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {
        Set(o.Get());
    }
    Ref& operator=(const Ref& o) {
        block_ = o.block_;
        ptr_ = o.ptr_;
        return *this;
    }
    Ref& operator=(T* p) {
        Set(p);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        block_.reset();
        ptr_ = nullptr;
        return *this;
    }

    T* Get() const { return (block_ && block_->object) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

    void Remap(const std::unordered_map<const EngineObject*, EngineObject*>& map) override {
        if (!block_ || !block_->object) return;
        auto it = map.find(block_->object);
        if (it == map.end()) return;
        Set(dynamic_cast<T*>(it->second));
    }

  private:
    void Set(T* p) {
        ptr_ = p;
        if (!p) {
            block_.reset();
            return;
        }
        const EngineObject* o;
        if constexpr (std::is_base_of_v<EngineObject, T>)
            o = p;
        else
            o = dynamic_cast<const EngineObject*>(p);
        block_ = o ? o->Life() : nullptr;
        if (!block_) ptr_ = nullptr;
    }

    std::shared_ptr<LifeBlock> block_;
    T* ptr_ = nullptr;
};

}  // namespace engine
