#include "app/core/capture_controller.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/core/screen_capture.h"
#include "engine/platform/clock_service.h"
#include "engine/platform/data_folder_service.h"
#include "engine/platform/gallery_service.h"
#include "engine/render/camera.h"
#include "engine/render/png_codec.h"
#include "engine/render/render_system.h"

namespace app {

namespace {

constexpr const char* album = "ARKelvaro";

}  // namespace

void CaptureController::Reflect(engine::TypeBuilder<CaptureController>& t) {
    t.Field("overlaySunny", &CaptureController::overlaySunny);
    t.Field("overlayDust", &CaptureController::overlayDust);
    t.Field("backImg", &CaptureController::backImg);
    t.Op("ImgTaking", &CaptureController::ImgTaking);
}

void CaptureController::ImgTaking(weatherStatus status) { StartRoutine(LoadImage(status)); }

std::string CaptureController::PictureName() const {
    const engine::LocalDateTime now = scene().Service<engine::ClockService>().clock().Now();
    char stem[32];
    std::snprintf(stem, sizeof stem, "%04d%02d%02d-%02d%02d%02d", now.year % 10000, now.month, now.day, now.hour,
                  now.minute, now.second);
    engine::DataFolder& folder = scene().Service<engine::DataFolderService>().folder();
    const std::filesystem::path albumFolder =
        scene().Service<engine::GalleryService>().saver().picturesRoot() / album;
    std::error_code error;
    for (int n = 1;; ++n) {
        const std::string name = std::string(stem) + (n == 1 ? "" : "-" + std::to_string(n)) + ".png";
        if (!folder.Exists(name) && !std::filesystem::exists(albumFolder / name, error)) return name;
    }
}

engine::Routine CaptureController::LoadImage(weatherStatus status) {
    engine::DataFolder& folder = scene().Service<engine::DataFolderService>().folder();
    engine::RenderSystem& render = scene().Service<engine::RenderSystem>();
    auto request = render.textureLoader().Load("file://" + folder.PathOf(tempScreenName).string());
    while (!request->done) co_await engine::NextFrame();
    folder.DeleteFile(tempScreenName);
    if (!request->texture) {
        scene().log().Write("Screenshot: the picture could not be read back (" + request->error + "); nothing saved");
        co_return;
    }
    backImg->texture = request->texture;
    overlayDust->SetActive(status == weatherStatus::dust);
    overlaySunny->SetActive(status == weatherStatus::sunny);

    engine::Camera& camera = *object().GetBehaviour<engine::Camera>();
    const engine::Texture composed = CaptureCamera(render, camera);
    const engine::PngEncodeResult png = engine::EncodePng(composed);
    if (png.bytes.empty()) {
        scene().log().Write("Screenshot: the picture could not be encoded (" + png.error + "); nothing saved");
    } else {
        Save(png.bytes);
    }
    co_await engine::NextFrame();
}

void CaptureController::Save(std::span<const std::uint8_t> png) {
    const std::string name = PictureName();
    // Both writes are atomic and log what failed; a failed one leaves no partial file.
    const bool inGallery = scene().Service<engine::GalleryService>().saver().SaveImage(png, album, name);
    const bool inFolder = scene().Service<engine::DataFolderService>().folder().WriteFile(name, png);
    if (inGallery && inFolder) scene().log().Write("Screenshot: saved " + name);
}

}  // namespace app
