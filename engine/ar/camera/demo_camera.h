#pragma once
// The built-in synthetic camera for machines without a webcam, and for demonstrations: it
// films a desk of printed matter on which one of the pictures it is given can lie, printed
// on its page, seen in perspective, drifting as a hand-held phone does, unevenly lit and
// slightly blurred and grainy like a real camera's image. Page N is the N-th picture;
// ShowPage slides it into view and 0 slides it out again.
//
// With real time the camera runs at 30 frames a second however often it is asked (the
// renderer and the tracker both ask each frame); without, each request is the next frame,
// so runs are repeatable.

#include <filesystem>
#include <functional>
#include <vector>

#include <opencv2/core.hpp>

#include "engine/ar/camera_source.h"
#include "engine/ar/camera/frame_pacer.h"

namespace engine {

class Log;

class DemoCamera final : public CameraSource {
public:
    // A phone held upright films in portrait, in the screen's shape: the window and a phone
    // show the whole frame without cutting its sides off.
    static constexpr int defaultWidth = 432;
    static constexpr int defaultHeight = 768;

    // Shows `pictures` (colour images); without any the desk is empty. The log must outlive
    // the camera.
    DemoCamera(std::vector<cv::Mat> pictures, Log& log, bool realTime,
               cv::Size size = cv::Size(defaultWidth, defaultHeight));

    // 1, 2, 3 ... bring that page into view (replacing one shown), 0 takes it away; other
    // numbers, and pages beyond the pictures, are ignored with a log line.
    void ShowPage(int page);
    // The page in view or coming into view; 0 for none.
    int shownPage() const { return page_; }
    int pageCount() const { return static_cast<int>(pictures_.size()); }

    // Films at the time `seconds` tells (the scene's, in headless runs) instead of its own.
    void FollowClock(std::function<double()> seconds);

    const CameraFrame& LatestFrame() override;
    CameraFacing facing() const override { return CameraFacing::back; }

private:
    void Render();

    Log& log_;
    cv::Size size_;
    cv::Mat desk_;
    std::vector<cv::Mat> pictures_;
    int page_ = 0;
    // The page sliding out while another slides in.
    int leavingPage_ = 0;
    double slide_ = 0.0;        // 0 out of view .. 1 in place
    double leavingSlide_ = 0.0;
    long tick_ = 0;
    FramePacer pacer_;
    CameraFrame frame_;
};

// The target pictures of the dataset in `datasetFolder`, in its order, for the demo camera;
// none (logged) when the dataset cannot be read, a blank page for a picture that cannot.
std::vector<cv::Mat> ReadDemoPictures(const std::filesystem::path& datasetFolder, Log& log);

}  // namespace engine
