// The camera swap: the scan screen's swap button shows a device camera's picture on the AR
// camera's background plane in place of the AR camera image, and the AR image again on the
// next press. One feed is held: opened on the swap to the front camera, closed on the swap
// back. The tracker keeps looking through its own camera meanwhile.

#include <algorithm>
#include <string>

#include "app/core/main_controller.h"
#include "app/sound/sound_controller.h"
#include "engine/ar/tracker_module.h"
#include "engine/ar/tracker_service.h"
#include "engine/core/log.h"
#include "engine/platform/camera_service.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace app {

namespace {

// Virtual cameras (no device node) have no feed to open.
std::unique_ptr<engine::CameraSource> OpenWebcam(const engine::CameraDevice& device, engine::Log& log) {
    if (device.devicePath.empty()) return nullptr;
    std::string problem;
    const engine::TrackerModule* module = engine::LoadTrackerModule(problem);
    if (module == nullptr) {
        log.Write("camera swap: no webcam support (" + problem + ")");
        return nullptr;
    }
    return module->openWebcam(device, log);
}

// The part of a picture of `imageAspect` (width / height) that covers a plane of
// `planeAspect` keeping the picture's shape, centred, as a phone's camera view crops it:
// the texture scale and offset that show it.
struct TextureWindow {
    engine::Vec2 scale{1.0f};
    engine::Vec2 offset{0.0f};
};
TextureWindow CoverCrop(float planeAspect, float imageAspect) {
    TextureWindow window;
    if (!(planeAspect > 0.0f) || !(imageAspect > 0.0f)) return window;
    if (imageAspect > planeAspect) {
        window.scale.x = planeAspect / imageAspect;
    } else {
        window.scale.y = imageAspect / planeAspect;
    }
    window.offset = (engine::Vec2{1.0f} - window.scale) * 0.5f;
    return window;
}

// Width / height of the plane's mesh; 0 when it has no extent.
float PlaneAspect(const engine::MeshRenderer& plane) {
    const auto* filter = plane.object().GetBehaviour<engine::MeshFilter>();
    if (filter == nullptr || filter->sharedMesh == nullptr) return 0.0f;
    const engine::Vec3 size = filter->sharedMesh->bounds().size;
    return size.y > 0.0f ? size.x / size.y : 0.0f;
}

// The background plane is the mesh renderer on the AR camera's object or below it.
engine::MeshRenderer* FindBackPlane(engine::Scene& scene) {
    engine::GameObject* arCamera = scene.Service<engine::TrackerService>().arCamera();
    if (arCamera == nullptr) return nullptr;
    const std::vector<engine::MeshRenderer*> renderers = arCamera->GetBehavioursInChildren<engine::MeshRenderer>();
    return renderers.empty() ? nullptr : renderers.front();
}

}  // namespace

void MainController::ReflectCameraSwap(engine::TypeBuilder<MainController>& t) {
    t.Field("backPlaneMesh", &MainController::backPlaneMesh);
    t.ReadOnly("backPlaneTexture", &MainController::backPlaneTexture);
    t.Field("isFrontCam", &MainController::isFrontCam);
    t.ReadOnly("frontCamTexture", &MainController::frontCamTexture);
}

const engine::CameraDevice* MainController::FrontCamera(const std::vector<engine::CameraDevice>& cameras) {
    // The last one facing the user; a desktop rarely says so, so then the second camera,
    // else the default one.
    auto front = std::find_if(cameras.rbegin(), cameras.rend(), [](const auto& c) { return c.isFrontFacing; });
    if (front != cameras.rend()) return &*front;
    if (cameras.size() >= 2) return &cameras[1];
    return cameras.empty() ? nullptr : &cameras.front();
}

void MainController::SwapCamera() {
    if (sController) sController->PlayClick();
    engine::Log& log = scene().log();
    // Looked up once: the plane's texture may be empty, and a second look would take the
    // front camera's picture for the AR one.
    if (!backPlaneMesh) {
        if (engine::MeshRenderer* plane = FindBackPlane(scene())) {
            backPlaneMesh = plane->handle();
            backPlaneTexture = plane->material()->mainTexture();
            planeWasEnabled_ = plane->enabled();
            planeTextureScale_ = plane->material()->mainTextureScale();
            planeTextureOffset_ = plane->material()->mainTextureOffset();
        }
    }

    if (isFrontCam) {
        if (backPlaneMesh) {
            engine::Material& material = *backPlaneMesh->material();
            material.SetMainTexture(backPlaneTexture);
            material.SetMainTextureScale(planeTextureScale_);
            material.SetMainTextureOffset(planeTextureOffset_);
            // A plane that showed nothing before stays out of the way of the camera image
            // the renderer draws behind everything.
            backPlaneMesh->SetEnabled(planeWasEnabled_);
        }
        frontCamFeed_.reset();
        isFrontCam = false;
        return;
    }

    const std::vector<engine::CameraDevice> cameras = scene().Service<engine::CameraService>().cameras().Devices();
    for (const engine::CameraDevice& camera : cameras) log.Write(camera.name);
    const engine::CameraDevice* front = FrontCamera(cameras);
    if (cameras.size() < 2) {
        log.Write(cameras.empty() ? "camera swap: the device has no camera; the AR camera image stays hidden"
                                  : "camera swap: the device has one camera; showing it");
    }
    if (front != nullptr) {
        frontCamFeed_ = openCameraFeed ? openCameraFeed(*front) : OpenWebcam(*front, log);
        if (!frontCamFeed_) log.Write("camera swap: no picture from \"" + front->name + "\"; showing black");
    }
    // Black until the feed's first frame, so the swap shows at once that it happened.
    frontCamTexture = std::make_shared<engine::Texture>(1, 1, engine::TextureFormat::rgb24, "FrontCamera");
    frontCamFrame_ = 0;
    UpdateFrontCamTexture();
    isFrontCam = true;
    if (backPlaneMesh) {
        ShowFrontCamTexture();
        backPlaneMesh->SetEnabled(true);
    }
}

void MainController::ShowFrontCamTexture() {
    engine::Material& material = *backPlaneMesh->material();
    material.SetMainTexture(frontCamTexture);
    const TextureWindow window =
        CoverCrop(PlaneAspect(*backPlaneMesh),
                  static_cast<float>(frontCamTexture->width()) / static_cast<float>(frontCamTexture->height()));
    material.SetMainTextureScale(window.scale);
    material.SetMainTextureOffset(window.offset);
}

void MainController::UpdateFrontCamTexture() {
    if (!isFrontCam || !frontCamFeed_ || !frontCamTexture) return;
    const engine::CameraFrame& frame = frontCamFeed_->LatestFrame();
    if (frame.frameNumber == frontCamFrame_ || frame.width <= 0 || frame.height <= 0) return;
    const std::size_t row = static_cast<std::size_t>(frame.width) * 3;
    if (frame.rgb.size() != row * static_cast<std::size_t>(frame.height)) return;
    frontCamFrame_ = frame.frameNumber;
    if (frontCamTexture->width() != frame.width || frontCamTexture->height() != frame.height) {
        frontCamTexture = std::make_shared<engine::Texture>(frame.width, frame.height, engine::TextureFormat::rgb24,
                                                            "FrontCamera");
        if (backPlaneMesh) ShowFrontCamTexture();
    }
    // Cameras deliver the top row first; textures keep the bottom row first.
    std::vector<std::uint8_t> flipped(frame.rgb.size());
    for (int y = 0; y < frame.height; ++y) {
        std::copy_n(frame.rgb.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(frame.height - 1 - y)));
    }
    frontCamTexture->SetRawData(flipped);
}

}  // namespace app
