/*
 * Implements the tree side of a scene object: who owns whom, sibling order, effective activity and
 * the attaching of components. A parent owns its children and the runtime owns the roots, so
 * moving an object means moving its owning pointer between two such lists. Changes that flip the
 * effective active state or add a component are reported to the runtime, which does the rest.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

SceneObject::SceneObject(Runtime& runtime, std::string n)
    : name(std::move(n)), runtime_(&runtime), transform_(*this) {}

SceneObject::~SceneObject() {
    // Components and children go before this object's own reference block is cleared.
    components_.clear();
    children_.clear();
}

// One cleared flag on the way up is enough to make the object inactive, and a hierarchy whose root
// is a template is inactive whatever its flags say.
bool SceneObject::activeInHierarchy() const {
    const SceneObject* o = this;
    for (; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
        if (!o->parent_ && o->isTemplate_) return false;
    }
    return true;
}

// Under an inactive ancestor only the flag changes and the runtime is not told, since the
// effective state was false before and stays so.
void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    const bool was = activeInHierarchy();
    activeSelf_ = value;
    const bool now = activeInHierarchy();
    if (was != now) runtime_->OnObjectActivation(*this, now);
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

SceneObject* SceneObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("'{}' has no child {}", name, index);
        return nullptr;
    }
    return children_[static_cast<size_t>(index)].get();
}

SceneObject* SceneObject::FindChild(const std::string& childName) const {
    for (auto& c : children_)
        if (c->name == childName) return c.get();
    return nullptr;
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingList() {
    return parent_ ? parent_->children_ : runtime_->RootList();
}

int SceneObject::GetSiblingIndex() const {
    auto& list = const_cast<SceneObject*>(this)->SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

// The target counts positions after the removal: in A B C D, moving A to 2 leaves B C D and then
// gives B C A D. Out-of-range values are clamped, which is how a huge index means last.
void SceneObject::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    const int from = GetSiblingIndex();
    if (from < 0) return;
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto self = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // IsChildOf counts the object itself, so this also refuses making it its own parent; either
    // would form a loop no upward walk could leave.
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("cannot put '{}' under its own descendant '{}'", name, newParent->name);
        return;
    }
    if (isTemplate_) {
        Log::Error("the template '{}' cannot be moved", name);
        return;
    }
    // World values must be read while the old parent is still linked.
    const Vec3 pos = transform_.position();
    const Quat rot = transform_.rotation();
    const Vec3 scale = transform_.lossyScale();
    const bool wasActive = activeInHierarchy();

    std::unique_ptr<SceneObject> self;
    auto& from = SiblingList();
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == this) {
            // Take ownership before erasing, or the erase would destroy this object.
            self = std::move(*it);
            from.erase(it);
            break;
        }
    if (!self) return;
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
        kept_ = false;
    } else {
        runtime_->AdoptRoot(std::move(self));
    }
    if (keepWorldPose) {
        transform_.SetPosition(pos);
        transform_.SetRotation(rot);
        // A world scale of 6 under a parent scaled by 2 becomes a local 3. Where the parent's
        // scale is nearly zero, the world value is used undivided.
        const Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3(1);
        auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-8f ? a : a / b; };
        transform_.SetLocalScale({safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)});
    }
    // Compared after the pose is restored, so whatever the runtime calls sees the final placement.
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) runtime_->OnObjectActivation(*this, nowActive);
}

// Owner and list entry are set before the runtime hears of the component.
void SceneObject::Attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    runtime_->OnComponentAttached(ref);
}

Component* SceneObject::AddCloned(const Component& source) {
    auto copy = source.Clone();
    if (!copy) {
        Log::Error("a component of '{}' ({}) cannot be copied; the copy goes without it",
                   source.object().name, typeid(source).name());
        return nullptr;
    }
    Component* raw = copy.get();
    Attach(std::move(copy));
    return raw;
}

}  // namespace engine
