/*
 * Describes a shared sprite pointer to the registry as a scalar of string kind, through a reader
 * and a writer. The writer returns an error text, empty when the write is accepted.
 */
#include "engine/ui/sprite_type.h"

#include <string>

namespace engine {

const TypeDesc& TypeInfo<std::shared_ptr<Sprite>>::Get() {
    static const TypeDesc desc = detail::MakeScalarDesc(
        "Sprite", TypeKind::string,
        [](const void* address) {
            const auto& sprite = *static_cast<const std::shared_ptr<Sprite>*>(address);
            return sprite != nullptr ? Value(sprite->name()) : Value();
        },
        [](void* address, const Value& value) -> std::string {
            auto& sprite = *static_cast<std::shared_ptr<Sprite>*>(address);
            if (value.IsNone()) {
                sprite.reset();
                return {};
            }
            // Leaves the field untouched, so a name just read can be written back; an empty field
            // refuses any name.
            if (value.Is<std::string>() && sprite != nullptr && sprite->name() == value.As<std::string>()) return {};
            return "a sprite can only be cleared (none) through the registry, got " + value.ToString();
        });
    return desc;
}

}  // namespace engine
