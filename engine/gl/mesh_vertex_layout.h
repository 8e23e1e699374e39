#pragma once
// The vertex layout every mesh draw shares: position, normal and texture coordinate,
// eight floats a vertex, at attribute locations 0, 1 and 2.

#include <epoxy/gl.h>

#include <cstddef>

namespace engine::gl {

constexpr int meshFloatsPerVertex = 8;

// Describes the layout for the vertex buffer bound to GL_ARRAY_BUFFER, recorded in the
// vertex array bound at the time.
inline void SetMeshVertexLayout() {
    constexpr GLsizei stride = meshFloatsPerVertex * sizeof(float);
    const auto offset = [](std::size_t floats) { return reinterpret_cast<void*>(floats * sizeof(float)); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offset(3));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offset(6));
}

}  // namespace engine::gl
