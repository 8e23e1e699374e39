/*
 * Keeps two parallel lists: the material slots, and a flag per slot that tells whether it already
 * holds this renderer's own copy. Setting shared materials clears the flags, and materials()
 * copies the slots whose flag is still clear, so copying waits until it is asked for. Code that
 * adds or removes slots must resize both lists together.
 */
#include "engine/render/renderer.h"

namespace engine {

namespace {

std::shared_ptr<Material> OrDefault(std::shared_ptr<Material> material) {
    return material != nullptr ? std::move(material) : std::make_shared<Material>("Default-Material");
}

}  // namespace

// Copies pointers, not materials, so the flags start false even where the source owned its copy;
// otherwise both renderers would change one object.
Renderer::Renderer(const Renderer& other)
    : BehaviourOf<Renderer>(other), slots_(other.slots_), owned_(other.slots_.size(), false) {}

void Renderer::Reflect(TypeBuilder<Renderer>& t) { t.ReadOnly("materials", &Renderer::slots_); }

std::shared_ptr<Material> Renderer::sharedMaterial() const { return slots_.empty() ? nullptr : slots_.front(); }

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    for (auto& m : materials) m = OrDefault(std::move(m));
    slots_ = std::move(materials);
    owned_.assign(slots_.size(), false);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (slots_.empty()) {
        slots_.emplace_back();
        owned_.push_back(false);
    }
    slots_.front() = OrDefault(std::move(material));
    owned_.front() = false;
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (owned_[i]) continue;
        // The slot can be dereferenced unchecked because both setters pass their materials through
        // OrDefault.
        auto copy = std::make_shared<Material>(*slots_[i]);
        copy->SetName(copy->name() + " (Instance)");
        slots_[i] = std::move(copy);
        owned_[i] = true;
    }
    return slots_;
}

std::shared_ptr<Material> Renderer::material() {
    if (slots_.empty()) SetSharedMaterial(nullptr);
    return materials().front();
}

}  // namespace engine
