/*
 * Redraws the scene's cameras through the GL backend, reads the render system's screen target back
 * into an RGB texture, encodes it and writes the bytes to disk. Each step that can fail returns
 * its reason as text and ends the call there.
 */
#include "runner/headless/offscreen_picture.h"

#include "engine/core/scene.h"
#include "engine/platform/file_io.h"
#include "engine/render/png_codec.h"
#include "engine/render/render_system.h"
#include "engine/ui/screen_fade.h"

namespace runner {

std::string OffscreenPicture::Write(engine::Scene& scene, const std::filesystem::path& file) {
    if (!backend_.Ready()) return "no picture can be drawn here: " + backend_.problem();

    engine::RenderSystem& render = scene.Service<engine::RenderSystem>();
    // A picture taken right at a change shows where the change ends, not its first frame.
    engine::FadeClock& fades = scene.Service<engine::FadeClock>();
    // Raised for this one draw and lowered right after it, so that the setting does not carry over
    // into the frames the run draws later.
    fades.settleFresh = true;
    render.RenderCameras(backend_);
    fades.settleFresh = false;

    const engine::RenderTarget& screen = render.screenTarget();
    engine::Texture picture(screen.width(), screen.height(), engine::TextureFormat::rgb24, "screenshot");
    render.ReadPixels(picture, {0, 0, screen.width(), screen.height()}, 0, 0);
    const engine::PngEncodeResult png = engine::EncodePng(picture);
    if (!png.error.empty()) return "cannot encode the picture: " + png.error;
    std::string error;
    const std::string_view bytes(reinterpret_cast<const char*>(png.bytes.data()), png.bytes.size());
    if (!engine::WriteFileAtomically(file, bytes, error)) return error;
    return {};
}

}  // namespace runner
