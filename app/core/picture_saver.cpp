#include "app/core/picture_saver.h"

#include <sys/resource.h>
#include <unistd.h>

#include <utility>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/gallery_saver.h"
#include "engine/render/png_strip_encoder.h"

namespace app {

namespace {

// Well behind the frame thread and the GL driver's threads when they compete for cores.
constexpr int backgroundNiceness = 10;

}  // namespace

FinishedSave SavePicture(const PictureSave& save) {
    FinishedSave result{save.name, {}, false};
    const engine::PngEncodeResult png = engine::EncodePngInStrips(*save.picture, engine::PngEncodeThreads());
    if (png.bytes.empty()) {
        result.logLines.push_back("Screenshot: the picture could not be encoded (" + png.error + "); nothing saved");
        return result;
    }
    // A log of this save's own: the scene's log belongs to the frame thread.
    engine::Log log;
    log.SetEcho(false);
    // Both writes are atomic and log what failed; a failed one leaves no partial file.
    const bool inGallery = engine::GallerySaver(save.albumRoot, log).SaveImage(png.bytes, save.album, save.name);
    const bool inFolder = engine::DataFolder(save.dataFolder, log).WriteFile(save.name, png.bytes);
    result.logLines = log.lines();
    result.saved = inGallery && inFolder;
    if (result.saved) result.logLines.push_back("Screenshot: saved " + save.name);
    return result;
}

PictureSaver::PictureSaver() : worker_([this] { Run(); }) {}

PictureSaver::~PictureSaver() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void PictureSaver::Queue(PictureSave save) {
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(save));
    }
    wake_.notify_one();
}

void PictureSaver::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queued_.empty() && !busy_; });
}

std::vector<FinishedSave> PictureSaver::TakeFinished() {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

void PictureSaver::Run() {
    // Niceness is a thread's own on Linux and passes to the threads it starts, the
    // encoder's strips included. Without the right to change it, the saves run as they are.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), backgroundNiceness);
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (queued_.empty()) return;  // stopping, and nothing left to save
        PictureSave save = std::move(queued_.front());
        queued_.pop_front();
        busy_ = true;
        lock.unlock();
        FinishedSave done = SavePicture(save);
        lock.lock();
        finished_.push_back(std::move(done));
        busy_ = false;
        if (queued_.empty()) idle_.notify_all();
    }
}

}  // namespace app
