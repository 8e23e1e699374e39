#pragma once
// A framebuffer object (RGBA8 colour, depth as the target asks) for each render target a
// camera draws into. It keeps its contents between cameras, so a camera that clears only
// depth, or nothing, draws over what the cameras before it left. A target with
// anti-aliasing is drawn into a multisampled framebuffer, which Resolve() averages into
// the plain one that is read back and presented.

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

    // After drawing into the bound target: resolves its samples (when it has several) and
    // leaves its plain framebuffer bound for reading.
    void Resolve(const RenderTarget& target);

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
        // The multisampled framebuffer drawn into, when the target asks for anti-aliasing.
        unsigned msFramebuffer = 0;
        unsigned msColor = 0;
        unsigned msDepth = 0;
        int samples = 1;
        int requestedSamples = 1;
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
