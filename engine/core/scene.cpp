/*
 * Builds the object tree under two hidden roots, one for the scene and one for templates, and
 * takes it apart again. New objects get a handle slot and copy their template and active state
 * from the parent. Destroy only marks and queues; the Remove methods do the real work in a fixed
 * order: callbacks first, then routines, update lists and handles, and the memory last.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/lifecycle.h"

namespace engine {

Scene::Scene(std::uint64_t seed)
    : random_(seed),
      routines_(time_, [this](Behaviour& b, std::exception_ptr e) { ReportFault(b, "routine", std::move(e)); }),
      sceneRoot_(std::make_unique<GameObject>(*this, "<scene>")),
      templateRoot_(std::make_unique<GameObject>(*this, "<templates>")) {
    sceneRoot_->isHiddenRoot_ = true;
    // CreateObject copies this flag from the parent, so without it new top-level objects would
    // start inactive.
    sceneRoot_->activeInHierarchy_ = true;
    templateRoot_->isHiddenRoot_ = true;
    templateRoot_->isTemplate_ = true;
    templateRoot_->activeSelf_ = false;
}

// The loops test for emptiness again after each removal, so objects that a callback adds are
// removed too. Services go newest first: one that requested another in its constructor was stored
// after it, and so is destroyed before it.
Scene::~Scene() {
    // Objects first, with their OnDisable / OnDestroy, while services still exist.
    while (!sceneRoot_->children_.empty()) RemoveObject(*sceneRoot_->children_.back());
    while (!templateRoot_->children_.empty()) RemoveObject(*templateRoot_->children_.back());
    while (!services_.empty()) services_.pop_back();
}

GameObject& Scene::RootFor(const GameObject* parent, bool templatePool) {
    if (parent != nullptr) return const_cast<GameObject&>(*parent);
    return templatePool ? *templateRoot_ : *sceneRoot_;
}

const std::vector<std::unique_ptr<GameObject>>& Scene::roots() const { return sceneRoot_->children_; }

void Scene::RegisterObject(GameObject& o) {
    o.handleTable_ = &handles_;
    o.handleIndex_ = handles_.Allocate(&o, HandleTable::Kind::object);
    o.handleGeneration_ = handles_.generation(o.handleIndex_);
}

void Scene::RegisterBehaviour(Behaviour& b) {
    b.handleTable_ = &handles_;
    b.handleIndex_ = handles_.Allocate(&b, HandleTable::Kind::behaviour);
    b.handleGeneration_ = handles_.generation(b.handleIndex_);
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    GameObject& under = RootFor(parent, false);
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& o = *owned;
    RegisterObject(o);
    o.isTemplate_ = under.isTemplate_;
    o.parent_ = &under;
    o.activeInHierarchy_ = under.activeInHierarchy_;
    under.children_.push_back(std::move(owned));
    return o;
}

GameObject& Scene::CreateTemplate(std::string name) { return CreateObject(std::move(name), templateRoot_.get()); }

void Scene::Destroy(GameObject& object) {
    if (object.destroyRequested_ || object.isHiddenRoot_) return;
    object.destroyRequested_ = true;
    // Queued as a handle, not a pointer: if a parent and its child are both queued, removing the
    // parent releases the child's handle as well, and the child's entry then reads as empty.
    destroyedObjects_.push_back(object.handle());
}

void Scene::Destroy(Behaviour& behaviour) {
    if (behaviour.destroyRequested_) return;
    behaviour.destroyRequested_ = true;
    destroyedBehaviours_.push_back(behaviour.handle());
}

void Scene::BeginLoad() { ++loading_; }

void Scene::EndLoad() {
    // Loads nest: after two BeginLoad calls the first EndLoad takes the count from 2 to 1 and
    // returns, and the second reaches 0 and goes on. An EndLoad without a load does nothing.
    if (loading_ == 0 || --loading_ > 0) return;
    // Walked by index with the size read anew, since callbacks may add top-level objects and move
    // the vector's storage.
    for (std::size_t i = 0; i < sceneRoot_->children_.size(); ++i) Lifecycle::SyncTree(*sceneRoot_->children_[i]);
}

GameObject* Scene::FindObject(std::string_view name, bool includeInactive) const {
    const GameObject* found = nullptr;
    VisitObjects(includeInactive, [&](const GameObject& o) {
        if (o.name() == name) found = &o;
        return found == nullptr;
    });
    return const_cast<GameObject*>(found);
}

void Scene::VisitObjects(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
    for (const auto& r : sceneRoot_->children_) {
        if (!r->Visit(includeInactive, visit)) return;
    }
}

void Scene::OnPhase(FramePhase phase, std::function<void()> hook) { phaseHooks_.emplace_back(phase, std::move(hook)); }

void Scene::RemoveBehaviour(Behaviour& b) {
    if (b.enabledDelivered_) {
        b.enabledDelivered_ = false;
        Lifecycle::RemoveFromUpdateLists(b);
        Guard(b, "OnDisable", [&b] { b.OnDisable(); });
    }
    b.removed_ = true;
    if (b.awoken_) Guard(b, "OnDestroy", [&b] { b.OnDestroy(); });
    // Comes after the callbacks, so routines started in OnDisable or OnDestroy end here too.
    routines_.StopAll(b);
    Lifecycle::RemoveFromUpdateLists(b);
    handles_.Release(b.handleIndex_);
    auto& list = b.object_->behaviours_;
    auto it = std::find_if(list.begin(), list.end(), [&b](const auto& p) { return p.get() == &b; });
    // Moved out before the erase, so the destructor runs at the end of the scope, when the list no
    // longer has the entry.
    std::unique_ptr<Behaviour> owned = std::move(*it);
    list.erase(it);
}

void Scene::RemoveObject(GameObject& o) {
    Lifecycle::Deactivate(o);
    // Runs OnDestroy through the whole tree, parents before children, before ReleaseTree frees any
    // handle, so a callback can still reach other objects of the tree through handles. Behaviours
    // that never awoke get no OnDestroy.
    std::function<void(GameObject&)> destroyCallbacks = [&](GameObject& node) {
        for (std::size_t i = 0; i < node.behaviours_.size(); ++i) {
            Behaviour& b = *node.behaviours_[i];
            b.removed_ = true;
            if (b.awoken_) Guard(b, "OnDestroy", [&b] { b.OnDestroy(); });
        }
        for (std::size_t i = 0; i < node.children_.size(); ++i) destroyCallbacks(*node.children_[i]);
    };
    destroyCallbacks(o);
    ReleaseTree(o);
    auto& siblings = o.parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&o](const auto& c) { return c.get() == &o; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
}

void Scene::ReleaseTree(GameObject& o) {
    for (auto& b : o.behaviours_) {
        // Set again to cover behaviours that were added while the callbacks ran.
        b->removed_ = true;
        routines_.StopAll(*b);
        Lifecycle::RemoveFromUpdateLists(*b);
        handles_.Release(b->handleIndex_);
    }
    for (auto& c : o.children_) ReleaseTree(*c);
    handles_.Release(o.handleIndex_);
}

}  // namespace engine
