#pragma once
// Draws one camera once, with the render system's picture backend, into an off-screen
// target of the screen's size and reads the pixels back as an RGB picture; the camera's
// target is restored afterwards.

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"

namespace app {

// The intermediate picture in the data folder, between the capture and the compositing.
inline constexpr const char* tempScreenName = "TempScreen.png";

engine::Texture CaptureCamera(engine::RenderSystem& render, engine::Camera& camera);

}  // namespace app
