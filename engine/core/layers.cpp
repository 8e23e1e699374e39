/*
 * Keeps a fixed table of layer names, where the position is the layer number and an empty string
 * marks an unnamed layer.
 */
#include "engine/core/layers.h"

#include <stdexcept>

namespace engine {

Layers::Layers() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

int Layers::NameToLayer(std::string_view name) const {
    // The lowest match wins. Unnamed entries are skipped, so an empty name gives -1 and not layer
    // 3.
    for (int i = 0; i < count; ++i) {
        if (!names_[static_cast<std::size_t>(i)].empty() && names_[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) const {
    static const std::string none;
    if (layer < 0 || layer >= count) return none;
    return names_[static_cast<std::size_t>(layer)];
}

int Layers::Add(std::string_view name) {
    if (int existing = NameToLayer(name); existing >= 0) return existing;
    // Starting at 8 leaves the unnamed layers 3, 6 and 7 untouched.
    for (int i = 8; i < count; ++i) {
        if (names_[static_cast<std::size_t>(i)].empty()) {
            names_[static_cast<std::size_t>(i)] = std::string(name);
            return i;
        }
    }
    throw std::length_error("all 32 layers are in use");
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (std::string_view n : names) {
        // "Water" and "UI" give 16 | 32 = 48.
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    }
    return mask;
}

}  // namespace engine
