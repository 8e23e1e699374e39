/*
 * Produces frames from a DemoFilm, either on the caller's thread or on a worker, and whether
 * worker_ is joinable decides which path each method takes. With a worker, Film renders into its
 * own frame and swaps it into rendered_ under mutex_, and LatestFrame swaps that into frame_ for
 * the caller. Page changes travel the other way through pendingPage_, so the worker alone touches
 * the film once it runs. Problems found while rendering are queued and logged from LatestFrame,
 * which keeps the log off the worker thread.
 */
#include "engine/ar/camera/demo_camera.h"

#include <utility>

#include "engine/ar/camera/camera_frame_image.h"
#include "engine/ar/vision/target_dataset.h"
#include "engine/core/log.h"

namespace engine {

namespace {

constexpr auto kFramePeriod = std::chrono::microseconds(33333);
// Without a request for this long no one looks at the image: the worker sleeps until the next.
constexpr auto kIdleAfter = std::chrono::milliseconds(250);

}  // namespace

std::vector<std::filesystem::path> DemoPictureFiles(const std::filesystem::path& datasetFolder, Log& log) {
    std::string problem;
    const auto entries = vision::ReadManifest(datasetFolder, problem);
    if (!entries) {
        log.Write("camera: the demo camera finds no target pictures in " + datasetFolder.string() + " (" + problem +
                  "); it shows an empty desk");
        return {};
    }
    std::vector<std::filesystem::path> files;
    for (const vision::DatasetEntry& e : *entries) files.push_back(datasetFolder / e.file);
    return files;
}

DemoCamera::DemoCamera(std::vector<std::filesystem::path> pictureFiles, Log& log, bool realTime, cv::Size size)
    : log_(log), film_(std::move(pictureFiles), size), pacer_(realTime, 30.0) {
    pageCount_ = film_.pageCount();
    // The thread starts last, when the members it uses are constructed and pageCount_ has been
    // read from the film.
    if (realTime) worker_ = std::thread([this] { Film(); });
}

DemoCamera::~DemoCamera() {
    if (!worker_.joinable()) return;
    {
        // The flag is set under the mutex so that the worker cannot check it, miss the change and
        // then sleep through the notification.
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void DemoCamera::ShowPage(int page) {
    if (page < 0 || page > pageCount_) {
        log_.Write("camera: the demo camera has no page " + std::to_string(page));
        return;
    }
    if (page == page_) return;
    page_ = page;
    if (!worker_.joinable()) {
        film_.ShowPage(page);
        return;
    }
    const std::lock_guard lock(mutex_);
    // There is one slot, so of several changes made between two frames the last one wins. The
    // worker is not woken for it: the page changes when the next frame is due.
    pendingPage_ = page;
}

void DemoCamera::FollowClock(std::function<double()> seconds) {
    if (worker_.joinable()) return;
    // The new pacer has delivered nothing yet, so the next request counts as its first and gets
    // one frame at once.
    pacer_ = FramePacer(std::move(seconds), 30.0);
}

const CameraFrame& DemoCamera::LatestFrame() {
    if (!worker_.joinable()) {
        const int steps = pacer_.Advance();
        // The first request always has a picture, due or not.
        if (steps == 0 && frame_.frameNumber != 0) return frame_;
        film_.Advance(steps);
        RenderInto(frame_);
        ++frame_.frameNumber;
        WriteProblems();
        return frame_;
    }
    bool wasIdle = false;
    {
        const std::lock_guard lock(mutex_);
        // Idleness is judged before lastRequest_ is overwritten, and by the same limit and under
        // the same mutex as in the worker's wait, so the two sides agree on whether a wake-up is
        // needed.
        wasIdle = !requested_ || Clock::now() - lastRequest_ > kIdleAfter;
        lastRequest_ = Clock::now();
        requested_ = true;
        if (fresh_) {
            // Buffers change hands, so no frame is copied or allocated once both exist.
            std::swap(frame_, rendered_);
            // StoreImage counts in whichever buffer it fills, and the buffers rotate, so their own
            // numbers do not form one sequence. The shared count replaces them.
            frame_.frameNumber = renderedCount_;
            fresh_ = false;
        }
    }
    if (wasIdle) wake_.notify_one();
    WriteProblems();
    return frame_;
}

void DemoCamera::RenderInto(CameraFrame& frame) {
    film_.Render(image_, problems_);
    StoreImage(image_, frame);
}

void DemoCamera::WriteProblems() {
    std::vector<std::string> problems;
    if (worker_.joinable()) {
        const std::lock_guard lock(mutex_);
        if (problems_.empty()) return;
        problems.swap(problems_);
    } else {
        problems.swap(problems_);
    }
    // The queue was emptied by the swap, so the log is written without holding the mutex and each
    // problem is reported once.
    for (const std::string& p : problems) log_.Write("camera: " + p);
}

void DemoCamera::Film() {
    CameraFrame next;
    std::vector<std::string> problems;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || (requested_ && Clock::now() - lastRequest_ <= kIdleAfter); });
        if (stop_) return;
        // The deadline is set before rendering, so the work counts towards the period: a frame
        // that takes 10 ms is followed by a wait of about 23 ms.
        const Clock::time_point due = Clock::now() + kFramePeriod;
        if (pendingPage_) {
            film_.ShowPage(*pendingPage_);
            pendingPage_.reset();
        }
        // Rendering runs unlocked, so a caller asking for a frame does not wait for it to finish.
        lock.unlock();
        const int steps = pacer_.Advance();
        if (steps > 0) {
            film_.Advance(steps);
            film_.Render(image_, problems);
            StoreImage(image_, next);
        }
        lock.lock();
        if (steps > 0) {
            std::swap(next, rendered_);
            ++renderedCount_;
            fresh_ = true;
            for (std::string& p : problems) problems_.push_back(std::move(p));
            problems.clear();
        }
        // Only stop_ ends this wait early; a notification from a new request does not make the
        // film run faster.
        wake_.wait_until(lock, due, [this] { return stop_; });
    }
}

}  // namespace engine
