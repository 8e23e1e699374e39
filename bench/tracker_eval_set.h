#pragma once
// The evaluation set of the image-target tracker: camera frames made the way a phone or a
// webcam sees a printed page. The target pictures, printed on white paper, are placed in
// perspective over real photographs, then lit, defocused and grained; some are partly covered
// by a hand. Positive frames step through a grid of conditions (tilt, area, blur, noise,
// light); frames without a page show photographs alone or the brochure's other pages; moving
// sequences bring a page into view, move it, take it away and show it again elsewhere. Every
// frame is made from a fixed seed, so every run sees the same set.

#include <opencv2/core.hpp>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// What a positive frame was made under.
struct FrameConditions {
    double tiltDegrees = 0.0;
    double areaFraction = 0.0;  // projected page area over frame area, as placed
    double blurSigma = 0.0;
    double noiseSigma = 0.0;
    double gain = 1.0;
    bool handOver = false;  // a hand covers part of the page
};

struct EvalFrame {
    cv::Mat image;     // BGR, 640 x 480
    int target = -1;   // the picture shown, -1 for none
    std::array<cv::Point2f, 4> corners{};  // its true corners, when shown
    bool fullyInView = false;
    FrameConditions conditions;
};

struct EvalSequence {
    std::vector<EvalFrame> frames;
    // The frame from which the page, gone for a while, is in view again somewhere else.
    int reappears = -1;
};

struct EvalPictures {
    std::vector<cv::Mat> targets;      // BGR, the dataset's order
    std::vector<cv::Mat> otherPages;   // BGR pages of the brochure without a target
    std::vector<cv::Mat> photos;       // BGR photographs the pages are seen against
};

// Photographs that Debian packages install (mate-backgrounds' nature pictures, the wood of
// gnome-backgrounds, scikit-image's sample pictures where present), shrunk to at most 1600
// pixels wide. `searched` lists where it looked.
std::vector<cv::Mat> LoadPhotos(std::vector<std::filesystem::path>& searched);

// The grid of conditions, one frame per cell, targets and backgrounds in turn.
std::vector<EvalFrame> MakeGridFrames(const EvalPictures& pictures);

// A frame without any target: a photograph alone, or one of the brochure's other pages on it.
EvalFrame MakePagelessFrame(const EvalPictures& pictures, std::uint64_t seed);

// `count` sequences of 120 frames: a page slides into view, drifts and turns, is taken away,
// and comes back elsewhere.
std::vector<EvalSequence> MakeSequences(const EvalPictures& pictures, int count);

}  // namespace bench
