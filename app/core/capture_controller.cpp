#include "app/core/capture_controller.h"

#include <cstdio>
#include <utility>
#include <filesystem>
#include <system_error>

#include "app/core/screen_capture.h"
#include "engine/platform/clock_service.h"
#include "engine/platform/data_folder_service.h"
#include "engine/platform/gallery_service.h"
#include "engine/render/camera.h"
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
        if (!namesInFlight_.contains(name) && !folder.Exists(name) &&
            !std::filesystem::exists(albumFolder / name, error))
            return name;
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
    TakePicture(request->texture, status);
}

void CaptureController::TakePicture(std::shared_ptr<engine::Texture> picture, weatherStatus status) {
    backImg->texture = std::move(picture);
    overlayDust->SetActive(status == weatherStatus::dust);
    overlaySunny->SetActive(status == weatherStatus::sunny);

    engine::Camera& camera = *object().GetBehaviour<engine::Camera>();
    PictureSave save{CaptureCamera(scene().Service<engine::RenderSystem>(), camera), PictureName(),
                     scene().Service<engine::DataFolderService>().folder().path(),
                     scene().Service<engine::GalleryService>().saver().picturesRoot(), album};
    namesInFlight_.insert(save.name);
    if (!saver_) saver_ = std::make_shared<PictureSaver>();
    saver_->Queue(std::move(save));
    if (flash) flash->Flash();
}

void CaptureController::LateUpdate() {
    if (!saver_) return;
    if (!scene().Service<engine::GalleryService>().savesInBackground()) saver_->WaitUntilIdle();
    DrainFinishedSaves();
}

void CaptureController::OnDestroy() {
    if (!saver_) return;
    saver_->WaitUntilIdle();
    DrainFinishedSaves();
}

void CaptureController::DrainFinishedSaves() {
    for (const FinishedSave& done : saver_->TakeFinished()) {
        for (const std::string& line : done.logLines) scene().log().Write(line);
        namesInFlight_.erase(done.name);
    }
}

}  // namespace app
