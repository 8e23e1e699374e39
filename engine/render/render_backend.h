#pragma once
// The drawing side of rendering, chosen by the front end: the OpenGL ES backend in a
// window, the null backend headless. The render system decides which camera draws into
// which target and when; a backend only draws.

namespace engine {

class Camera;
class RenderTarget;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Draws what `camera` sees of its scene (see CollectDrawItems) into `target`, first
    // clearing it as the camera's clear flags ask, and leaves the result in the target's pixels.
    virtual void Render(const Camera& camera, RenderTarget& target) = 0;
};

}  // namespace engine
