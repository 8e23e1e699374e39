#pragma once
// Surface description a renderer draws with: a shader kind and named colour, texture and
// float properties. Materials are shared between renderers through std::shared_ptr; a
// renderer that changes its look works on its own copies (Renderer::materials()).

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/type_builder.h"
#include "engine/render/texture.h"

namespace engine {

KELVARO_ENUM(ShaderKind, unlit, lit, transparent)

// Property names the built-in shaders read.
inline constexpr std::string_view mainColorProperty = "_Color";
inline constexpr std::string_view mainTextureProperty = "_MainTex";

class Material {
public:
    // A new material has the main colour white and no textures.
    explicit Material(std::string name = {}, ShaderKind shader = ShaderKind::lit);

    // Registry fields: "name" (read-only), "color", "mainTextureOffset", "mainTextureScale",
    // "mainTexture" (its name, read-only).
    static void Reflect(TypeBuilder<Material>& t);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    ShaderKind shader() const { return shader_; }
    void SetShader(ShaderKind shader) { shader_ = shader; }

    // Missing colours read as transparent black, missing floats as 0.
    bool HasColor(std::string_view property) const;
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& color);
    Color color() const { return mainColor_; }
    void SetColor(const Color& color) { mainColor_ = color; }

    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);

    // Textures are shared, never copied, by material copies.
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
    void SetMainTexture(std::shared_ptr<Texture> texture) { mainTexture_ = std::move(texture); }

    // Placement of a texture on the surface: uv' = uv * scale + offset; (0, 0) and (1, 1)
    // unless set.
    void SetTextureOffset(std::string_view property, Vec2 offset);
    Vec2 GetTextureScale(std::string_view property) const;
    Vec2 mainTextureOffset() const { return mainTextureOffset_; }
    void SetMainTextureOffset(Vec2 offset) { mainTextureOffset_ = offset; }
    Vec2 mainTextureScale() const { return mainTextureScale_; }
    void SetMainTextureScale(Vec2 scale) { mainTextureScale_ = scale; }

private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vec2 offset{0.0f};
        Vec2 scale{1.0f};
    };

    // Slots of the textures other than the main one.
    TextureSlot& Slot(std::string_view property);
    const TextureSlot* FindSlot(std::string_view property) const;

    std::string name_;
    ShaderKind shader_;
    // The main properties live apart from the rest, so the registry can reach them directly.
    Color mainColor_{1.0f, 1.0f, 1.0f, 1.0f};
    std::shared_ptr<Texture> mainTexture_;
    Vec2 mainTextureOffset_{0.0f};
    Vec2 mainTextureScale_{1.0f};
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
};

// Materials as renderers hold them: a record with the material's fields. A renderer never
// holds an empty one.
template <>
struct TypeInfo<std::shared_ptr<Material>> {
    static const TypeDesc& Get();
};

}  // namespace engine
