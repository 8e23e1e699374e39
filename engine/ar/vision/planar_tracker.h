#pragma once
// The image-target tracker on plain frames: detection until a target is found, then
// frame-to-frame tracking of that target, and detection again when tracking degrades or
// fails. One target at a time.
//
//   PlanarTracker tracker(models);
//   for (each 8-bit gray frame) {
//       const TrackingResult r = tracker.Process(gray);
//       if (r.target >= 0) use(r.corners);
//   }

#include <opencv2/core.hpp>

#include <array>
#include <vector>

#include "engine/ar/vision/frame_tracker.h"
#include "engine/ar/vision/target_detector.h"
#include "engine/ar/vision/target_model.h"

namespace engine::vision {

enum class TrackingQuality { lost, poor, good };

struct TrackingResult {
    int target = -1;  // index into the models, -1 when none is in view
    TrackingQuality quality = TrackingQuality::lost;
    // True on the frame a target was found by detection after it was not in view.
    bool newlyFound = false;
    // Whether this frame ran detection (which costs far more than tracking).
    bool ranDetection = false;
    cv::Matx33d homography;  // picture pixels -> frame pixels
    std::array<cv::Point2f, 4> corners{};  // top-left, top-right, bottom-right, bottom-left
};

class PlanarTracker {
public:
    explicit PlanarTracker(std::vector<TargetModel> targets);

    const std::vector<TargetModel>& targets() const { return targets_; }

    // `gray` is the 8-bit frame. Frames wider than 800 pixels are looked at shrunk to 640
    // pixels wide, the size the tracker is tuned for; results are in the frame's own pixels.
    TrackingResult Process(const cv::Mat& gray);

    // Forgets the tracked target, e.g. when the camera changes.
    void Reset();

private:
    TrackingResult ProcessAtWorkingSize(const cv::Mat& gray);
    TrackingResult Detect(const cv::Mat& gray, bool wasTracking);

    std::vector<TargetModel> targets_;
    TargetDetector detector_;
    FrameTracker frameTracker_;
    int trackedTarget_ = -1;
    cv::Mat shrunk_;
};

}  // namespace engine::vision
