#pragma once
// Scene objects: a name, an active flag, a layer, a transform, ordered children
// and attached behaviours. Objects are created, copied and destroyed through the
// Scene, which owns them; hold other objects only through handles.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Ref<GameObject> handle() const { return {handleTable_, handleIndex_, handleGeneration_}; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation changes run OnEnable / OnDisable (and a first Awake) at once.
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // The parent object; nullptr for a root of the scene or of a template.
    GameObject* parent() const;
    std::size_t childCount() const { return children_.size(); }
    GameObject& child(std::size_t i) const { return *children_[i]; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    // Moves under `newParent` (nullptr: a scene root), keeping the world placement
    // when `worldPositionStays`, else the local one; becomes the last child.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    bool IsChildOf(const GameObject& ancestor) const;
    std::size_t siblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // A descendant by "child/grandchild" path of names, or nullptr.
    GameObject* Find(std::string_view path) const;

    // Attaches a new behaviour. On an object active in the hierarchy it is awoken
    // and enabled before this returns.
    template <class T, class... Args>
    T& AddBehaviour(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& b = *owned;
        Attach(std::move(owned));
        return b;
    }

    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

    // First behaviour of type T on this object (whatever its state), or nullptr.
    template <class T>
    T* GetBehaviour() const {
        for (const auto& b : behaviours_) {
            if (auto* t = dynamic_cast<T*>(b.get()); t != nullptr && !b->removed_) return t;
        }
        return nullptr;
    }
    // First behaviour of type T on this object, which it must have: throws
    // MissingBehaviourError when it has none.
    template <class T>
    T& Require() const {
        if (T* t = GetBehaviour<T>()) return *t;
        throw MissingBehaviourError(nullptr, MissingBehaviourMessage(*this, typeid(T)));
    }
    // Nearest among this object and its parents; inactive objects are skipped unless asked.
    template <class T>
    T* GetBehaviourInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o != nullptr; o = o->parent()) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            if (T* t = o->GetBehaviour<T>()) return t;
        }
        return nullptr;
    }
    // First among this object and its descendants, depth-first in child order.
    template <class T>
    T* GetBehaviourInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Visit(includeInactive, [&](const GameObject& o) {
            found = o.GetBehaviour<T>();
            return found == nullptr;
        });
        return found;
    }
    // GetBehaviourInParent and GetBehaviourInChildren for a behaviour that must be
    // there: they throw MissingBehaviourError when there is none.
    template <class T>
    T& RequireInParent(bool includeInactive = false) const {
        if (T* t = GetBehaviourInParent<T>(includeInactive)) return *t;
        throw MissingBehaviourError(nullptr, MissingBehaviourMessage(*this, typeid(T), " on itself or above it"));
    }
    template <class T>
    T& RequireInChildren(bool includeInactive = false) const {
        if (T* t = GetBehaviourInChildren<T>(includeInactive)) return *t;
        throw MissingBehaviourError(nullptr, MissingBehaviourMessage(*this, typeid(T), " on itself or below it"));
    }
    template <class T>
    std::vector<T*> GetBehavioursInChildren(bool includeInactive = false) const {
        std::vector<T*> all;
        GetBehavioursInChildren(all, includeInactive);
        return all;
    }
    // The same into `all`, which is cleared first: a caller that asks every frame keeps one
    // list and allocates nothing once it is large enough.
    template <class T>
    void GetBehavioursInChildren(std::vector<T*>& all, bool includeInactive = false) const {
        all.clear();
        AppendBehavioursInChildren(all, includeInactive);
    }
    // The same added to the end of `all`.
    template <class T>
    void AppendBehavioursInChildren(std::vector<T*>& all, bool includeInactive = false) const {
        Visit(includeInactive, [&](const GameObject& o) {
            for (const auto& b : o.behaviours_) {
                if (auto* t = dynamic_cast<T*>(b.get()); t != nullptr && !b->removed_) all.push_back(t);
            }
            return true;
        });
    }

    // Depth-first over this object and its descendants in child order, skipping
    // inactive subtrees unless asked; `visit` returns false to stop.
    template <class F>
    bool Visit(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!visit(*this)) return false;
        for (const auto& c : children_) {
            if (!c->Visit(includeInactive, visit)) return false;
        }
        return true;
    }

    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class Scene;
    friend class Lifecycle;

    void Attach(std::unique_ptr<Behaviour> behaviour);

    Scene* scene_;
    std::string name_;
    Transform transform_;
    GameObject* parent_ = nullptr;  // the hidden root for top-level objects
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    const HandleTable* handleTable_ = nullptr;
    std::uint32_t handleIndex_ = 0;
    std::uint32_t handleGeneration_ = 0;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;  // part of a template: never awake, never found by scene lookups
    bool isHiddenRoot_ = false;
    bool destroyRequested_ = false;
};

}  // namespace engine
