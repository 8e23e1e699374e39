#pragma once
// GPU copies of textures, uploaded again when a texture's pixels change (its revision) and
// resampled as its wrap and filter modes say. Copies of textures that died or have not been
// drawn for a while are freed.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/texture.h"

namespace engine::gl {

class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL name of the up-to-date copy of `texture`; an empty pointer or an empty texture
    // gives the white texture, so "no texture" draws the plain colour.
    unsigned Get(const std::shared_ptr<const Texture>& texture, std::uint64_t tick);
    unsigned white() const { return white_; }

    void Sweep(std::uint64_t oldestKept);

private:
    struct GpuTexture {
        unsigned id = 0;
        std::uint64_t revision = 0;
        int width = 0;
        int height = 0;
        TextureFormat format = TextureFormat::rgba32;
        TextureWrapMode wrap = TextureWrapMode::repeat;
        FilterMode filter = FilterMode::bilinear;
        std::weak_ptr<const Texture> owner;
        std::uint64_t lastUsed = 0;
    };

    static void Upload(const Texture& texture, GpuTexture& gpu, bool resized);
    static void ApplySampling(const Texture& texture, GpuTexture& gpu);

    std::unordered_map<const Texture*, GpuTexture> textures_;
    unsigned white_ = 0;
};

}  // namespace engine::gl
