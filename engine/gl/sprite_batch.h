#pragma once
// Streams coloured, textured quads to the GPU for the sprite program: particles, the camera
// image and the UI. The buffers grow to the largest batch seen and are then reused, so
// steady frames allocate nothing.

#include <cstddef>
#include <span>

#include "engine/core/math.h"

namespace engine::gl {

// Matches the sprite program's attributes and the particle renderer's vertex layout.
struct SpriteVertex {
    Vec3 position{0.0f};
    Vec2 uv{0.0f};
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

class GlSpriteBatch {
public:
    GlSpriteBatch();
    ~GlSpriteBatch();
    GlSpriteBatch(const GlSpriteBatch&) = delete;
    GlSpriteBatch& operator=(const GlSpriteBatch&) = delete;

    // Draws quads of four vertices each (triangles 0-1-2 and 0-2-3) with the texture bound to
    // unit 0 by the caller and the sprite program in use. Returns the draw calls made.
    int Draw(std::span<const SpriteVertex> vertices);

private:
    void Reserve(std::size_t quads);

    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::size_t capacityQuads_ = 0;
};

}  // namespace engine::gl
