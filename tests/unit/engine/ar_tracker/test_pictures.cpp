/*
 * Draws three seeded pictures and derives from them what the tracker tests share: grey-level
 * feature models, a dataset folder on disk and camera frames with a picture warped into clutter.
 * Pictures and models are function-local statics, built on first use and then reused, so an index
 * from 0 to 2 means the same picture in the models, the dataset and the frames. Folders handed out
 * by FreshFolder are collected in one static object, whose destructor deletes them at normal exit.
 */
#include "tests/unit/engine/ar_tracker/test_pictures.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <string>
#include <unistd.h>

#include "engine/ar/vision/synthetic_scene.h"
#include "engine/ar/vision/target_dataset.h"

namespace engine::testing {

namespace {

// Pictures drawn like the brochure's: dense shapes of all sizes, so they are good targets.
cv::Mat Picture(std::uint64_t seed) {
    cv::RNG rng(seed);
    cv::Mat p = vision::MakeClutter(cv::Size(480, 360), seed);
    for (int i = 0; i < 500; ++i) {
        const cv::Point c(rng.uniform(0, 480), rng.uniform(0, 360));
        const cv::Scalar colour(rng.uniform(0, 255), rng.uniform(0, 255), rng.uniform(0, 255));
        // The 40 large shapes come first and the 460 small ones after them, so the fine detail
        // lies on top instead of being covered.
        const int r = i < 40 ? rng.uniform(20, 60) : rng.uniform(2, 12);
        if (i % 3 == 0) {
            cv::circle(p, c, r, colour, cv::FILLED, cv::LINE_AA);
        } else {
            cv::rectangle(p, cv::Rect(c.x, c.y, r, rng.uniform(2, 2 * r + 2)), colour, cv::FILLED);
        }
    }
    return p;
}

struct Cleanup {
    std::vector<std::filesystem::path> folders;
    ~Cleanup() {
        // The error-code overload keeps a folder that cannot be removed from throwing out of a
        // destructor.
        std::error_code e;
        for (const auto& f : folders) std::filesystem::remove_all(f, e);
    }
};

Cleanup& Folders() {
    static Cleanup cleanup;
    return cleanup;
}

}  // namespace

const std::vector<cv::Mat>& TestPictures() {
    static const std::vector<cv::Mat> pictures{Picture(101), Picture(202), Picture(303)};
    return pictures;
}

const std::vector<vision::TargetModel>& TestModels() {
    static const std::vector<vision::TargetModel> models = [] {
        std::vector<vision::TargetModel> m;
        const char* names[] = {"target_a", "target_b", "target_c"};
        for (std::size_t i = 0; i < 3; ++i) {
            cv::Mat gray;
            cv::cvtColor(TestPictures()[i], gray, cv::COLOR_BGR2GRAY);
            m.push_back({names[i], 0.2, gray.size(), vision::ComputeModelFeatures(gray)});
        }
        return m;
    }();
    return models;
}

std::filesystem::path FreshFolder(const std::string& name) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kelvaro-tracker-" + std::to_string(::getpid()) + "-" + name);
    std::error_code e;
    // The process id keeps test programs running side by side apart; within one program the same
    // name gives the same folder again, emptied here.
    std::filesystem::remove_all(folder, e);
    std::filesystem::create_directories(folder);
    Folders().folders.push_back(folder);
    return folder;
}

void WriteTestDataset(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::vector<vision::DatasetEntry> entries;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string name = TestModels()[i].name;
        cv::imwrite((folder / (name + ".png")).string(), TestPictures()[i]);
        entries.push_back({name, name + ".png", 0.2});
    }
    std::string problem;
    vision::WriteManifest(folder, entries, problem);
}

cv::Mat FrameOf(int target, const vision::ViewPlacement& placement, std::uint64_t seed) {
    vision::CameraLook look;
    look.blurSigma = 0.6;
    look.noiseSigma = 2.0;
    return FrameOf(target, placement, seed, look);
}

cv::Mat FrameOf(int target, const vision::ViewPlacement& placement, std::uint64_t seed, const vision::CameraLook& look) {
    // The offset keeps the desk's seed away from the pictures' own: frame seed 101 gives 7878, not
    // the seed of the first picture.
    cv::Mat frame = vision::MakeClutter(cv::Size(640, 480), seed + 7777);
    if (target >= 0) {
        const cv::Mat& picture = TestPictures()[static_cast<std::size_t>(target)];
        vision::DrawPicture(frame, picture, vision::ViewHomography(picture.size(), frame.size(), placement));
    }
    // Applied last, so that blur and noise cover picture and desk alike.
    vision::ApplyLook(frame, look, seed);
    return frame;
}

double CornerError(const std::array<cv::Point2f, 4>& a, const std::array<cv::Point2f, 4>& b) {
    double worst = 0.0;
    for (std::size_t i = 0; i < 4; ++i) worst = std::max(worst, cv::norm(a[i] - b[i]));
    return worst;
}

}  // namespace engine::testing
