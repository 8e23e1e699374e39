#pragma once
// GLSL ES 3.00 sources of the backend's programs: the mesh program (unlit, or lit by the
// ambient light, directional lights and point lights fading out at their range) and the
// sprite program that draws coloured, textured quads for particles, the camera image and the
// UI, and the smoothing programs that take the jagged steps off the 3D picture's edges.

namespace engine::gl::shaders {

extern const char* const meshVertex;
// Without its "#version" line and the variant's definitions (see MeshPrograms).
extern const char* const meshFragmentBody;
extern const char* const spriteVertex;
extern const char* const spriteFragment;
extern const char* const smoothVertex;
// The smoothing itself, and the pass before it that copies the picture and marks its edges.
const char* SmoothFragment();
const char* SmoothMarkFragment();

}  // namespace engine::gl::shaders
