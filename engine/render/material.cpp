/*
 * Keeps a material's properties in two places: the main colour and main texture in members of
 * their own, other named properties in maps. The by-name colour and texture accessors test for the
 * main name first and only then go to a map, so both routes to a main property reach the same
 * value. Reads never insert an entry, while writes create a missing one. The type description at
 * the end reuses the fields registered by Reflect, redirecting their accessors through a shared
 * pointer.
 */
#include "engine/render/material.h"

namespace engine {

namespace {

template <class T>
void Store(std::map<std::string, T, std::less<>>& map, std::string_view property, const T& value) {
    // The maps compare with std::less<>, so the lookup works on the string_view itself and a
    // std::string key is built only for a new property.
    const auto it = map.find(property);
    if (it == map.end()) {
        map.emplace(std::string(property), value);
    } else {
        it->second = value;
    }
}

}  // namespace

Material::Material(std::string name, ShaderKind shader) : name_(std::move(name)), shader_(shader) {}

void Material::Reflect(TypeBuilder<Material>& t) {
    t.ReadOnly("name", &Material::name_);
    t.Field("color", &Material::mainColor_);
    t.Field("mainTextureOffset", &Material::mainTextureOffset_);
    t.Field("mainTextureScale", &Material::mainTextureScale_);
    t.ReadOnly("mainTexture", &Material::mainTexture_);
}

bool Material::HasColor(std::string_view property) const {
    return property == mainColorProperty || colors_.find(property) != colors_.end();
}

Color Material::GetColor(std::string_view property) const {
    if (property == mainColorProperty) return mainColor_;
    const auto it = colors_.find(property);
    return it == colors_.end() ? Color{0.0f, 0.0f, 0.0f, 0.0f} : it->second;
}

void Material::SetColor(std::string_view property, const Color& color) {
    if (property == mainColorProperty) {
        mainColor_ = color;
    } else {
        Store(colors_, property, color);
    }
}

float Material::GetFloat(std::string_view property) const {
    const auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view property, float value) { Store(floats_, property, value); }

Material::TextureSlot& Material::Slot(std::string_view property) {
    auto it = textures_.find(property);
    // A new slot starts with offset 0 and scale 1, so setting just one part of it leaves the
    // others at neutral values. Map entries do not move on later insertions, so the returned
    // reference stays good.
    if (it == textures_.end()) it = textures_.emplace(std::string(property), TextureSlot{}).first;
    return it->second;
}

const Material::TextureSlot* Material::FindSlot(std::string_view property) const {
    const auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : &it->second;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    if (property == mainTextureProperty) {
        mainTexture_ = std::move(texture);
    } else {
        Slot(property).texture = std::move(texture);
    }
}

void Material::SetTextureOffset(std::string_view property, Vec2 offset) {
    if (property == mainTextureProperty) {
        mainTextureOffset_ = offset;
    } else {
        Slot(property).offset = offset;
    }
}

Vec2 Material::GetTextureScale(std::string_view property) const {
    if (property == mainTextureProperty) return mainTextureScale_;
    const TextureSlot* slot = FindSlot(property);
    // The fallback equals the default scale of a TextureSlot, so a property without a slot reads
    // the same as one whose scale was never set.
    return slot == nullptr ? Vec2{1.0f} : slot->scale;
}

// Built once, on the first call, and shared by later ones.
const TypeDesc& TypeInfo<std::shared_ptr<Material>>::Get() {
    // The material's own fields, reached through the pointer.
    static const TypeDesc desc = [] {
        TypeDesc d;
        d.name = "Material";
        d.kind = TypeKind::record;
        for (const FieldDesc& field : TypeOf<Material>().fields) {
            // The owner here is the address of the shared_ptr, not of the material. It is resolved
            // anew on each access, so a pointer that has since been replaced leads to the new
            // material; it must not be empty, as nothing here tests for null.
            auto material = [](void* owner) -> void* { return static_cast<std::shared_ptr<Material>*>(owner)->get(); };
            // Starts from a copy, so name and other details carry over. Only accessors that are
            // present get wrapped: wrapping an empty one would make it look callable and fail when
            // called.
            FieldDesc through = field;
            if (field.address) {
                through.address = [material, address = field.address](void* owner) { return address(material(owner)); };
            }
            if (field.get) {
                through.get = [material, get = field.get](void* owner) { return get(material(owner)); };
            }
            if (field.set) {
                through.set = [material, set = field.set](void* owner, const Value& value) {
                    return set(material(owner), value);
                };
            }
            if (field.onWrite) {
                through.onWrite = [material, onWrite = field.onWrite](void* owner) { onWrite(material(owner)); };
            }
            d.fields.push_back(std::move(through));
        }
        return d;
    }();
    return desc;
}

}  // namespace engine
