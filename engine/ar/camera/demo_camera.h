#pragma once
// The built-in synthetic camera for machines without a webcam, and for demonstrations: it
// films a desk on which one of the pictures it is given can lie (see DemoFilm). Page N is the
// N-th picture; ShowPage slides it into view and 0 slides it out again.
//
// With real time the film runs at 30 frames a second on a worker thread of its own, which
// reads the pictures when the first frame is asked for and renders only while frames keep
// being asked for: a camera whose image nobody looks at costs nothing. Without real time,
// each request renders the next frame on the caller's thread, so runs are repeatable.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <opencv2/core.hpp>

#include "engine/ar/camera/demo_film.h"
#include "engine/ar/camera/frame_pacer.h"
#include "engine/ar/camera_source.h"
#include "engine/ar/demo_camera_control.h"

namespace engine {

class Log;

class DemoCamera final : public CameraSource, public DemoCameraControl {
public:
    // A phone held upright films in portrait, in the screen's shape: the window and a phone
    // show the whole frame without cutting its sides off.
    static constexpr int defaultWidth = 432;
    static constexpr int defaultHeight = 768;

    // Shows the pictures in `pictureFiles` (PNG), read when the first frame is asked for;
    // without any the desk is empty. The log must outlive the camera.
    DemoCamera(std::vector<std::filesystem::path> pictureFiles, Log& log, bool realTime,
               cv::Size size = cv::Size(defaultWidth, defaultHeight));
    ~DemoCamera() override;
    DemoCamera(const DemoCamera&) = delete;
    DemoCamera& operator=(const DemoCamera&) = delete;

    void ShowPage(int page) override;
    // The page in view or coming into view; 0 for none.
    int shownPage() const { return page_; }
    int pageCount() const { return pageCount_; }

    // A camera with real time films on its own clock.
    void FollowClock(std::function<double()> seconds) override;

    // The newest frame; with real time, the first frames are empty until the worker has
    // rendered one.
    const CameraFrame& LatestFrame() override;
    CameraFacing facing() const override { return CameraFacing::back; }

private:
    using Clock = std::chrono::steady_clock;

    void Film();
    void RenderInto(CameraFrame& frame);
    void WriteProblems();

    Log& log_;
    int pageCount_ = 0;
    int page_ = 0;
    DemoFilm film_;
    FramePacer pacer_;
    cv::Mat image_;
    std::vector<std::string> problems_;
    CameraFrame frame_;

    // Real time: the worker owns film_, pacer_ and image_; the rest below is shared.
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::optional<int> pendingPage_;
    Clock::time_point lastRequest_;
    bool requested_ = false;
    CameraFrame rendered_;
    std::uint64_t renderedCount_ = 0;
    bool fresh_ = false;
    std::thread worker_;
};

// The target pictures of the dataset in `datasetFolder`, in its order, for the demo camera;
// none (logged) when the dataset's manifest cannot be read.
std::vector<std::filesystem::path> DemoPictureFiles(const std::filesystem::path& datasetFolder, Log& log);

}  // namespace engine
