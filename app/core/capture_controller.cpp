/*
 * Turns a camera's view or a loaded file into a picture with the weather's overlay and hands it to
 * a saver. A loaded file is put in `backImg` and captured together with the overlay; a live view
 * is drawn into a shared target that the compositing camera then draws over. Both paths end in
 * QueueSave, which reserves a file name until DrainFinishedSaves releases it. The live path
 * borrows the compositing camera, so its drawing has to lie between BeginComposing and
 * EndComposing.
 */
#include "app/core/capture_controller.h"

#include <algorithm>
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

// Used both to look for taken names and to file the picture, so the two must stay the same album.
constexpr const char* album = "ARKelvaro";
// A camera not drawn in this many frames (turned off meanwhile) gives no picture.
constexpr int maxFramesToCopy = 3;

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
    // Fixed widths make 15 characters, well inside the buffer: 5 March 2024, 14:07:09 gives
    // "20240305-140709". The modulo keeps the year at four digits.
    std::snprintf(stem, sizeof stem, "%04d%02d%02d-%02d%02d%02d", now.year % 10000, now.month, now.day, now.hour,
                  now.minute, now.second);
    engine::DataFolder& folder = scene().Service<engine::DataFolderService>().folder();
    const std::filesystem::path albumFolder =
        scene().Service<engine::GalleryService>().saver().picturesRoot() / album;
    // With an error code the lookup does not throw; a path that cannot be queried reads as not
    // there, and the name counts as free.
    std::error_code error;
    for (int n = 1;; ++n) {
        const std::string name = std::string(stem) + (n == 1 ? "" : "-" + std::to_string(n)) + ".png";
        // A queued picture may have no file yet, so the disk checks alone would give two pictures
        // of the same second one name.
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
    // Deleted before the result is examined, so a file that failed to load goes too.
    folder.DeleteFile(tempScreenName);
    if (!request->texture) {
        scene().log().Write("Screenshot: the picture could not be read back (" + request->error + "); nothing saved");
        co_return;
    }
    TakePicture(request->texture, status);
}

// Composes in one call without BeginComposing: `backImg` supplies the background here, so the
// compositing camera keeps its own settings.
void CaptureController::TakePicture(std::shared_ptr<engine::Texture> picture, weatherStatus status) {
    backImg->texture = std::move(picture);
    ShowOverlay(status);
    engine::Camera& camera = *object().GetBehaviour<engine::Camera>();
    QueueSave(std::make_shared<const engine::Texture>(CaptureCamera(scene().Service<engine::RenderSystem>(), camera)));
}

void CaptureController::TakePictureOf(engine::Camera& camera, weatherStatus status) {
    if (flash) flash->Flash();
    // A second press before the first picture is read back saves the same picture again.
    if (copiesAwaited_ > 0) {
        // Three presses before the read-back make the count 3, and FinishCopiedPicture then queues
        // three saves. The later presses' `status` is not used, as the overlay is already set.
        ++copiesAwaited_;
        return;
    }
    engine::RenderSystem& render = scene().Service<engine::RenderSystem>();
    const std::shared_ptr<engine::RenderTarget> target = PictureTarget();
    camera.copyBeforeUi = target;
    BeginComposing(target, status, camera.depth);
    if (render.picturesDrawnByFrames()) {
        // The frame's render copies the camera's picture and draws the overlay over it.
        object().GetBehaviour<engine::Camera>()->SetEnabled(true);
        // Set before the routine starts, because the routine takes the count and puts it back to
        // 0.
        copiesAwaited_ = 1;
        StartRoutine(FinishCopiedPicture(camera.handle(), target));
        return;
    }
    render.RenderPicture(camera);
    // Withdraws the request whatever the render did with it, so no later render copies into the
    // target while it is composed and read.
    camera.copyBeforeUi.reset();
    render.RenderPicture(*object().GetBehaviour<engine::Camera>());
    EndComposing();
    QueueSave(ReadPicture(target));
}

// Takes a handle and a shared target because it runs across frames: the camera may be destroyed
// meanwhile, and PictureTarget may replace its own target.
engine::Routine CaptureController::FinishCopiedPicture(engine::Ref<engine::Camera> camera,
                                                       std::shared_ptr<engine::RenderTarget> target) {
    // The render system clears the request once the camera's render has made the copy: in
    // this frame's render when the button's press is delivered in a frame, else in the next.
    bool copied = true;
    // Waits at most three frames: `frames` 0, 1 and 2 each yield once, and at 3 the request is
    // withdrawn. A destroyed camera ends the loop as well.
    for (int frames = 0; camera && camera->copyBeforeUi; ++frames) {
        if (frames == maxFramesToCopy) {
            camera->copyBeforeUi.reset();
            copied = false;
            break;
        }
        co_await engine::NextFrame();
    }
    object().GetBehaviour<engine::Camera>()->SetEnabled(false);
    EndComposing();
    // Taken before the failure check, so a failed picture also clears the waiting presses and the
    // next press starts afresh.
    const int saves = std::exchange(copiesAwaited_, 0);
    if (!copied || !camera) {
        scene().log().Write("Screenshot: the camera was not drawn; no picture taken");
        co_return;
    }
    const std::shared_ptr<engine::Texture> picture = ReadPicture(target);
    // The saves share one texture, but each call picks its own name.
    for (int i = 0; i < saves; ++i) QueueSave(picture);
}

