#pragma once
// Camera images made up from target pictures: a picture placed in perspective over
// a cluttered desk of other printed matter, then lit unevenly, blurred and grained like a
// real camera's image. The demo camera shows these; the tracker's evaluation is run on them.

#include <opencv2/core.hpp>

#include <cstdint>

namespace engine::vision {

struct CameraLook {
    double gain = 1.0;          // overall brightness factor
    double offset = 0.0;        // added after the gain, in 8-bit levels
    double gradient = 0.0;      // brightness falls by this fraction across the frame
    double gradientAngleDegrees = 0.0;
    double blurSigma = 0.0;     // pixels; 0 leaves the image sharp
    double noiseSigma = 0.0;    // 8-bit levels of Gaussian sensor noise
};

// A desk covered with printed matter that is none of the targets: strokes of text, boxes,
// rules and photo-like blotches. Deterministic for a seed. BGR, 8 bits per channel.
cv::Mat MakeClutter(cv::Size size, std::uint64_t seed);

// Draws `picture` (BGR) into `frame` (BGR) through `homography` (picture -> frame pixels).
void DrawPicture(cv::Mat& frame, const cv::Mat& picture, const cv::Matx33d& homography);

// Applies lighting, blur and noise in place; `noiseSeed` makes the grain repeatable.
void ApplyLook(cv::Mat& frame, const CameraLook& look, std::uint64_t noiseSeed);

}  // namespace engine::vision
