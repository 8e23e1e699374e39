/*
 * Tests the vision code from the bottom up: view geometry, homography fitting, descriptor search
 * and feature extraction first, then the detector, the frame-to-frame tracker and the planar
 * tracker that joins detection and tracking. Most tests draw a synthetic frame from a placement,
 * turn it grey, run the code and compare the corners found with those projected from the same
 * placement. The truth is therefore exact, and fixed seeds make the frames repeatable. Corner
 * errors are in pixels of the frame, and the worst of the four corners counts.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "engine/ar/vision/binary_feature.h"
#include "engine/ar/vision/feature_index.h"
#include "engine/ar/vision/frame_tracker.h"
#include "engine/ar/vision/homography_ransac.h"
#include "engine/ar/vision/planar_tracker.h"
#include "engine/ar/vision/target_detector.h"
#include "engine/ar/vision/view_geometry.h"
#include "tests/unit/engine/ar_tracker/test_pictures.h"

namespace engine::testing {
namespace {

using vision::ViewPlacement;

cv::Mat Gray(const cv::Mat& bgr) {
    cv::Mat g;
    cv::cvtColor(bgr, g, cv::COLOR_BGR2GRAY);
    return g;
}

// The exact corners for a frame from FrameOf. The 640 x 480 here must match the size FrameOf
// draws, or each comparison would be made against a different view.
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
        // The tolerance is a share of the frame: 0.002 of 307200 pixels is about 614 pixels of
        // area.
        EXPECT_NEAR(vision::QuadArea(quad) / (640.0 * 480.0), c.area, 0.002) << c.tilt;
        // The middle of the 400 x 300 picture must land on the asked centre even when tilted; for
        // the second case that is 0.4 * 640 = 256 and 0.6 * 480 = 288.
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
        // Targets with no relation to the source points, for the fit that must be refused.
        noiseTo.emplace_back(rng.uniform(0.f, 640.f), rng.uniform(0.f, 480.f));
    }
    const auto fit = vision::FitHomography(from, to, 2.0, 20, 300);
    ASSERT_TRUE(fit);
    // Two of the 60 good pairs may be lost.
    EXPECT_GE(fit->inliers.size(), 58u);
    EXPECT_LT(CornerError(vision::ProjectCorners(fit->homography, {400, 300}), vision::ProjectCorners(truth, {400, 300})),
              0.6);
    EXPECT_FALSE(vision::FitHomography(from, noiseTo, 2.0, 20, 300));
    // Three pairs cannot fix a homography, which has eight degrees of freedom and needs four
    // pairs.
    EXPECT_FALSE(vision::FitHomography({from.begin(), from.begin() + 3}, {to.begin(), to.begin() + 3}, 2.0, 3, 300));
}

TEST(FeatureIndex, FindsTheNearestAndTakesTheRunnerUpFromAnotherPoint) {
    vision::Descriptor base;
    base.words = {0x0123456789ABCDEFull, 0xFEDCBA9876543210ull, 0x0F0F0F0F0F0F0F0Full, 0x3333333333333333ull};
    // Gives a descriptor at a Hamming distance of exactly `bits` from base, for the small counts
    // used here: bit b goes to word b % 4 at place b * 7 % 64, so no bit is flipped twice. With 6,
    // words 0 and 1 change in two places and words 2 and 3 in one.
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
    // The nearest descriptor is 2 bits away, beyond the limit of 1, so there is no match at all.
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
        // A clockwise quarter turn takes (x, y) to (rows - 1 - y, x). With 360 rows, the point
        // (100, 50) goes to (309, 100).
        const cv::Point2f expected(static_cast<float>(picture.rows - 1) - f.point.y, f.point.x);
        for (const vision::Feature& g : b) {
            if (cv::norm(g.point - expected) < 1.0) {
                ++paired;
                close += vision::HammingDistance(f.descriptor, g.descriptor) < 50 ? 1 : 0;
                // The first corner within a pixel of the place is the pair, even if a later one
                // has a closer descriptor; each corner of the original counts once at most.
                break;
            }
        }
    }
    ASSERT_GT(paired, 100);
    // Four in five must agree, in whole numbers: of 101 pairs, more than 80. Some loss is normal,
    // as corners and their directions are found anew in the turned image.
    EXPECT_GT(close, paired * 8 / 10);
}

TEST(TargetDetector, NamesThePictureShownWithPreciseCornersAndNothingOnOtherPrint) {
    vision::TargetDetector detector(TestModels());
    struct Case {
        int target;
        double tilt, axis, roll, area;
    };
    int seed = 1;
    // Tilts up to 55 degrees, pages turned on their side or upside down, and one that fills nine
    // tenths of the frame; the seed moves on with each case, so each has another desk.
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
        // The first model's size serves for all targets because the three pictures are equally
        // large.
        EXPECT_LT(CornerError(vision::ProjectCorners(found->homography, TestModels()[0].pictureSize),
                              TrueCorners(c.target, p)),
                  2.0);
    }
    // Ten desks without a picture guard against false finds, which the cases above could not
    // reveal.
    for (std::uint64_t s = 100; s < 110; ++s) EXPECT_FALSE(detector.Detect(Gray(FrameOf(-1, {}, s)))) << s;
}

TEST(TargetDetector, FindsABlurredASmallAndADimPage) {
    // Pages as a webcam at arm's length in a dim room sees them: out of focus, far away, or
    // badly underexposed. Each must be found, placed as precisely as a sharp one, and have
    // enough corners to be tracked from there.
    vision::TargetDetector detector(TestModels());
    vision::PlanarTracker tracker(TestModels());
    struct Case {
        const char* name;
        int target;
        double tilt, roll, area, blur, noise, gain;
    };
    std::uint64_t seed = 200;
    for (const Case& c : {Case{"blurred", 0, 25, 30, 0.3, 1.8, 2, 1.0}, Case{"blurred", 2, 35, -120, 0.25, 1.6, 4, 1.0},
                          Case{"small", 1, 10, 15, 0.07, 0.5, 2, 1.0}, Case{"small", 2, 30, 160, 0.1, 0.7, 3, 1.0},
                          Case{"dim", 1, 20, -40, 0.25, 0.6, 1, 0.12}, Case{"dim", 0, 40, 100, 0.2, 0.8, 1, 0.15}}) {
        ViewPlacement p;
        p.tiltDegrees = c.tilt;
        p.tiltAxisDegrees = 70;
        p.rollDegrees = c.roll;
        p.areaFraction = c.area;
        vision::CameraLook look;
        look.blurSigma = c.blur;
        look.noiseSigma = c.noise;
        look.gain = c.gain;
        const cv::Mat gray = Gray(FrameOf(c.target, p, seed++, look));
        const auto found = detector.Detect(gray);
        ASSERT_TRUE(found) << c.name << " page " << c.target;
        EXPECT_EQ(found->target, c.target) << c.name;
        EXPECT_LT(CornerError(vision::ProjectCorners(found->homography, TestModels()[0].pictureSize),
                              TrueCorners(c.target, p)),
                  2.0)
            << c.name << " page " << c.target;
        // Each case shows another page, so what the tracker knows of the previous one is dropped;
        // the single frame that follows must be enough to find the page.
        tracker.Reset();
        EXPECT_EQ(tracker.Process(gray).target, c.target) << c.name;
    }
    // The same looks on a desk without any of the pictures find nothing.
    for (const double gain : {0.3, 1.0}) {
        vision::CameraLook look;
        look.blurSigma = 1.6;
        look.noiseSigma = 4;
        look.gain = gain;
        for (std::uint64_t s = 300; s < 305; ++s) EXPECT_FALSE(detector.Detect(Gray(FrameOf(-1, {}, s, look)))) << s;
    }
}

TEST(FrameTracker, AsksForANewKeyFrameWhenMuchOfThePageComesIntoView) {
    // The key frame sees the page partly out of view; the rest of it is placed by
    // extrapolation, which must not last once the page is in view.
    const cv::Size size = TestPictures()[0].size();
    ViewPlacement p;
    p.tiltDegrees = 30;
    p.tiltAxisDegrees = 60;
    p.areaFraction = 0.35;
    // Starts the tracker from the true homography instead of a detected one, so an error of the
    // detector cannot affect this test. Both helpers change the one shared placement and keep the
    // seed, so between frames only the page moves.
    auto keyAt = [&](double x, vision::FrameTracker& tracker) {
        p.centre = {x, 0.5};
        const cv::Mat gray = Gray(FrameOf(0, p, 70));
        vision::FeatureExtractor extractor;
        return tracker.Start(gray, vision::ViewHomography(size, cv::Size(640, 480), p), size,
                             extractor.Extract(gray, vision::ExtractorSettings{}));
    };
    auto stepTo = [&](double x, vision::FrameTracker& tracker) {
        p.centre = {x, 0.5};
        return tracker.Track(Gray(FrameOf(0, p, 70)));
    };
    vision::FrameTracker partly;
    // The centre is at 0.88 * 640 = 563 pixels. Lying flat, a page of this area would be about 379
    // wide and reach to about 752, well past the right edge at 640.
    ASSERT_TRUE(keyAt(0.88, partly));
    vision::TrackStep step = stepTo(0.875, partly);
    ASSERT_TRUE(step.ok);
    // A move of 0.005, or 3.2 pixels, shows hardly more of the page and must not ask for a key
    // frame.
    EXPECT_FALSE(step.viewChanged);
    bool asked = false;
    // Steps of 6.4 pixels towards the middle, each tracked from the step before, until a new key
    // frame is asked for. The tracker must hold the page all the way, not merely ask because it
    // lost it.
    for (double x = 0.865; x > 0.735 && !asked; x -= 0.01) {
        step = stepTo(x, partly);
        ASSERT_TRUE(step.ok) << x;
        asked = step.viewChanged;
    }
    EXPECT_TRUE(asked);
    // A page wholly in view gains nothing by moving: no new key frame for the same move.
    vision::FrameTracker wholly;
    ASSERT_TRUE(keyAt(0.50, wholly));
    // About the same distance and step as above, but starting from the middle, so the page stays
    // inside the frame throughout.
    for (double x = 0.495; x > 0.365; x -= 0.01) {
        step = stepTo(x, wholly);
        ASSERT_TRUE(step.ok) << x;
        EXPECT_FALSE(step.viewChanged) << x;
    }
}

TEST(PlanarTracker, DetectsOnceThenTracksAMovingPageAndLetsItGo) {
    vision::PlanarTracker tracker(TestModels());
    int detections = 0;
    for (int frame = 0; frame < 30; ++frame) {
        // Everything changes at once: over the 30 frames the tilt goes from 20 to 43.2 degrees,
        // the roll from 0 to 43.5, the area from 0.35 to 0.466 and the centre from 0.45 to 0.566.
        ViewPlacement p;
        p.tiltDegrees = 20 + frame * 0.8;
        p.rollDegrees = frame * 1.5;
        p.areaFraction = 0.35 + frame * 0.004;
        p.centre = {0.45 + frame * 0.004, 0.5};
        // The desk stays; only the page moves.
        cv::Mat image = FrameOf(1, p, 40);
        const vision::TrackingResult r = tracker.Process(Gray(image));
        ASSERT_EQ(r.target, 1) << "frame " << frame;
        // A detection run later for a new key frame must not report the page as newly found.
        EXPECT_EQ(r.newlyFound, frame == 0);
        detections += r.ranDetection ? 1 : 0;
        EXPECT_LT(CornerError(r.corners, TrueCorners(1, p)), 2.0) << "frame " << frame;
    }
    // Detection only for the first find and the odd new key frame of this fast move.
    EXPECT_LE(detections, 6);
    // The same desk with the page taken away: the tracker must let go in this very frame, not hold
    // on to the last placement.
    EXPECT_EQ(tracker.Process(Gray(FrameOf(-1, {}, 40))).target, -1);
}

TEST(PlanarTracker, PlacesAPageThatSlidesIntoViewPreciselyOnceItIsWhollyInView) {
    // Found while partly out of view, the page must not stay placed by what little of it
    // was seen then: once all of it is in view, all of it must be where it is.
    for (const double side : {-1.0, 1.0}) {
        vision::PlanarTracker tracker(TestModels());
        bool found = false;
        int wholeFrames = 0;
        for (int frame = 0; frame < 34; ++frame) {
            ViewPlacement p;
            p.tiltDegrees = 35;
            p.tiltAxisDegrees = 60;
            p.rollDegrees = 10;
            p.areaFraction = 0.35;
            // The centre starts 0.9 of a frame width off the middle, at 1.4 or -0.4, so the page
            // is out of sight. It moves 24 pixels a frame, reaches the middle at frame 24 and
            // rests there for the last ten frames.
            p.centre = {0.5 + side * 0.9 * std::max(0.0, 1.0 - frame / 24.0), 0.5};
            const std::array<cv::Point2f, 4> truth = TrueCorners(0, p);
            bool whole = true;
            // Whole means that all four true corners lie at least a pixel inside the 640 x 480
            // frame.
            for (const cv::Point2f& c : truth) whole = whole && c.x >= 1 && c.y >= 1 && c.x <= 638 && c.y <= 478;
            // The seed changes with the frame, so desk and grain are new each time and only the
            // page can be followed.
            const vision::TrackingResult r = tracker.Process(Gray(FrameOf(0, p, 60 + static_cast<std::uint64_t>(frame))));
            if (!whole) {
                // While partly hidden the page may be missed or placed badly; all that is noted is
                // whether it was found at all.
                found = found || r.target == 0;
                continue;
            }
            ++wholeFrames;
            ASSERT_EQ(r.target, 0) << "side " << side << " frame " << frame;
            EXPECT_LT(CornerError(r.corners, truth), 3.0) << "side " << side << " frame " << frame;
        }
        // The page was first found while partly out of view.
        EXPECT_TRUE(found) << "side " << side;
        // Without this the precision check could pass by never having run.
        EXPECT_GE(wholeFrames, 5) << "side " << side;
    }
}

TEST(PlanarTracker, ReportsLargeFramesInTheirOwnPixels) {
    vision::PlanarTracker tracker(TestModels());
    ViewPlacement p;
    p.tiltDegrees = 25;
    p.areaFraction = 0.4;
    cv::Mat large;
    // Twice the size in both directions, so a tracker that answered in the pixels of a reduced
    // copy would give corners at half their true place.
    cv::resize(FrameOf(2, p, 9), large, cv::Size(1280, 960), 0, 0, cv::INTER_LINEAR);
    const vision::TrackingResult r = tracker.Process(Gray(large));
    ASSERT_EQ(r.target, 2);
    std::array<cv::Point2f, 4> expected = TrueCorners(2, p);
    // Doubling leaves out the half pixel by which resizing shifts pixel centres, which is small
    // beside the tolerance of 3.
    for (cv::Point2f& c : expected) c *= 2.0f;
    EXPECT_LT(CornerError(r.corners, expected), 3.0);
}

}  // namespace
}  // namespace engine::testing
