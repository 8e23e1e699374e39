#pragma once
// A framebuffer object (an RGBA8 colour texture, depth as the target asks) for each render
// target a camera draws into. It keeps its contents between cameras, so a camera that clears only
// depth, or nothing, draws over what the cameras before it left. A target with
// anti-aliasing has a second framebuffer that its 3D picture is drawn into, as a texture,
// which the backend then draws smoothed into the plain one (BindPlain), before the UI.

#include <cstdint>
#include <unordered_map>

#include "engine/render/render_target.h"

namespace engine::gl {

class GlTargetCache {
public:
    GlTargetCache() = default;
    ~GlTargetCache();
    GlTargetCache(const GlTargetCache&) = delete;
    GlTargetCache& operator=(const GlTargetCache&) = delete;

    // Binds the framebuffer of `target` for drawing, (re)creating it when the target is new
    // or changed size. Returns false when the driver refuses the framebuffer.
    bool Bind(const RenderTarget& target, std::uint64_t tick);

    // The colour texture the 3D picture of `target` was drawn into (Bind binds its
    // framebuffer), or 0 when the target has no anti-aliasing.
    unsigned SceneTexture(const RenderTarget& target) const;
    // Binds the framebuffer that is read back and presented.
    void BindPlain(const RenderTarget& target) const;

    // The colour texture of the framebuffer BindPlain binds, or 0 for a target never bound.
    unsigned ColorTexture(const RenderTarget& target) const;
    // The framebuffer of a target bound before, or 0.
    unsigned FramebufferOf(const RenderTarget& target) const;

    // Copies the bound framebuffer's colour into the target's pixels (both bottom row first).
    static void ReadBack(RenderTarget& target);

    // Frees framebuffers last bound before `oldestKept`; a target that went away leaves
    // nothing else behind to tell.
    void Sweep(std::uint64_t oldestKept);

private:
    struct GpuTarget {
        unsigned framebuffer = 0;
        unsigned color = 0;
        unsigned depth = 0;
        // The 3D picture's framebuffer and its colour texture, with anti-aliasing.
        unsigned sceneFramebuffer = 0;
        unsigned sceneColor = 0;
        unsigned sceneDepth = 0;
        int antiAliasing = 1;
        int width = 0;
        int height = 0;
        int depthBits = 0;
        bool complete = false;
        std::uint64_t lastUsed = 0;
    };

    static void Release(GpuTarget& gpu);
    static void Create(const RenderTarget& target, GpuTarget& gpu);

    std::unordered_map<const RenderTarget*, GpuTarget> targets_;
};

}  // namespace engine::gl
