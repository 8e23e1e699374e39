#pragma once
// The AR camera's background plane: a far rectangle filling the AR camera's view, on which
// the camera swap shows another camera's picture. Drawn only while it shows one; otherwise
// the renderer's own camera image lies behind the diorama.

namespace engine {
class GameObject;
}

namespace content {

void BuildCameraBackPlane(engine::GameObject& arCamera);

}  // namespace content
