#pragma once
// The headless front end: one scene with the services of a run without a window (data
// folder and settings under the run's data folder, the gallery beside them, the logging
// browser, a fixed clock that follows the frame time, the virtual audio device, the null
// renderer for the frames and OpenGL ES offscreen for the pictures the app takes, the
// screen size of the options, the simulated tracker or, with a camera source, the OpenCV
// tracker on it), driven frame by frame at a fixed frame time. The simulated
// tracker reports that it has started after the first frame, unless that is left to the
// caller (SetManualTrackerStart); the OpenCV tracker reports its start itself.
//
//   std::string problem;
//   auto app = HeadlessApp::Create(config, problem);   // null when the data folder is unusable or in use
//   app->BuildScene(content::BuildMainScene);
//   app->RunFrame();

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/platform/data_folder_lock.h"
#include "runner/headless/headless_config.h"
#include "runner/headless/offscreen_picture.h"

namespace engine {
class DemoCameraControl;
class FixedClock;
class SimulatedTracker;
}  // namespace engine

namespace runner {

class HeadlessApp {
public:
    // Null, with `problem` saying why, when the data folder cannot be created or written, or
    // another run holds it.
    static std::unique_ptr<HeadlessApp> Create(const HeadlessConfig& config, std::string& problem);

    engine::Scene& scene() { return scene_; }

    // Builds the app's scene; later calls do nothing, so the scene is built once.
    void BuildScene(const SceneBuilder& builder);

    // One frame of the current frame time; the clock moves on by the same amount first.
    void RunFrame();

    double frameTime() const { return frameTime_; }
    // Must be positive; the next frame on uses it.
    void SetFrameTime(double seconds) { frameTime_ = seconds; }
    // The step the scene really takes (its time is single precision).
    double steppedFrameTime() const { return static_cast<double>(static_cast<float>(frameTime_)); }

    std::int64_t framesRun() const { return scene_.time().frameCount; }

    // What the scenario runner tells the camera it sees; null when a camera is tracked.
    engine::SimulatedTracker* simulatedTracker() { return tracker_; }
    // The demo camera, when that is what the tracker looks at; else null.
    engine::DemoCameraControl* demoCamera() { return demo_; }
    // Call before the first frame: the start notification then comes only from the caller.
    void SetManualTrackerStart(bool manual) { manualTrackerStart_ = manual; }

    // Draws the current frame and writes it as PNG; empty on success, else why not.
    std::string WriteScreenshot(const std::filesystem::path& file) { return pictures_.Write(scene_, file); }

private:
    HeadlessApp(const HeadlessConfig& config, const std::filesystem::path& dataDir,
                std::unique_ptr<engine::DataFolderLock> lock);

    // Held for as long as the scene may write the data folder.
    std::unique_ptr<engine::DataFolderLock> lock_;
    // Declared before the scene so its GL context outlives every GL object the scene makes.
    OffscreenPicture pictures_;
    engine::Scene scene_;
    engine::FixedClock* clock_ = nullptr;          // owned by the scene's clock service
    engine::SimulatedTracker* tracker_ = nullptr;  // owned by the scene's tracker service
    engine::DemoCameraControl* demo_ = nullptr;           // owned by the tracker service's camera source
    bool manualTrackerStart_ = false;
    double frameTime_;
    bool sceneBuilt_ = false;
};

}  // namespace runner
