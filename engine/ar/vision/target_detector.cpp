#include "engine/ar/vision/target_detector.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ar/vision/homography_ransac.h"
#include "engine/ar/vision/view_geometry.h"

namespace engine::vision {

namespace {

constexpr int kMaxDistance = 70;
constexpr double kRatio = 0.8;
// Matches whose turn differs from the page's dominant turn by more than this many
// orientation bins are dropped; perspective bends orientations by a bin or two.
constexpr int kRotationSpread = 2;
constexpr int kRansacIterations = 300;
// Random matches rarely agree on one homography within a few pixels; fifteen that do are
// far beyond chance.
constexpr int kMinInliers = 15;
constexpr double kReprojectionPixels = 3.0;

std::vector<IndexedFeature> Flatten(const std::vector<TargetModel>& targets) {
    std::vector<IndexedFeature> all;
    for (std::size_t t = 0; t < targets.size(); ++t) {
        for (const ModelFeature& f : targets[t].features) {
            all.push_back({f.descriptor, f.picturePoint, f.orientationBin, static_cast<int>(t)});
        }
    }
    return all;
}

}  // namespace

bool IsPlausibleView(const cv::Matx33d& h, cv::Size pictureSize, double minArea) {
    const std::array<cv::Point2f, 4> q = ProjectCorners(h, pictureSize);
    for (const cv::Point2f& p : q) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    }
    // Every corner must lie in front of the camera: the homography's third row stays positive.
    for (const cv::Point2f& c : {cv::Point2f(0, 0), cv::Point2f(static_cast<float>(pictureSize.width), 0),
                                 cv::Point2f(static_cast<float>(pictureSize.width), static_cast<float>(pictureSize.height)),
                                 cv::Point2f(0, static_cast<float>(pictureSize.height))}) {
        if (h(2, 0) * static_cast<double>(c.x) + h(2, 1) * static_cast<double>(c.y) + h(2, 2) <= 0) return false;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        if (Cross(q[i], q[(i + 1) % 4], q[(i + 2) % 4]) <= 0) return false;
    }
    const double area = QuadArea(q);
    if (area < minArea) return false;
    // Opposite sides of a page seen at up to ~75 degrees differ by less than this factor.
    for (std::size_t i = 0; i < 2; ++i) {
        const double a = cv::norm(q[i + 1] - q[i]);
        const double b = cv::norm(q[(i + 3) % 4] - q[i + 2]);
        if (std::max(a, b) > 6.0 * std::min(a, b)) return false;
    }
    return true;
}

TargetDetector::TargetDetector(const std::vector<TargetModel>& targets) : index_(Flatten(targets)) {
    for (const TargetModel& t : targets) pictureSizes_.push_back(t.pictureSize);
}

std::optional<Detection> TargetDetector::Detect(const cv::Mat& gray) {
    const double minArea = 0.01 * gray.size().area();
    if (std::optional<Detection> found = DetectAt(gray, 1.0, minArea)) return found;
    cv::pyrDown(gray, half_);
    return DetectAt(half_, 0.5, minArea);
}

std::optional<Detection> TargetDetector::DetectAt(const cv::Mat& image, double scale, double minArea) {
    ExtractorSettings settings;
    frameFeatures_ = extractor_.Extract(image, settings);
    const auto toFrame = static_cast<float>(1.0 / scale);
    for (Feature& f : frameFeatures_) f.point *= toFrame;

    struct Candidate {
        cv::Point2f picture;
        cv::Point2f frame;
        int rotationBin;
    };
    const std::size_t targetCount = pictureSizes_.size();
    std::vector<std::vector<Candidate>> matches(targetCount);
    IndexMatch match;
    for (const Feature& f : frameFeatures_) {
        if (!index_.Query(f.descriptor, kMaxDistance, match)) continue;
        if (match.distance > kRatio * match.secondDistance) continue;
        const IndexedFeature& m = index_.features()[static_cast<std::size_t>(match.feature)];
        const int rotation = (f.orientationBin - m.orientationBin + kOrientationBins) % kOrientationBins;
        matches[static_cast<std::size_t>(m.target)].push_back({m.picturePoint, f.point, rotation});
    }

    // A page turns all its features by about the same angle; matches far from the dominant
    // turn are wrong, and throwing them out first leaves RANSAC (and chance) little to work with.
    std::vector<std::vector<cv::Point2f>> picturePoints(targetCount);
    std::vector<std::vector<cv::Point2f>> framePoints(targetCount);
    for (std::size_t t = 0; t < targetCount; ++t) {
        std::array<int, kOrientationBins> histogram{};
        for (const Candidate& c : matches[t]) ++histogram[static_cast<std::size_t>(c.rotationBin)];
        int mode = 0;
        int modeVotes = -1;
        for (int b = 0; b < kOrientationBins; ++b) {
            int votes = 0;
            for (int k = -kRotationSpread; k <= kRotationSpread; ++k) {
                votes += histogram[static_cast<std::size_t>((b + k + kOrientationBins) % kOrientationBins)];
            }
            if (votes > modeVotes) {
                modeVotes = votes;
                mode = b;
            }
        }
        for (const Candidate& c : matches[t]) {
            const int gap = std::abs(c.rotationBin - mode);
            if (std::min(gap, kOrientationBins - gap) > kRotationSpread) continue;
            picturePoints[t].push_back(c.picture);
            framePoints[t].push_back(c.frame);
        }
    }

    // Targets with the most matches first; the runner-up is tried when the first fails.
    std::vector<std::size_t> order(targetCount);
    for (std::size_t i = 0; i < targetCount; ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return picturePoints[a].size() > picturePoints[b].size(); });
    for (std::size_t rank = 0; rank < std::min<std::size_t>(2, targetCount); ++rank) {
        const std::size_t t = order[rank];
        if (static_cast<int>(picturePoints[t].size()) < kMinInliers) break;
        const std::optional<HomographyFit> fit =
            FitHomography(picturePoints[t], framePoints[t], kReprojectionPixels, kMinInliers, kRansacIterations);
        if (!fit || !IsPlausibleView(fit->homography, pictureSizes_[t], minArea)) continue;
        return Detection{static_cast<int>(t), fit->homography};
    }
    return std::nullopt;
}

}  // namespace engine::vision
