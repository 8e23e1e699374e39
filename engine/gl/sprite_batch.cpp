/*
 * Draws a run of quads in one indexed call: the caller's vertices are streamed into one buffer,
 * while a second holds a fixed index pattern that is rewritten only when capacity grows. The
 * vertex array ties both buffers to the attribute layout, so Draw binds it before anything else.
 * All calls, the destructor's included, need the GL context current.
 */
#include "engine/gl/sprite_batch.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::gl {

namespace {

void* ByteOffset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

GlSpriteBatch::GlSpriteBatch() {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    constexpr GLsizei stride = sizeof(SpriteVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);
    Reserve(256);
}

GlSpriteBatch::~GlSpriteBatch() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

int GlSpriteBatch::Draw(std::span<const SpriteVertex> vertices) {
    // Vertices beyond the last whole quad are dropped: 10 vertices draw 2 quads.
    const std::size_t quads = vertices.size() / 4;
    if (quads == 0) return 0;
    glBindVertexArray(vertexArray_);
    // Comes after the vertex array is bound, because the index buffer binding made in Reserve is
    // part of that array's state.
    Reserve(quads);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Orphaning the buffer lets the driver hand out fresh storage while the GPU still reads
    // the previous batch.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacityQuads_ * 4 * sizeof(SpriteVertex)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(quads * 4 * sizeof(SpriteVertex)), vertices.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    return 1;
}

void GlSpriteBatch::Reserve(std::size_t quads) {
    if (quads <= capacityQuads_) return;
    // Doubling keeps regrowth rare: from 256, a batch of 600 quads goes to 512 and then 1024.
    std::size_t capacity = capacityQuads_ == 0 ? quads : capacityQuads_;
    while (capacity < quads) capacity *= 2;
    std::vector<std::uint32_t> indices(capacity * 6);
    for (std::size_t q = 0; q < capacity; ++q) {
        const auto first = static_cast<std::uint32_t>(q * 4);
        // Quad 1 starts at vertex 4 and gets the indices 4, 5, 6, 4, 6, 7.
        const std::uint32_t quad[6] = {first, first + 1, first + 2, first, first + 2, first + 3};
        for (std::size_t i = 0; i < 6; ++i) indices[q * 6 + i] = quad[i];
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    // The vertex buffer is not resized here; Draw sizes it from this count on its next upload.
    capacityQuads_ = capacity;
}

}  // namespace engine::gl
