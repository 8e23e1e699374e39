/*
 * Keeps the object tree: each parent owns its children through unique_ptr, while parent_ is a
 * plain back pointer. Top-level objects hang under a hidden root, which parent() reports as null
 * but the internal walks still pass through. Changes to activity, parent or behaviours end in a
 * Lifecycle call, made once the tree or list is up to date.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/lifecycle.h"
#include "engine/core/scene.h"

namespace engine {

std::string MissingBehaviourMessage(const GameObject& object, const std::type_info& type, const char* where) {
    return "'" + object.name() + "' has no " + detail::ShortTypeName(type.name()) + where;
}

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::parent() const {
    return (parent_ == nullptr || parent_->isHiddenRoot_) ? nullptr : parent_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Lifecycle::Refresh(*this);
}

// An object counts as its own child here, which lets SetParent refuse both itself and its
// descendants with one test.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    GameObject& target = newParent != nullptr ? *newParent : scene_->RootFor(nullptr, isTemplate_);
    if (target.IsChildOf(*this)) {
        scene_->log().Write("core: SetParent refused: '" + target.name() + "' is '" + name_ + "' or one of its descendants");
        return;
    }
    // Hidden roots are exempt because a null parent already resolves to the root matching
    // isTemplate_.
    if (target.isTemplate_ != isTemplate_ && !target.isHiddenRoot_) {
        scene_->log().Write("core: SetParent refused: '" + name_ + "' cannot move between a template and the scene");
        return;
    }
    // Taken before relinking, while the old parent chain still defines the world pose.
    const Vec3 worldPosition = transform_.position();
    const Quat worldRotation = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();

    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    // Ownership is moved out first; erasing the slot while it still held the pointer would destroy
    // this object in mid-call.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = &target;
    target.children_.push_back(std::move(self));

    if (worldPositionStays) {
        transform_.SetPosition(worldPosition);
        transform_.SetRotation(worldRotation);
        const Transform* p = transform_.parent();
        const Vec3 parentScale = p != nullptr ? p->lossyScale() : Vec3(1.0f);
        // A world scale of 6 under a parent scale of 2 gives local 3; a zero parent scale gives 0
        // instead of dividing by zero.
        auto divide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        transform_.SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                                  divide(worldScale.z, parentScale.z)});
    }
    Lifecycle::Refresh(*this);
}

std::size_t GameObject::siblingIndex() const {
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return i;
    }
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = parent_->children_;
    const std::size_t from = siblingIndex();
    // Too large an index means the last place. The target counts positions after removal: moving A
    // to 2 in A B C D gives B C A D.
    const std::size_t to = std::min(index, siblings.size() - 1);
    if (from == to) return;
    std::unique_ptr<GameObject> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(parent_->children_.size() - 1); }

// Descends one name per segment, taking the first match among siblings without backtracking; an
// empty path yields this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : current->children_) {
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

void GameObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour& b = *behaviour;
    b.object_ = this;
    scene_->RegisterBehaviour(b);
    behaviours_.push_back(std::move(behaviour));
    // Comes last, so the behaviour is already registered and owned by the object when its state is
    // synced.
    Lifecycle::Sync(b);
}

}  // namespace engine
