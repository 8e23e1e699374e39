#pragma once
// The generated evaluation set of the image-target tracker: camera frames of the brochure's
// target pictures under one condition each (tilt, distance, rotation, blur, noise, lighting,
// occlusion), negative frames of other printed matter and of the brochure's other pages,
// and short sequences in which a page comes into view and moves. Every frame is made from a
// fixed seed, so every run sees the same set.

#include <opencv2/core.hpp>

#include <array>
#include <string>
#include <vector>

namespace bench {

struct EvalFrame {
    cv::Mat image;     // BGR, 640 x 480
    int target = -1;   // the picture shown, -1 for none
    std::array<cv::Point2f, 4> corners{};  // its true corners, when shown
    bool fullyInView = false;
};

struct EvalCondition {
    std::string name;
    std::vector<EvalFrame> frames;
};

struct EvalSequence {
    std::vector<EvalFrame> frames;
};

struct EvalPictures {
    std::vector<cv::Mat> targets;      // BGR, the dataset's order
    std::vector<cv::Mat> otherPages;   // BGR pages of the brochure without a target
};

// `framesPerCondition` positive frames for each condition, targets in turn.
std::vector<EvalCondition> MakePositiveConditions(const EvalPictures& pictures, int framesPerCondition);

// `count` frames with no target: mostly other printed matter, some the brochure's other pages.
EvalCondition MakeNegatives(const EvalPictures& pictures, int count);

// `count` sequences of `length` frames: a page slides into view, then drifts and turns.
std::vector<EvalSequence> MakeSequences(const EvalPictures& pictures, int count, int length);

}  // namespace bench
