#pragma once
// The tracker of the windowed app: finds the dataset's targets in the tracker service's
// camera images and reports their statuses and poses. Datasets are folders named after them
// in the content folder (engine/ar/content_folder.h).
//
//   auto tracker = std::make_unique<OpenCvTracker>(scene, *FindContentFolder("content/tracker"));
//   tracker->PreloadDataSet("Cards");  // optional: loads on a worker while the app starts
//   scene.Service<TrackerService>().Use(std::move(tracker));
//
// It reports the start notification at its first frame. A target's pose comes from its
// corners, smoothed by a One-Euro filter so a still page gives a still diorama, and the
// intrinsics under which the AR camera's view shows the frame (engine/ar/view_intrinsics.h);
// without an AR camera, a 60-degree horizontal field of view unless told otherwise.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ar/dataset_preload.h"
#include "engine/ar/image_tracker.h"
#include "engine/ar/vision/one_euro_filter.h"
#include "engine/ar/vision/planar_tracker.h"
#include "engine/ar/target_status_sequence.h"
#include "engine/core/scene.h"

namespace engine {

class OpenCvTracker final : public ImageTracker {
public:
    OpenCvTracker(Scene& scene, std::filesystem::path contentFolder);
    ~OpenCvTracker() override;

    std::optional<std::vector<std::string>> LoadDataSet(std::string_view name) override;
    // One dataset at a time: a request while another preload waits to be taken is ignored,
    // and that dataset loads the ordinary way when asked for.
    void PreloadDataSet(std::string_view name) override;
    bool ActivateDataSet(std::string_view name) override;
    bool Start() override;
    void ProcessFrame() override;

    // The tracker's own time for the last camera frame it looked at.
    double lastFrameMilliseconds() const { return lastMilliseconds_; }

private:
    struct LoadedDataSet {
        std::vector<vision::TargetModel> models;
        // Built on `models` by the preload they came from; used by the first activation.
        std::unique_ptr<vision::PlanarTracker> prebuilt;
    };

    void ReportPose(int target, const std::array<cv::Point2f, 4>& corners, cv::Size frameSize);

    Scene& scene_;
    std::filesystem::path contentFolder_;
    std::map<std::string, LoadedDataSet, std::less<>> loaded_;
    std::unique_ptr<DataSetPreload> preload_;
    std::unique_ptr<vision::PlanarTracker> tracker_;
    std::unique_ptr<TargetStatusSequence> statuses_;
    std::vector<OneEuroFilter> cornerFilters_;
    // The camera's horizontal field of view, as phone and web cameras have about.
    double fovDegrees_ = 60.0;
    bool startReported_ = false;
    bool started_ = false;
    std::uint64_t lastFrameNumber_ = 0;
    std::uint64_t framesSeen_ = 0;
    double lastMilliseconds_ = 0.0;
};

}  // namespace engine
