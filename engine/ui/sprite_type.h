#pragma once
// Registry description of sprite fields: they read as the sprite's name, or none when
// empty. Sprites are assigned by code, so a write through the registry may only clear
// the field or name the sprite it already holds.

#include <memory>

#include "engine/core/type_of.h"
#include "engine/render/sprite.h"

namespace engine {

template <>
struct TypeInfo<std::shared_ptr<Sprite>> {
    static const TypeDesc& Get();
};

}  // namespace engine
