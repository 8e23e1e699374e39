#include "engine/gl/gl_target_cache.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine::gl {

namespace {

GLenum DepthFormat(int bits) {
    if (bits <= 16) return GL_DEPTH_COMPONENT16;
    if (bits <= 24) return GL_DEPTH_COMPONENT24;
    return GL_DEPTH_COMPONENT32F;
}

}  // namespace

GlTargetCache::~GlTargetCache() {
    for (auto& [target, gpu] : targets_) Release(gpu);
}

bool GlTargetCache::Bind(const RenderTarget& target, std::uint64_t tick) {
    GpuTarget& gpu = targets_[&target];
    if (gpu.framebuffer == 0 || gpu.width != target.width() || gpu.height != target.height() ||
        gpu.depthBits != target.depthBits() || gpu.requestedSamples != target.antiAliasing()) {
        Release(gpu);
        Create(target, gpu);
    }
    gpu.lastUsed = tick;
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.msFramebuffer != 0 ? gpu.msFramebuffer : gpu.framebuffer);
    return gpu.complete;
}

void GlTargetCache::Resolve(const RenderTarget& target) {
    auto it = targets_.find(&target);
    if (it == targets_.end()) return;
    const GpuTarget& gpu = it->second;
    if (gpu.msFramebuffer != 0) {
        const GLint width = gpu.width > 0 ? gpu.width : 1;
        const GLint height = gpu.height > 0 ? gpu.height : 1;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu.msFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, gpu.framebuffer);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
}

unsigned GlTargetCache::FramebufferOf(const RenderTarget& target) const {
    auto it = targets_.find(&target);
    return it != targets_.end() ? it->second.framebuffer : 0;
}

void GlTargetCache::ReadBack(RenderTarget& target) {
    if (target.width() == 0 || target.height() == 0) return;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, target.width(), target.height(), GL_RGBA, GL_UNSIGNED_BYTE, target.mutablePixels().data());
}

void GlTargetCache::Sweep(std::uint64_t oldestKept) {
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (it->second.lastUsed >= oldestKept) {
            ++it;
            continue;
        }
        Release(it->second);
        it = targets_.erase(it);
    }
}

void GlTargetCache::Release(GpuTarget& gpu) {
    glDeleteFramebuffers(1, &gpu.framebuffer);
    glDeleteRenderbuffers(1, &gpu.color);
    glDeleteRenderbuffers(1, &gpu.depth);
    glDeleteFramebuffers(1, &gpu.msFramebuffer);
    glDeleteRenderbuffers(1, &gpu.msColor);
    glDeleteRenderbuffers(1, &gpu.msDepth);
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
    glGenRenderbuffers(1, &gpu.color);
    glBindRenderbuffer(GL_RENDERBUFFER, gpu.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, gpu.color);
    if (gpu.depthBits > 0) {
        glGenRenderbuffers(1, &gpu.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, gpu.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, DepthFormat(gpu.depthBits), width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu.depth);
    }
    gpu.complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    gpu.requestedSamples = target.antiAliasing();
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    gpu.samples = std::min(gpu.requestedSamples, static_cast<int>(maxSamples));
    if (gpu.samples <= 1 || !gpu.complete) return;
    glGenFramebuffers(1, &gpu.msFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.msFramebuffer);
    glGenRenderbuffers(1, &gpu.msColor);
    glBindRenderbuffer(GL_RENDERBUFFER, gpu.msColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, gpu.samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, gpu.msColor);
    if (gpu.depthBits > 0) {
        glGenRenderbuffers(1, &gpu.msDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, gpu.msDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, gpu.samples, DepthFormat(gpu.depthBits), width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu.msDepth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Drawn without anti-aliasing rather than not at all.
        glDeleteFramebuffers(1, &gpu.msFramebuffer);
        glDeleteRenderbuffers(1, &gpu.msColor);
        glDeleteRenderbuffers(1, &gpu.msDepth);
        gpu.msFramebuffer = gpu.msColor = gpu.msDepth = 0;
        gpu.samples = 1;
    }
}

}  // namespace engine::gl

