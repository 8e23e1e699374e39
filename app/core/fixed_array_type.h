#pragma once
// Registry description of fixed-size arrays (std::array), so fields such as the
// narration flags read as lists in tools and scenarios. Their length never changes.

#include <array>
#include <cstddef>

#include "engine/core/type_of.h"

namespace engine {

template <class T, std::size_t N>
struct TypeInfo<std::array<T, N>> {
    static const TypeDesc& Get() {
        static const TypeDesc desc = [] {
            TypeDesc d;
            d.name = "Array";
            d.kind = TypeKind::list;
            d.element = &TypeOf<T>;
            d.size = [](const void*) { return N; };
            d.at = [](void* a, std::size_t i) -> void* { return &(*static_cast<std::array<T, N>*>(a))[i]; };
            d.resize = [](void*, std::size_t) {};
            return d;
        }();
        return desc;
    }
};

}  // namespace engine
