#pragma once
// Surface description a renderer draws with: a shader kind and named colour, texture and
// float properties. Materials are shared between renderers through std::shared_ptr; a
// renderer that changes its look works on its own copy (see MeshRenderer::materials()).

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

enum class ShaderKind { unlit, lit, transparent };

// Property names the built-in shaders read.
inline constexpr std::string_view mainColorProperty = "_Color";
inline constexpr std::string_view mainTextureProperty = "_MainTex";

class Material {
public:
    // A new material has the main colour white and no textures.
    explicit Material(std::string name = {}, ShaderKind shader = ShaderKind::lit);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    ShaderKind shader() const { return shader_; }
    void SetShader(ShaderKind shader) { shader_ = shader; }

    // Missing colours read as transparent black, missing floats as 0.
    bool HasColor(std::string_view property) const;
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& color);
    Color color() const { return GetColor(mainColorProperty); }
    void SetColor(const Color& color) { SetColor(mainColorProperty, color); }

    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);

    // Textures are shared, never copied, by material copies. Missing ones read as empty.
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> mainTexture() const { return GetTexture(mainTextureProperty); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(mainTextureProperty, std::move(texture)); }

    // Placement of a texture on the surface: uv' = uv * scale + offset; (0, 0) and (1, 1)
    // unless set.
    Vec2 GetTextureOffset(std::string_view property) const;
    void SetTextureOffset(std::string_view property, Vec2 offset);
    Vec2 GetTextureScale(std::string_view property) const;
    void SetTextureScale(std::string_view property, Vec2 scale);
    Vec2 mainTextureOffset() const { return GetTextureOffset(mainTextureProperty); }
    void SetMainTextureOffset(Vec2 offset) { SetTextureOffset(mainTextureProperty, offset); }
    Vec2 mainTextureScale() const { return GetTextureScale(mainTextureProperty); }
    void SetMainTextureScale(Vec2 scale) { SetTextureScale(mainTextureProperty, scale); }

private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vec2 offset{0.0f};
        Vec2 scale{1.0f};
    };

    TextureSlot& Slot(std::string_view property);
    const TextureSlot* FindSlot(std::string_view property) const;

    std::string name_;
    ShaderKind shader_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
};

}  // namespace engine
