#pragma once
// Encodes composed screenshots as PNG and writes them into the gallery album and the data
// folder on a worker thread of its own, so a picture never stalls the frames. Pictures are
// saved in the order they were queued; what each save logged is handed back to the frame
// thread by TakeFinished(). The destructor finishes every queued save. The worker and its
// encoding threads run at a lower priority than the frames, which they must not slow down.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/texture.h"

namespace app {

struct PictureSave {
    std::shared_ptr<const engine::Texture> picture;  // shared, never changed once queued
    std::string name;                  // the file name in both places
    std::filesystem::path dataFolder;  // the app's folder
    std::filesystem::path albumRoot;   // the gallery's pictures folder
    std::string album;
};

struct FinishedSave {
    std::string name;
    std::vector<std::string> logLines;  // failures, or the one line of success
    bool saved = false;                 // written to both places
};

class PictureSaver {
public:
    PictureSaver();
    ~PictureSaver();
    PictureSaver(const PictureSaver&) = delete;
    PictureSaver& operator=(const PictureSaver&) = delete;

    void Queue(PictureSave save);
    // Blocks until every queued save is written (or has failed).
    void WaitUntilIdle();
    // The saves finished since the previous call, in queue order.
    std::vector<FinishedSave> TakeFinished();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<PictureSave> queued_;
    std::vector<FinishedSave> finished_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

// Encodes and writes one picture; what went wrong is in the result's log lines.
FinishedSave SavePicture(const PictureSave& save);

}  // namespace app
