#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "engine/ar/feature_index.h"
#include "engine/ar/homography_ransac.h"
#include "engine/ar/planar_tracker.h"
#include "engine/ar/target_detector.h"
#include "engine/ar/view_geometry.h"
#include "tests/unit/engine/ar_tracker/test_pictures.h"

namespace engine::testing {
namespace {

using vision::ViewPlacement;

cv::Mat Gray(const cv::Mat& bgr) {
    cv::Mat g;
    cv::cvtColor(bgr, g, cv::COLOR_BGR2GRAY);
    return g;
}

std::array<cv::Point2f, 4> TrueCorners(int target, const ViewPlacement& p) {
    const cv::Size size = TestPictures()[static_cast<std::size_t>(target)].size();
    return vision::ProjectCorners(vision::ViewHomography(size, cv::Size(640, 480), p), size);
}

TEST(ViewGeometry, PlacesThePictureAtTheAskedAreaAndCentre) {
    struct Case {
        double tilt, axis, roll, area, cx, cy;
    };
    for (const Case& c : {Case{0, 0, 0, 0.5, 0.5, 0.5}, Case{45, 30, 20, 0.2, 0.4, 0.6}, Case{60, 90, -70, 0.3, 0.5, 0.5}}) {
        ViewPlacement p;
        p.tiltDegrees = c.tilt;
        p.tiltAxisDegrees = c.axis;
        p.rollDegrees = c.roll;
        p.areaFraction = c.area;
        p.centre = {c.cx, c.cy};
        const cv::Matx33d h = vision::ViewHomography(cv::Size(400, 300), cv::Size(640, 480), p);
        const auto quad = vision::ProjectCorners(h, cv::Size(400, 300));
        EXPECT_NEAR(vision::QuadArea(quad) / (640.0 * 480.0), c.area, 0.002) << c.tilt;
        const cv::Point2f centre = vision::Apply(h, {200, 150});
        EXPECT_NEAR(centre.x, c.cx * 640, 0.5);
        EXPECT_NEAR(centre.y, c.cy * 480, 0.5);
    }
}

TEST(HomographyFit, RecoversTheTruthAmongOutliersAndRefusesNoise) {
    ViewPlacement p;
    p.tiltDegrees = 40;
    p.rollDegrees = 25;
    const cv::Matx33d truth = vision::ViewHomography(cv::Size(400, 300), cv::Size(640, 480), p);
    cv::RNG rng(5);
    std::vector<cv::Point2f> from;
    std::vector<cv::Point2f> to;
    std::vector<cv::Point2f> noiseTo;
    for (int i = 0; i < 100; ++i) {
        const cv::Point2f a(rng.uniform(0.f, 400.f), rng.uniform(0.f, 300.f));
        from.push_back(a);
        // 60 of 100 are right to within half a pixel, the rest anywhere.
        to.push_back(i < 60 ? vision::Apply(truth, a) + cv::Point2f(rng.uniform(-.5f, .5f), rng.uniform(-.5f, .5f))
                            : cv::Point2f(rng.uniform(0.f, 640.f), rng.uniform(0.f, 480.f)));
        noiseTo.emplace_back(rng.uniform(0.f, 640.f), rng.uniform(0.f, 480.f));
    }
    const auto fit = vision::FitHomography(from, to, 2.0, 20, 300);
    ASSERT_TRUE(fit);
    EXPECT_GE(fit->inliers.size(), 58u);
    EXPECT_LT(CornerError(vision::ProjectCorners(fit->homography, {400, 300}), vision::ProjectCorners(truth, {400, 300})),
              0.6);
    EXPECT_FALSE(vision::FitHomography(from, noiseTo, 2.0, 20, 300));
    EXPECT_FALSE(vision::FitHomography({from.begin(), from.begin() + 3}, {to.begin(), to.begin() + 3}, 2.0, 3, 300));
}

TEST(FeatureIndex, FindsTheNearestAndTakesTheRunnerUpFromAnotherPoint) {
    vision::Descriptor base;
    base.words = {0x0123456789ABCDEFull, 0xFEDCBA9876543210ull, 0x0F0F0F0F0F0F0F0Full, 0x3333333333333333ull};
    auto flipped = [&](int bits) {
        vision::Descriptor d = base;
        for (int b = 0; b < bits; ++b) d.words[static_cast<std::size_t>(b % 4)] ^= 1ull << (b * 7 % 64);
        return d;
    };
    // The same picture point in two views, and another point a little farther.
    vision::FeatureIndex index({{flipped(2), {10, 10}, 0, 0}, {flipped(3), {12, 11}, 0, 0}, {flipped(6), {200, 80}, 0, 0},
                                {flipped(4), {10, 10}, 0, 1}});
    vision::IndexMatch m;
    ASSERT_TRUE(index.Query(base, 64, m));
    EXPECT_EQ(m.feature, 0);
    EXPECT_EQ(m.distance, 2);
    // Not the other view of the same point (3), but the same spot on another target (4).
    EXPECT_EQ(m.secondDistance, 4);
    EXPECT_FALSE(index.Query(base, 1, m));
}

TEST(Features, DescriptorsFollowTheImageWhenItTurns) {
    const cv::Mat picture = Gray(TestPictures()[0]);
    cv::Mat turned;
    cv::rotate(picture, turned, cv::ROTATE_90_CLOCKWISE);
    vision::FeatureExtractor extractor;
    const auto a = extractor.Extract(picture, {});
    const auto b = extractor.Extract(turned, {});
    ASSERT_GT(a.size(), 200u);
    // For each corner of the original, the corner at its turned place should carry a close
    // descriptor.
    int close = 0;
    int paired = 0;
    for (const vision::Feature& f : a) {
        const cv::Point2f expected(static_cast<float>(picture.rows - 1) - f.point.y, f.point.x);
        for (const vision::Feature& g : b) {
            if (cv::norm(g.point - expected) < 1.0) {
                ++paired;
                close += vision::HammingDistance(f.descriptor, g.descriptor) < 50 ? 1 : 0;
                break;
            }
        }
    }
    ASSERT_GT(paired, 100);
    EXPECT_GT(close, paired * 8 / 10);
}

TEST(TargetDetector, NamesThePictureShownWithPreciseCornersAndNothingOnOtherPrint) {
    vision::TargetDetector detector(TestModels());
    struct Case {
        int target;
        double tilt, axis, roll, area;
    };
    int seed = 1;
    for (const Case& c : {Case{0, 0, 0, 0, 0.5}, Case{1, 40, 120, 60, 0.3}, Case{2, 55, 10, -150, 0.35},
                          Case{1, 20, 200, 180, 0.9}}) {
        ViewPlacement p;
        p.tiltDegrees = c.tilt;
        p.tiltAxisDegrees = c.axis;
        p.rollDegrees = c.roll;
        p.areaFraction = c.area;
        const auto found = detector.Detect(Gray(FrameOf(c.target, p, static_cast<std::uint64_t>(seed++))));
        ASSERT_TRUE(found) << "target " << c.target << " tilt " << c.tilt;
        EXPECT_EQ(found->target, c.target);
        EXPECT_LT(CornerError(vision::ProjectCorners(found->homography, TestModels()[0].pictureSize),
                              TrueCorners(c.target, p)),
                  2.0);
    }
    for (std::uint64_t s = 100; s < 110; ++s) EXPECT_FALSE(detector.Detect(Gray(FrameOf(-1, {}, s)))) << s;
}

TEST(PlanarTracker, DetectsOnceThenTracksAMovingPageAndLetsItGo) {
    vision::PlanarTracker tracker(TestModels());
    int detections = 0;
    for (int frame = 0; frame < 30; ++frame) {
        ViewPlacement p;
        p.tiltDegrees = 20 + frame * 0.8;
        p.rollDegrees = frame * 1.5;
        p.areaFraction = 0.35 + frame * 0.004;
        p.centre = {0.45 + frame * 0.004, 0.5};
        // The desk stays; only the page moves.
        cv::Mat image = FrameOf(1, p, 40);
        const vision::TrackingResult r = tracker.Process(Gray(image));
        ASSERT_EQ(r.target, 1) << "frame " << frame;
        EXPECT_EQ(r.newlyFound, frame == 0);
        detections += r.ranDetection ? 1 : 0;
        EXPECT_LT(CornerError(r.corners, TrueCorners(1, p)), 2.0) << "frame " << frame;
    }
    // Detection only for the first find and the odd new key frame of this fast move.
    EXPECT_LE(detections, 6);
    EXPECT_EQ(tracker.Process(Gray(FrameOf(-1, {}, 40))).target, -1);
}

TEST(PlanarTracker, ReportsLargeFramesInTheirOwnPixels) {
    vision::PlanarTracker tracker(TestModels());
    ViewPlacement p;
    p.tiltDegrees = 25;
    p.areaFraction = 0.4;
    cv::Mat large;
    cv::resize(FrameOf(2, p, 9), large, cv::Size(1280, 960), 0, 0, cv::INTER_LINEAR);
    const vision::TrackingResult r = tracker.Process(Gray(large));
    ASSERT_EQ(r.target, 2);
    std::array<cv::Point2f, 4> expected = TrueCorners(2, p);
    for (cv::Point2f& c : expected) c *= 2.0f;
    EXPECT_LT(CornerError(r.corners, expected), 3.0);
}

}  // namespace
}  // namespace engine::testing
