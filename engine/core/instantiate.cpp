// Template copies: deep copy of objects and behaviours, remapping of handles
// that point inside the copied tree, then the copy's creation steps.

#include <unordered_map>

#include "engine/core/lifecycle.h"
#include "engine/core/registry_walk.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

// Packs slot and generation into one key: index 3 with generation 2 gives 0x300000002. The table
// is not part of the key, so the remapping loop checks it separately.
std::uint64_t KeyOf(const RefBase& r) { return (std::uint64_t{r.index} << 32) | r.generation; }

struct CopyState {
    std::unordered_map<std::uint64_t, RefBase> remap;
    std::vector<Behaviour*> copiedBehaviours;
};

}  // namespace

GameObject& Scene::Instantiate(const GameObject& source, GameObject* parent) {
    CopyState state;
    GameObject& under = RootFor(parent, false);

    // Creation steps wait until the whole copy exists and its handles are remapped.
    ++loading_;
    std::function<GameObject&(const GameObject&, GameObject&)> copyTree = [&](const GameObject& from,
                                                                              GameObject& into) -> GameObject& {
        GameObject& to = CreateObject(from.name(), &into);
        to.activeSelf_ = from.activeSelf_;
        // Set directly so that no callbacks run yet. The parent's flag is already final, because
        // each object is copied before its children.
        to.activeInHierarchy_ = into.activeInHierarchy_ && to.activeSelf_;
        to.layer_ = from.layer_;
        to.transform_.SetLocalPosition(from.transform_.localPosition());
        to.transform_.SetLocalRotation(from.transform_.localRotation());
        to.transform_.SetLocalScale(from.transform_.localScale());
        state.remap[KeyOf(from.handle())] = to.handle();
        for (const auto& b : from.behaviours_) {
            // A skipped behaviour gets no remap entry, so a copied handle to it is left as it was.
            if (b->removed_) continue;
            std::unique_ptr<Behaviour> copy = b->Clone();
            Behaviour& c = *copy;
            to.Attach(std::move(copy));
            state.remap[KeyOf(b->handle())] = c.handle();
            state.copiedBehaviours.push_back(&c);
        }
        for (const auto& child : from.children_) copyTree(*child, to);
        return to;
    };
    GameObject& copy = copyTree(source, under);

    // Remapping needs the finished map, since a behaviour near the root may point at a child
    // copied after it. Handles to targets outside the copied tree are not in the map and keep
    // their target.
    for (Behaviour* b : state.copiedBehaviours) {
        ForEachHandleField(b->Type(), RegistryAddress(*b), [&](const std::string&, const TypeDesc&, RefBase& ref) {
            if (ref.table != &handles_ || ref.index == 0) return;
            if (auto it = state.remap.find(KeyOf(ref)); it != state.remap.end()) ref = it->second;
        });
    }
    --loading_;
    // While the count is above zero Sync returns at once, so walking the copy would achieve
    // nothing.
    if (loading_ == 0) Lifecycle::SyncTree(copy);
    return copy;
}

}  // namespace engine
