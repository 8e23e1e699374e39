/*
 * Compares what each behaviour has been told with what its object's activity and its own enabled
 * flag now call for, and delivers the difference. Sync does this for one behaviour. Refresh and
 * Deactivate update an object's activity first, then sync its behaviours, then go down to its
 * children, while SyncTree only delivers what existing flags require. Enabled behaviours that have
 * started join the scene's update lists; the others wait in pendingStarts_.
 */
#include "engine/core/lifecycle.h"

#include "engine/core/scene.h"

namespace engine {

void Lifecycle::Sync(Behaviour& b) {
    GameObject& o = *b.object_;
    Scene& s = o.scene();
    // Nothing is marked as delivered here, so a later Sync, such as the one that ends Instantiate,
    // still finds the work to do.
    if (s.loading_ > 0 || b.removed_ || o.isTemplate_) return;
    if (o.activeInHierarchy_ && !b.awoken_) {
        // Set before the callback, so a Sync reached from inside Awake does not run it again.
        b.awoken_ = true;
        s.Guard(b, "Awake", [&b] { b.Awake(); });
    }
    // Read after Awake, which may change these flags: an object that Awake deactivates gets no
    // OnEnable.
    const bool wantEnabled = o.activeInHierarchy_ && b.enabled_ && !b.removed_;
    if (wantEnabled && !b.enabledDelivered_) {
        b.enabledDelivered_ = true;
        if (b.started_) {
            AddToUpdateLists(b);
        } else if (!b.startPending_) {
            // Prevents a second queue entry when the behaviour is disabled and enabled again while
            // its start is pending.
            b.startPending_ = true;
            s.pendingStarts_.push_back(b.handle());
        }
        s.Guard(b, "OnEnable", [&b] { b.OnEnable(); });
    } else if (!wantEnabled && b.enabledDelivered_) {
        b.enabledDelivered_ = false;
        RemoveFromUpdateLists(b);
        s.Guard(b, "OnDisable", [&b] { b.OnDisable(); });
    }
}

void Lifecycle::Refresh(GameObject& o) {
    const bool parentActive = o.parent_ != nullptr && o.parent_->activeInHierarchy_;
    const bool now = parentActive && o.activeSelf_;
    if (now == o.activeInHierarchy_) {
        // Same activity, new place: an object moved out of a tree that is still being
        // created (a copy whose Awake steps run) would otherwise never be woken.
        if (now) SyncTree(o);
        return;
    }
    o.activeInHierarchy_ = now;
    // Callbacks may attach behaviours or children; indices keep the walk valid.
    for (std::size_t i = 0; i < o.behaviours_.size(); ++i) Sync(*o.behaviours_[i]);
    for (std::size_t i = 0; i < o.children_.size(); ++i) Refresh(*o.children_[i]);
}

void Lifecycle::SyncRegisteringFirst(GameObject& o) {
    for (std::size_t i = 0; i < o.behaviours_.size(); ++i) {
        if (o.behaviours_[i]->RegistersFirst()) Sync(*o.behaviours_[i]);
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) SyncRegisteringFirst(*o.children_[i]);
}

void Lifecycle::SyncAll(GameObject& o) {
    for (std::size_t i = 0; i < o.behaviours_.size(); ++i) Sync(*o.behaviours_[i]);
    for (std::size_t i = 0; i < o.children_.size(); ++i) SyncAll(*o.children_[i]);
}

void Lifecycle::SyncTree(GameObject& o) {
    // A full pass of its own, so a registering behaviour deep in the tree wakes before an ordinary
    // one at the top. The second pass finds it current and does nothing.
    SyncRegisteringFirst(o);
    SyncAll(o);
}

void Lifecycle::Deactivate(GameObject& o) {
    if (!o.activeInHierarchy_) return;
    o.activeInHierarchy_ = false;
    for (std::size_t i = 0; i < o.behaviours_.size(); ++i) Sync(*o.behaviours_[i]);
    for (std::size_t i = 0; i < o.children_.size(); ++i) Deactivate(*o.children_[i]);
}

void Lifecycle::AddToUpdateLists(Behaviour& b) {
    Scene& s = b.scene();
    if (b.hasUpdate_ && b.updateSlot_ < 0) {
        b.updateSlot_ = static_cast<std::int32_t>(s.updates_.size());
        s.updates_.push_back(&b);
    }
    if (b.hasLateUpdate_ && b.lateUpdateSlot_ < 0) {
        b.lateUpdateSlot_ = static_cast<std::int32_t>(s.lateUpdates_.size());
        s.lateUpdates_.push_back(&b);
    }
}

void Lifecycle::RemoveFromUpdateLists(Behaviour& b) {
    Scene& s = b.scene();
    if (b.updateSlot_ >= 0) {
        // Cleared, not erased, so the slots stored in other behaviours stay right: removing slot 1
        // of three leaves the last at 2.
        s.updates_[static_cast<std::size_t>(b.updateSlot_)] = nullptr;
        s.updatesHaveHoles_ = true;
        b.updateSlot_ = -1;
    }
    if (b.lateUpdateSlot_ >= 0) {
        s.lateUpdates_[static_cast<std::size_t>(b.lateUpdateSlot_)] = nullptr;
        s.lateUpdatesHaveHoles_ = true;
        b.lateUpdateSlot_ = -1;
    }
}

}  // namespace engine