void CaptureController::BeginComposing(const std::shared_ptr<engine::RenderTarget>& target, weatherStatus status,
                                       float afterDepth) {
    ShowOverlay(status);
    engine::Camera& compositor = *object().GetBehaviour<engine::Camera>();
    // Must be read before the lines below overwrite these settings; EndComposing restores from
    // this copy.
    composing_ = {compositor.clearFlags, compositor.depth, backImg->object().activeSelf()};
    // Only the overlay is drawn, over the picture already in the target, after it is there.
    backImg->object().SetActive(false);
    // Any clearing would wipe the picture the overlay is drawn over.
    compositor.clearFlags = engine::CameraClearFlags::nothing;
    // The depth is only ever raised: with the compositor at 1 and the pictured camera at 3 it
    // becomes 3, while 5 stays 5.
    compositor.depth = std::max(compositor.depth, afterDepth);
    compositor.targetTexture = target;
}

void CaptureController::EndComposing() {
    engine::Camera& compositor = *object().GetBehaviour<engine::Camera>();
    compositor.targetTexture = nullptr;
    compositor.clearFlags = composing_.clearFlags;
    compositor.depth = composing_.depth;
    backImg->object().SetActive(composing_.backShown);
}

std::shared_ptr<engine::Texture> CaptureController::ReadPicture(const std::shared_ptr<engine::RenderTarget>& target) {
    auto picture = std::make_shared<engine::Texture>(target->width(), target->height(), engine::TextureFormat::rgb24,
                                                     "screenshot");
    engine::RenderSystem& render = scene().Service<engine::RenderSystem>();
    // ReadPixels reads from the active target, so it is set first and released straight after.
    render.SetActiveRenderTarget(target);
    render.ReadPixels(*picture, {0, 0, target->width(), target->height()}, 0, 0);
    render.SetActiveRenderTarget(nullptr);
    backImg->texture = picture;
    return picture;
}

void CaptureController::ShowOverlay(weatherStatus status) {
    overlayDust->SetActive(status == weatherStatus::dust);
    overlaySunny->SetActive(status == weatherStatus::sunny);
}

void CaptureController::QueueSave(std::shared_ptr<const engine::Texture> picture) {
    PictureSave save{std::move(picture), PictureName(), scene().Service<engine::DataFolderService>().folder().path(),
                     scene().Service<engine::GalleryService>().saver().picturesRoot(), album};
    // Reserved before the next PictureName call can run, and before `save` is moved away below.
    namesInFlight_.insert(save.name);
    if (!saver_) saver_ = std::make_shared<PictureSaver>();
    saver_->Queue(std::move(save));
}

const std::shared_ptr<engine::RenderTarget>& CaptureController::PictureTarget() {
    const engine::RenderTarget& screen = scene().Service<engine::RenderSystem>().screenTarget();
    // A resized screen gets a new target; a routine still holding the old one keeps it alive
    // through its own pointer.
    if (!pictureTarget_ || pictureTarget_->width() != screen.width() || pictureTarget_->height() != screen.height()) {
        pictureTarget_ = std::make_shared<engine::RenderTarget>(screen.width(), screen.height(), 24);
        pictureTarget_->SetName("Picture");
    }
    return pictureTarget_;
}

void CaptureController::LateUpdate() {
    if (!saver_) return;
    if (!scene().Service<engine::GalleryService>().savesInBackground()) saver_->WaitUntilIdle();
    DrainFinishedSaves();
}

void CaptureController::OnDestroy() {
    if (!saver_) return;
    // Waiting first lets the last log lines reach the scene's log while this object still exists.
    saver_->WaitUntilIdle();
    DrainFinishedSaves();
}

void CaptureController::DrainFinishedSaves() {
    for (const FinishedSave& done : saver_->TakeFinished()) {
        for (const std::string& line : done.logLines) scene().log().Write(line);
        // Released only once the save has finished; from then on a written file itself marks the
        // name as taken.
        namesInFlight_.erase(done.name);
    }
}

}  // namespace app
