/*
 * Parses the command line, loads a dataset's target models, then pulls frames one by one from the
 * source and prints a JSON line for each. FrameReader hides whether frames come from image files
 * or a video. Each frame is made gray and given to the tracker, and the result goes into one
 * status sequence kept for the whole run. Json takes statuses and corners from that sequence, not
 * from the tracker's raw result, so the sequence must be updated first.
 */
#include "runner/track/track_command.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "content/brochure_files.h"
#include "engine/ar/content_folder.h"
#include "engine/ar/camera/camera_files.h"
#include "engine/ar/camera/image_files.h"
#include "engine/ar/vision/planar_tracker.h"
#include "engine/ar/vision/target_dataset.h"
#include "engine/ar/target_status_sequence.h"
#include "engine/ar/trackable_status.h"
#include "engine/core/log.h"

namespace runner {

namespace {

constexpr int kUsage = 2;

// The frames of a video, or of image files in order, read through the camera module.
class FrameReader {
public:
    // Pictures win: a video is opened only when the source yields no image files and is a regular
    // file. The reader keeps a reference to `files`, which must outlive it.
    FrameReader(const engine::CameraFiles& files, const std::filesystem::path& source) : files_(files) {
        pictures_ = engine::ImageFilesAt(source);
        std::error_code error;
        // With an error_code a missing path answers false instead of throwing, and the reader
        // stays unopened.
        if (pictures_.empty() && std::filesystem::is_regular_file(source, error)) video_ = files_.openVideoFrames(source);
    }

    bool opened() const { return !pictures_.empty() || video_ != nullptr; }

    // False at the end. An unreadable image is reported and skipped.
    bool Next(cv::Mat& image, std::ostream& err) {
        // The video pointer is not checked here, so call this only after opened() has returned
        // true.
        if (pictures_.empty()) return video_->Read(image);
        while (next_ < pictures_.size()) {
            std::string problem;
            image = files_.readPicture(pictures_[next_], cv::IMREAD_GRAYSCALE, problem);
            // Stepping on before the result is checked keeps an unreadable file from being tried
            // again for ever.
            ++next_;
            if (!image.empty()) return true;
            err << "kelvaro track: " << problem << "; it is skipped\n";
        }
        return false;
    }

private:
    const engine::CameraFiles& files_;
    std::vector<std::filesystem::path> pictures_;
    std::size_t next_ = 0;
    std::unique_ptr<engine::VideoFrames> video_;
};

std::string Json(std::size_t frame, double ms, const std::vector<engine::vision::TargetModel>& targets,
                 const engine::TargetStatusSequence& statuses) {
    std::string line = "{\"frame\": " + std::to_string(frame);
    char number[64];
    std::snprintf(number, sizeof number, "%.3f", ms);
    line += std::string(", \"ms\": ") + number + ", \"targets\": [";
    // The comma depends on what was printed, not on the index: when target 0 has no pose, target 1
    // must still come without one.
    bool first = true;
    for (std::size_t t = 0; t < targets.size(); ++t) {
        const int status = statuses.status(static_cast<int>(t));
        if (status == engine::TrackableStatus::noPose) continue;
        line += first ? "" : ", ";
        first = false;
        line += "{\"name\": \"" + targets[t].name + "\", \"status\": " + std::to_string(status) + ", \"corners\": [";
        const auto& corners = statuses.lastCorners(static_cast<int>(t));
        for (std::size_t c = 0; c < 4; ++c) {
            std::snprintf(number, sizeof number, "%s[%.2f, %.2f]", c == 0 ? "" : ", ", static_cast<double>(corners[c].x),
                          static_cast<double>(corners[c].y));
            line += number;
        }
        line += "]}";
    }
    return line + "]}";
}

}  // namespace

int RunTrackCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string dataset = "AR_Kelvaro";
    std::optional<std::string> source;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--dataset") {
            if (i + 1 == args.size()) {
                err << "kelvaro track: --dataset needs a dataset name\n";
                return kUsage;
            }
            dataset = args[++i];
        } else if (!source && (args[i].empty() || args[i][0] != '-')) {
            // Taken once: a second plain word falls to the error below, as does an unknown word
            // starting with '-'.
            source = args[i];
        } else {
            err << "kelvaro track: unexpected argument '" << args[i] << "'\n"
                << "usage: kelvaro track [--dataset NAME] VIDEO|IMAGE|FOLDER\n";
            return kUsage;
        }
    }
    if (!source) {
        err << "usage: kelvaro track [--dataset NAME] VIDEO|IMAGE|FOLDER\n";
        return kUsage;
    }

    // A name is a dataset of the program's content folder; a path names the folder itself.
    std::filesystem::path datasetFolder = dataset;
    // `AR_Kelvaro` is looked up in the content folder; `./AR_Kelvaro` has a slash and is used as
    // it stands.
    if (dataset.find('/') == std::string::npos) {
        const std::optional<std::filesystem::path> content = engine::FindContentFolder(content::brochureBuildFolder);
        if (!content) {
            err << "kelvaro track: no content folder next to the program; set " << engine::kContentFolderVariable << '\n';
            return 1;
        }
        datasetFolder = *content / dataset;
    }
    engine::Log log;
    log.SetEcho(false);
    std::optional<std::vector<engine::vision::TargetModel>> targets = engine::vision::LoadTargetModels(datasetFolder, log);
    // Printed before the check, so the log's lines are shown whether or not loading succeeded.
    for (const std::string& line : log.lines()) err << line << '\n';
    if (!targets) return 1;

    std::string problem;
    const engine::CameraFiles* files = engine::LoadCameraFiles(problem);
    if (files == nullptr) {
        err << "kelvaro track: " << problem << '\n';
        return 1;
    }
    FrameReader reader(*files, *source);
    if (!reader.opened()) {
        err << "kelvaro track: cannot read '" << *source << "' as a video, an image or a folder of images\n";
        return 1;
    }
    engine::vision::PlanarTracker tracker(*targets);
    engine::TargetStatusSequence statuses(static_cast<int>(targets->size()));
    cv::Mat image;
    cv::Mat gray;
    std::size_t frame = 0;
    while (reader.Next(image, err)) {
        // Pictures were already read as grayscale, so `gray` just shares their pixels; other
        // frames are taken to be BGR.
        if (image.channels() == 1) {
            gray = image;
        } else {
            cv::cvtColor(image, gray, cv::COLOR_BGR2GRAY);
        }
        // Only Process lies between the two clock readings; reading, gray conversion and printing
        // are not counted.
        const auto start = std::chrono::steady_clock::now();
        const engine::vision::TrackingResult result = tracker.Process(gray);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        statuses.Update(result);
        // Skipped images take no number: of three files with the second unreadable, the last is
        // frame 1.
        out << Json(frame++, ms, *targets, statuses) << '\n';
    }
    // Also reached when none of a folder's images could be read.
    if (frame == 0) {
        err << "kelvaro track: '" << *source << "' holds no frame\n";
        return 1;
    }
    return 0;
}

}  // namespace runner
