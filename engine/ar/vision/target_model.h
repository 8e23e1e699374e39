#pragma once
// What the tracker knows of one image target: its name, printed width, picture size and the
// features seen on it from many viewpoints. Features come from synthetic views of the
// picture at several distances and tilts, so a page far away or seen at a steep angle
// still meets features that were computed under nearly the same distortion.

#include <opencv2/core.hpp>

#include <string>
#include <vector>

#include "engine/ar/vision/binary_feature.h"

namespace engine::vision {

struct ModelFeature {
    cv::Point2f picturePoint;  // in the target picture's own pixels
    int orientationBin = 0;    // as seen in the picture's own frame
    Descriptor descriptor;
};

struct TargetModel {
    std::string name;
    double printedWidthMetres = 0.0;
    cv::Size pictureSize;
    std::vector<ModelFeature> features;
};

// Computes the features of `picture` (8-bit gray). Deterministic: the same picture always
// gives the same features.
std::vector<ModelFeature> ComputeModelFeatures(const cv::Mat& picture);

}  // namespace engine::vision
