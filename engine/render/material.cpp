#include "engine/render/material.h"

namespace engine {

Material::Material(std::string name, ShaderKind shader) : name_(std::move(name)), shader_(shader) {
    SetColor(Color{1.0f, 1.0f, 1.0f, 1.0f});
}

bool Material::HasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }

Color Material::GetColor(std::string_view property) const {
    const auto it = colors_.find(property);
    return it == colors_.end() ? Color{0.0f, 0.0f, 0.0f, 0.0f} : it->second;
}

void Material::SetColor(std::string_view property, const Color& color) {
    const auto it = colors_.find(property);
    if (it == colors_.end()) {
        colors_.emplace(std::string(property), color);
    } else {
        it->second = color;
    }
}

float Material::GetFloat(std::string_view property) const {
    const auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    const auto it = floats_.find(property);
    if (it == floats_.end()) {
        floats_.emplace(std::string(property), value);
    } else {
        it->second = value;
    }
}

Material::TextureSlot& Material::Slot(std::string_view property) {
    auto it = textures_.find(property);
    if (it == textures_.end()) it = textures_.emplace(std::string(property), TextureSlot{}).first;
    return it->second;
}

const Material::TextureSlot* Material::FindSlot(std::string_view property) const {
    const auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : &it->second;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    const TextureSlot* slot = FindSlot(property);
    return slot == nullptr ? nullptr : slot->texture;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    Slot(property).texture = std::move(texture);
}

Vec2 Material::GetTextureOffset(std::string_view property) const {
    const TextureSlot* slot = FindSlot(property);
    return slot == nullptr ? Vec2{0.0f} : slot->offset;
}

void Material::SetTextureOffset(std::string_view property, Vec2 offset) { Slot(property).offset = offset; }

Vec2 Material::GetTextureScale(std::string_view property) const {
    const TextureSlot* slot = FindSlot(property);
    return slot == nullptr ? Vec2{1.0f} : slot->scale;
}

void Material::SetTextureScale(std::string_view property, Vec2 scale) { Slot(property).scale = scale; }

}  // namespace engine
