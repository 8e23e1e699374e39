#include "engine/ar/vision/target_detector.h"

#include <opencv2/calib3d.hpp>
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
// Full-level inliers enough to place the page without the half level's.
constexpr int kMinRefiningMatches = 12;

// Corners taken from each level of the frame, and at most per grid cell of a level.
constexpr int kFullLevelFeatures = 600;
constexpr int kHalfLevelFeatures = 300;
constexpr int kPerCell = 5;
constexpr int kFullLevelCell = 32;

// The FAST threshold for a frame of this contrast: the spread of its middle 90% of levels
// over that of a well exposed frame. A dim or flat frame has weaker corners, not fewer, and
// a fixed threshold would lose them; the descriptors compare pixels and need no such help.
int FastThreshold(const cv::Mat& gray) {
    constexpr int kWellExposedThreshold = 18;
    constexpr double kWellExposedSpread = 150.0;
    std::array<int, 256> histogram{};
    for (int y = 0; y < gray.rows; y += 2) {
        const std::uint8_t* row = gray.ptr<std::uint8_t>(y);
        for (int x = 0; x < gray.cols; x += 2) ++histogram[row[x]];
    }
    int total = 0;
    for (int count : histogram) total += count;
    auto level = [&](double share) {
        int seen = 0;
        for (int v = 0; v < 256; ++v) {
            seen += histogram[static_cast<std::size_t>(v)];
            if (seen >= share * total) return v;
        }
        return 255;
    };
    const double spread = std::max(1, level(0.95) - level(0.05));
    return std::clamp(static_cast<int>(std::lround(kWellExposedThreshold * spread / kWellExposedSpread)), 8,
                      kWellExposedThreshold);
}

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

std::optional<Detection> TargetDetector::Detect(const cv::Mat& gray, bool thorough) {
    const double minArea = 0.01 * gray.size().area();
    cv::pyrDown(gray, half_);
    const int threshold = FastThreshold(half_);
    frameFeatures_.clear();
    AddFeatures(gray, 1.0, kFullLevelFeatures, threshold);
    fullLevelCount_ = frameFeatures_.size();
    if (thorough) {
        AddFeatures(half_, 0.5, kHalfLevelFeatures, threshold);
        return Match(minArea);
    }
    if (std::optional<Detection> found = Match(minArea)) return found;
    frameFeatures_.clear();
    fullLevelCount_ = 0;
    AddFeatures(half_, 0.5, kHalfLevelFeatures, threshold);
    return Match(minArea);
}

void TargetDetector::AddFeatures(const cv::Mat& image, double scale, int maxFeatures, int fastThreshold) {
    ExtractorSettings settings;
    // Grid cells cover the same part of the frame on either level.
    settings.cellSize = static_cast<int>(std::lround(kFullLevelCell * scale));
    settings.maxFeatures = maxFeatures;
    settings.perCell = kPerCell;
    settings.fastThreshold = fastThreshold;
    const auto toFrame = static_cast<float>(1.0 / scale);
    for (Feature f : extractor_.Extract(image, settings)) {
        f.point *= toFrame;
        frameFeatures_.push_back(f);
    }
}

std::optional<Detection> TargetDetector::Match(double minArea) {
    struct Candidate {
        cv::Point2f picture;
        cv::Point2f frame;
        int rotationBin;
        bool fullLevel;
    };
    const std::size_t targetCount = pictureSizes_.size();
    std::vector<std::vector<Candidate>> matches(targetCount);
    IndexMatch match;
    for (std::size_t i = 0; i < frameFeatures_.size(); ++i) {
        const Feature& f = frameFeatures_[i];
        if (i + 1 < frameFeatures_.size()) index_.Prefetch(frameFeatures_[i + 1].descriptor);
        if (!index_.Query(f.descriptor, kMaxDistance, match)) continue;
        if (match.distance > kRatio * match.secondDistance) continue;
        const IndexedFeature& m = index_.features()[static_cast<std::size_t>(match.feature)];
        const int rotation = (f.orientationBin - m.orientationBin + kOrientationBins) % kOrientationBins;
        matches[static_cast<std::size_t>(m.target)].push_back({m.picturePoint, f.point, rotation, i < fullLevelCount_});
    }

    // A page turns all its features by about the same angle; matches far from the dominant
    // turn are wrong, and throwing them out first leaves RANSAC (and chance) little to work with.
    std::vector<std::vector<cv::Point2f>> picturePoints(targetCount);
    std::vector<std::vector<cv::Point2f>> framePoints(targetCount);
    std::vector<std::vector<bool>> fullLevel(targetCount);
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
            fullLevel[t].push_back(c.fullLevel);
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
        // Corners of the half level are placed half as precisely; where enough of the full
        // level's agree, they alone place the page.
        std::vector<cv::Point2f> from;
        std::vector<cv::Point2f> to;
        for (int i : fit->inliers) {
            const auto k = static_cast<std::size_t>(i);
            if (!fullLevel[t][k]) continue;
            from.push_back(picturePoints[t][k]);
            to.push_back(framePoints[t][k]);
        }
        if (static_cast<int>(from.size()) >= kMinRefiningMatches && from.size() < fit->inliers.size()) {
            const cv::Mat refined = cv::findHomography(from, to, 0);
            if (!refined.empty() && IsPlausibleView(cv::Matx33d(refined), pictureSizes_[t], minArea)) {
                return Detection{static_cast<int>(t), cv::Matx33d(refined)};
            }
        }
        return Detection{static_cast<int>(t), fit->homography};
    }
    return std::nullopt;
}

}  // namespace engine::vision
