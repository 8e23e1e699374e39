// Makes the picture folder that the camera-folder scenario tracks: the exported target
// pictures of the brochure (kelvaro export-targets) warped into a phone camera's view of a
// desk. The desk alone, then page 1 held a little tilted and moving as a hand does, then the
// desk alone again; the same pictures on every run.
//
//   make_camera_views TARGETS_DIR OUTPUT_DIR

#include <opencv2/imgcodecs.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/ar/vision/synthetic_scene.h"
#include "engine/ar/vision/view_geometry.h"

namespace {

namespace vision = engine::vision;

constexpr int kEmptyBefore = 10;
constexpr int kPageFrames = 40;
constexpr int kEmptyAfter = 20;
const cv::Size kFrameSize(640, 480);

cv::Mat View(const cv::Mat& desk, const cv::Mat* picture, int frame) {
    cv::Mat image = desk.clone();
    if (picture != nullptr) {
        const double t = frame / 30.0;
        vision::ViewPlacement placement;
        placement.tiltDegrees = 15.0 + 3.0 * std::sin(0.9 * t);
        placement.tiltAxisDegrees = 80.0;
        placement.rollDegrees = -4.0 + 2.0 * std::sin(1.3 * t);
        placement.areaFraction = 0.33;
        placement.centre = {0.5 + 0.02 * std::sin(2.1 * t), 0.48 + 0.015 * std::cos(1.7 * t)};
        vision::DrawPicture(image, *picture, vision::ViewHomography(picture->size(), kFrameSize, placement));
    }
    vision::CameraLook look;
    look.gain = 0.92;
    look.gradient = 0.2;
    look.gradientAngleDegrees = 30.0;
    look.blurSigma = 0.8;
    look.noiseSigma = 2.0;
    vision::ApplyLook(image, look, static_cast<std::uint64_t>(frame) + 1);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_camera_views TARGETS_DIR OUTPUT_DIR\n";
        return 2;
    }
    const std::filesystem::path targets = argv[1];
    const std::filesystem::path output = argv[2];
    const cv::Mat page = cv::imread((targets / "brochure_c.png").string(), cv::IMREAD_COLOR);
    if (page.empty()) {
        std::cerr << "make_camera_views: cannot read " << (targets / "brochure_c.png").string() << '\n';
        return 1;
    }
    std::error_code error;
    std::filesystem::remove_all(output, error);
    std::filesystem::create_directories(output, error);
    if (error) {
        std::cerr << "make_camera_views: cannot create " << output.string() << " (" << error.message() << ")\n";
        return 1;
    }
    const cv::Mat desk = vision::MakeClutter(kFrameSize, 0xC0FFEE);
    const int total = kEmptyBefore + kPageFrames + kEmptyAfter;
    for (int i = 0; i < total; ++i) {
        const bool pageInView = i >= kEmptyBefore && i < kEmptyBefore + kPageFrames;
        char name[32];
        std::snprintf(name, sizeof name, "view_%03d.png", i);
        if (!cv::imwrite((output / name).string(), View(desk, pageInView ? &page : nullptr, i))) {
            std::cerr << "make_camera_views: cannot write " << (output / name).string() << '\n';
            return 1;
        }
    }
    return 0;
}
