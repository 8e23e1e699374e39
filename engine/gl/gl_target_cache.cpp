/*
 * Keeps one GpuTarget record per render target, keyed by the target's address. Bind is the way in:
 * it compares the record with the target's size, depth and anti-aliasing, runs Release and then
 * Create on a mismatch, and stamps the tick that Sweep judges age by. The const methods use what
 * the last Bind built and create nothing. Whatever makes, binds or deletes GL objects here needs
 * the owning context current, the destructor included.
 */
#include "engine/gl/gl_target_cache.h"

#include <epoxy/gl.h>

namespace engine::gl {

namespace {

// Rounds up to the next format: 20 bits give GL_DEPTH_COMPONENT24, and more than 24 the float one.
// Create attaches no depth for zero bits, so they do not get here.
GLenum DepthFormat(int bits) {
    if (bits <= 16) return GL_DEPTH_COMPONENT16;
    if (bits <= 24) return GL_DEPTH_COMPONENT24;
    return GL_DEPTH_COMPONENT32F;
}

// An RGBA8 texture, sampled smoothly and clamped, as the bound framebuffer's colour.
unsigned AttachColourTexture(GLsizei width, GLsizei height) {
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // This storage is immutable, so a resized target needs a new texture rather than a new size
    // for this one.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    return texture;
}

// A depth buffer of `bits` as the bound framebuffer's depth.
unsigned AttachDepth(int bits, GLsizei width, GLsizei height) {
    unsigned depth = 0;
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, DepthFormat(bits), width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    return depth;
}

}  // namespace

GlTargetCache::~GlTargetCache() {
    for (auto& [target, gpu] : targets_) Release(gpu);
}

bool GlTargetCache::Bind(const RenderTarget& target, std::uint64_t tick) {
    GpuTarget& gpu = targets_[&target];
    // A new record has framebuffer 0 and so is built here. The sizes compared are the target's
    // own, zeros included, so an empty target is not rebuilt at each Bind.
    if (gpu.framebuffer == 0 || gpu.width != target.width() || gpu.height != target.height() ||
        gpu.depthBits != target.depthBits() || gpu.antiAliasing != target.antiAliasing()) {
        Release(gpu);
        Create(target, gpu);
    }
    gpu.lastUsed = tick;
    // Create may leave either framebuffer bound, or none after a failure, so the binding is set
    // here in every case.
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.sceneFramebuffer != 0 ? gpu.sceneFramebuffer : gpu.framebuffer);
    return gpu.complete;
}

unsigned GlTargetCache::SceneTexture(const RenderTarget& target) const {
    auto it = targets_.find(&target);
    return it != targets_.end() ? it->second.sceneColor : 0;
}

void GlTargetCache::BindPlain(const RenderTarget& target) const {
    auto it = targets_.find(&target);
    if (it != targets_.end()) glBindFramebuffer(GL_FRAMEBUFFER, it->second.framebuffer);
}

unsigned GlTargetCache::ColorTexture(const RenderTarget& target) const {
    auto it = targets_.find(&target);
    return it != targets_.end() ? it->second.color : 0;
}

unsigned GlTargetCache::FramebufferOf(const RenderTarget& target) const {
    auto it = targets_.find(&target);
    return it != targets_.end() ? it->second.framebuffer : 0;
}

// Reads whatever framebuffer is bound, so the plain one has to be bound first. The pixels must
// have room for four bytes each, 24 for a 3x2 target.
void GlTargetCache::ReadBack(RenderTarget& target) {
    if (target.width() == 0 || target.height() == 0) return;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, target.width(), target.height(), GL_RGBA, GL_UNSIGNED_BYTE, target.mutablePixels().data());
}

void GlTargetCache::Sweep(std::uint64_t oldestKept) {
    for (auto it = targets_.begin(); it != targets_.end();) {
        // A tick equal to the limit survives: with `oldestKept` 100, a target last bound at 99
        // goes and one at 100 stays.
        if (it->second.lastUsed >= oldestKept) {
            ++it;
            continue;
        }
        Release(it->second);
        it = targets_.erase(it);
    }
}

void GlTargetCache::Release(GpuTarget& gpu) {
    // GL ignores the name 0 in these calls, so a new or partly filled record can be released too.
    glDeleteFramebuffers(1, &gpu.framebuffer);
    glDeleteTextures(1, &gpu.color);
    glDeleteRenderbuffers(1, &gpu.depth);
    glDeleteFramebuffers(1, &gpu.sceneFramebuffer);
    glDeleteTextures(1, &gpu.sceneColor);
    glDeleteRenderbuffers(1, &gpu.sceneDepth);
    gpu = {};
}

void GlTargetCache::Create(const RenderTarget& target, GpuTarget& gpu) {
    gpu.width = target.width();
    gpu.height = target.height();
    gpu.depthBits = target.depthBits();
    // GL refuses zero-sized attachments; an empty target still gets a 1x1 framebuffer so
    // the caller's clear and draw calls stay valid.
    const GLsizei width = gpu.width > 0 ? gpu.width : 1;
    const GLsizei height = gpu.height > 0 ? gpu.height : 1;
    glGenFramebuffers(1, &gpu.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
    gpu.color = AttachColourTexture(width, height);
    if (gpu.depthBits > 0) gpu.depth = AttachDepth(gpu.depthBits, width, height);
    gpu.complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    // Recorded before the early return, and kept when the second framebuffer fails, so the next
    // Bind sees a match and does not rebuild every time.
    gpu.antiAliasing = target.antiAliasing();
    if (gpu.antiAliasing <= 1 || !gpu.complete) return;
    glGenFramebuffers(1, &gpu.sceneFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.sceneFramebuffer);
    gpu.sceneColor = AttachColourTexture(width, height);
    if (gpu.depthBits > 0) gpu.sceneDepth = AttachDepth(gpu.depthBits, width, height);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Drawn without smoothing rather than not at all.
        glDeleteFramebuffers(1, &gpu.sceneFramebuffer);
        glDeleteTextures(1, &gpu.sceneColor);
        glDeleteRenderbuffers(1, &gpu.sceneDepth);
        // Zero names make Bind fall back to the plain framebuffer and SceneTexture return 0, while
        // `complete` stays true.
        gpu.sceneFramebuffer = gpu.sceneColor = gpu.sceneDepth = 0;
    }
}

}  // namespace engine::gl

