/*
 * Looks textures up by address and returns a GL name whose pixels and sampling match the source.
 * Get decides how much work a hit needs: Upload and ApplySampling when the texture or its revision
 * is new, ApplySampling alone when only the modes changed, otherwise just a bind. Both helpers act
 * on the texture bound at the time, so they must follow that bind. Sweep relies on the tick Get
 * stores.
 */
#include "engine/gl/gl_texture_cache.h"

#include <epoxy/gl.h>

namespace engine::gl {

namespace {

GLint WrapOf(TextureWrapMode mode) { return mode == TextureWrapMode::clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT; }
GLint FilterOf(FilterMode mode) { return mode == FilterMode::point ? GL_NEAREST : GL_LINEAR; }

}  // namespace

GlTextureCache::GlTextureCache() {
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // Only level 0 exists, and GL's default minifying filter wants mipmaps, without which the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [texture, gpu] : textures_) glDeleteTextures(1, &gpu.id);
    glDeleteTextures(1, &white_);
}

unsigned GlTextureCache::Get(const std::shared_ptr<const Texture>& texture, std::uint64_t tick) {
    // The white texture is returned without being bound, while the path below leaves its copy
    // bound to the active unit.
    if (texture == nullptr || texture->width() == 0 || texture->height() == 0) return white_;
    auto [it, inserted] = textures_.try_emplace(texture.get());
    GpuTexture& gpu = it->second;
    // An address can be reused after a texture dies. The old weak owner then locks to null, which
    // differs from `texture`, so the stale copy is replaced in full.
    const bool sameTexture = !inserted && gpu.owner.lock() == texture;
    if (gpu.id == 0) glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    if (!sameTexture || gpu.revision != texture->revision()) {
        const bool resized = !sameTexture || gpu.width != texture->width() || gpu.height != texture->height() ||
                             gpu.format != texture->format();
        gpu.owner = texture;
        Upload(*texture, gpu, resized);
        ApplySampling(*texture, gpu);
    } else if (gpu.wrap != texture->wrapMode() || gpu.filter != texture->filterMode()) {
        ApplySampling(*texture, gpu);
    }
    gpu.lastUsed = tick;
    return gpu.id;
}

void GlTextureCache::Sweep(std::uint64_t oldestKept) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        GpuTexture& gpu = it->second;
        // A dead texture's copy goes at the next sweep, however recent its last use.
        if (!gpu.owner.expired() && gpu.lastUsed >= oldestKept) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &gpu.id);
        it = textures_.erase(it);
    }
}

void GlTextureCache::Upload(const Texture& texture, GpuTexture& gpu, bool resized) {
    const bool rgb = texture.format() == TextureFormat::rgb24;
    const GLenum format = rgb ? GL_RGB : GL_RGBA;
    // Rows are read as tightly packed: three rgb24 pixels take 9 bytes, and the default alignment
    // of 4 would make GL step 12 and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A camera image changes every frame at one size: rewriting the pixels in place spares
    // the driver a new allocation each time.
    if (resized) {
        glTexImage2D(GL_TEXTURE_2D, 0, rgb ? GL_RGB8 : GL_RGBA8, texture.width(), texture.height(), 0, format,
                     GL_UNSIGNED_BYTE, texture.rawData().data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), format, GL_UNSIGNED_BYTE,
                        texture.rawData().data());
    }
    gpu.width = texture.width();
    gpu.height = texture.height();
    gpu.format = texture.format();
    gpu.revision = texture.revision();
}

void GlTextureCache::ApplySampling(const Texture& texture, GpuTexture& gpu) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(texture.wrapMode()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(texture.wrapMode()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, FilterOf(texture.filterMode()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, FilterOf(texture.filterMode()));
    gpu.wrap = texture.wrapMode();
    gpu.filter = texture.filterMode();
}

}  // namespace engine::gl
