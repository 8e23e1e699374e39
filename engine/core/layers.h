#pragma once
// Named object layers (0..31) and masks of them.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int count = 32;

    Layers();

    // Index of a named layer, or -1.
    int NameToLayer(std::string_view name) const;
    // Name of a layer ("" when unnamed).
    const std::string& LayerToName(int layer) const;
    // Names a free user layer (8 and up) and returns it; an existing name returns its layer.
    int Add(std::string_view name);
    // Mask of the named layers; unknown names add nothing.
    std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;

private:
    std::array<std::string, count> names_;
};

}  // namespace engine
