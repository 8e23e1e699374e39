/*
 * Turns camera images into status and pose reports for the tracker service. A dataset is loaded,
 * then activated, and Start then lets ProcessFrame look at images. Each new image goes through the
 * planar tracker; its result updates the target statuses and, when a target is seen, its four
 * corners are smoothed and solved for a pose. Activation replaces the tracker, the statuses and
 * the corner filters together, so nothing carries over from the dataset before.
 */
#include "engine/ar/opencv_tracker.h"

#include <chrono>

#include "engine/ar/camera/camera_frame_image.h"
#include "engine/ar/vision/target_dataset.h"
#include "engine/ar/target_pose.h"
#include "engine/ar/tracker_service.h"
#include "engine/ar/view_intrinsics.h"
#include "engine/render/camera.h"
#include "engine/ar/vision/view_geometry.h"

namespace engine {

namespace {

// Corner smoothing: about 1 Hz at rest, opening up quickly once the page moves (pixels/s).
constexpr double kMinCutoffHz = 1.0;
// The One Euro filter adds this times the speed to the cutoff: at 100 pixels/s it is 1 + 0.05 *
// 100 = 6 Hz.
constexpr double kBeta = 0.05;
// Camera frames are timed at a nominal 30 per second: the filter needs a time base, and the
// frame count keeps runs repeatable.
constexpr double kNominalFrameSeconds = 1.0 / 30.0;

}  // namespace

OpenCvTracker::OpenCvTracker(Scene& scene, std::filesystem::path contentFolder)
    : scene_(scene), contentFolder_(std::move(contentFolder)) {}

OpenCvTracker::~OpenCvTracker() = default;

std::optional<std::vector<std::string>> OpenCvTracker::LoadDataSet(std::string_view name) {
    LoadedDataSet loaded;
    // A preload of another name is left alone, and this dataset is loaded here on the calling
    // thread.
    if (preload_ && preload_->name() == name) {
        DataSetPreload::Result preloaded = preload_->Take(scene_.log());
        // Dropped even when loading failed, so that another preload can begin and a repeated load
        // reads the folder again.
        preload_.reset();
        if (!preloaded.models) return std::nullopt;
        loaded = {std::move(*preloaded.models), std::move(preloaded.tracker)};
    } else {
        std::optional<std::vector<vision::TargetModel>> models =
            vision::LoadTargetModels(contentFolder_ / std::string(name), scene_.log());
        if (!models) return std::nullopt;
        loaded.models = std::move(*models);
    }
    std::vector<std::string> names;
    // The names are copied out before the models are moved away below.
    for (const vision::TargetModel& m : loaded.models) names.push_back(m.name);
    loaded_[std::string(name)] = std::move(loaded);
    return names;
}

void OpenCvTracker::PreloadDataSet(std::string_view name) {
    // One preload at a time: until LoadDataSet takes it, further requests are ignored, whatever
    // their name.
    if (preload_) return;
    preload_ = std::make_unique<DataSetPreload>(std::string(name), contentFolder_ / std::string(name));
}

bool OpenCvTracker::ActivateDataSet(std::string_view name) {
    const auto found = loaded_.find(name);
    if (found == loaded_.end()) {
        scene_.log().Write("tracker: dataset \"" + std::string(name) + "\" is not loaded and cannot be activated");
        return false;
    }
    LoadedDataSet& loaded = found->second;
    // A prebuilt tracker serves one activation; moving it out leaves null, so activating the
    // dataset again builds a new one.
    tracker_ = loaded.prebuilt ? std::move(loaded.prebuilt) : std::make_unique<vision::PlanarTracker>(loaded.models);
    statuses_ = std::make_unique<TargetStatusSequence>(static_cast<int>(loaded.models.size()));
    // One filter for x and one for y of each of the four corners.
    cornerFilters_.assign(8, OneEuroFilter(kMinCutoffHz, kBeta));
    return true;
}

bool OpenCvTracker::Start() {
    if (!tracker_) {
        scene_.log().Write("tracker: no dataset is active; the tracker does not start");
        return false;
    }
    started_ = true;
    return true;
}

void OpenCvTracker::ProcessFrame() {
    TrackerService& service = scene_.Service<TrackerService>();
    if (!startReported_) {
        startReported_ = true;
        service.ReportStarted();
    }
    if (!started_ || service.cameraImageHidden()) return;
    const CameraFrame& frame = service.cameraSource().LatestFrame();
    // The same image can come back several times when the app runs faster than the camera;
    // processing it again would advance the filter clock without new data.
    if (frame.frameNumber == lastFrameNumber_) return;
    lastFrameNumber_ = frame.frameNumber;
    const cv::Mat gray = GrayOf(frame);
    if (gray.empty()) return;

    const auto begin = std::chrono::steady_clock::now();
    // Start refuses to run without a tracker, so tracker_ is set once started_ is true.
    const vision::TrackingResult result = tracker_->Process(gray);
    lastMilliseconds_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    ++framesSeen_;

    const std::vector<vision::TargetModel>& targets = tracker_->targets();
    // Comes before the return below, so that images without a target reach the status sequence
    // too.
    for (const StatusChange& change : statuses_->Update(result)) {
        service.ReportStatus(targets[static_cast<std::size_t>(change.target)].name, change.status);
    }
    if (result.target < 0) return;
    if (result.newlyFound) {
        // Otherwise the smoothed corners would glide over from where a page was last seen.
        for (OneEuroFilter& f : cornerFilters_) f.Reset();
    }
    ReportPose(result.target, result.corners, gray.size());
}

void OpenCvTracker::ReportPose(int target, const std::array<cv::Point2f, 4>& corners, cv::Size frameSize) {
    // The 90th processed image is at 3.0 seconds however long it took. Images without a target
    // count as well, so gaps in sight take up time.
    const double seconds = static_cast<double>(framesSeen_) * kNominalFrameSeconds;
    std::array<cv::Point2f, 4> smoothed;
    for (std::size_t i = 0; i < 4; ++i) {
        // Corner 2, for example, uses filters 4 and 5.
        smoothed[i].x = static_cast<float>(cornerFilters_[2 * i].Filter(corners[i].x, seconds));
        smoothed[i].y = static_cast<float>(cornerFilters_[2 * i + 1].Filter(corners[i].y, seconds));
    }
    const vision::TargetModel& model = tracker_->targets()[static_cast<std::size_t>(target)];
    // As the AR camera shows the frame, so the diorama lands on the page in the picture.
    cv::Matx33d intrinsics = vision::DefaultIntrinsics(frameSize, fovDegrees_);
    if (GameObject* ar = scene_.Service<TrackerService>().arCamera()) {
        if (const Camera* camera = ar->GetBehaviour<Camera>()) {
            // The default intrinsics stay when there is no AR camera, it has no Camera behaviour
            // or no view can be derived from it.
            if (const std::optional<cv::Matx33d> view = ViewIntrinsics(*camera, frameSize)) intrinsics = *view;
        }
    }
    const std::optional<TrackablePose> pose =
        PoseFromCorners(smoothed, model.pictureSize, model.printedWidthMetres, intrinsics);
    // Without a pose this image reports none, though its status changes have already gone out.
    if (pose) scene_.Service<TrackerService>().ReportPose(model.name, *pose);
}

}  // namespace engine
