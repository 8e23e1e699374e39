#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ar/vision/one_euro_filter.h"
#include "engine/ar/target_pose.h"
#include "engine/ar/target_status_sequence.h"
#include "engine/ar/trackable_status.h"
#include "engine/ar/vision/view_geometry.h"

namespace engine::testing {
namespace {

using vision::TrackingQuality;
using vision::TrackingResult;

TrackingResult Seen(int target, bool newlyFound, TrackingQuality quality = TrackingQuality::good) {
    TrackingResult r;
    r.target = target;
    r.newlyFound = newlyFound;
    r.quality = quality;
    return r;
}

// The statuses reported, frame by frame, as (target, status) changes.
std::vector<std::vector<StatusChange>> Statuses(const std::vector<TrackingResult>& frames) {
    TargetStatusSequence sequence(2);
    std::vector<std::vector<StatusChange>> out;
    for (const TrackingResult& r : frames) out.push_back(sequence.Update(r));
    return out;
}

TEST(TargetStatusSequence, ReportsEachChangeOnceThroughAFindALossAndTheExtendedTime) {
    using namespace TrackableStatus;
    std::vector<TrackingResult> frames{Seen(0, true), Seen(0, false), Seen(0, false), Seen(0, false, TrackingQuality::poor),
                                       Seen(0, false)};
    for (int i = 0; i <= TargetStatusSequence::kExtendedFrames; ++i) frames.push_back(TrackingResult{});
    const auto changes = Statuses(frames);
    EXPECT_EQ(changes[0], (std::vector<StatusChange>{{0, detected}}));
    EXPECT_EQ(changes[1], (std::vector<StatusChange>{{0, tracked}}));
    EXPECT_TRUE(changes[2].empty());
    EXPECT_EQ(changes[3], (std::vector<StatusChange>{{0, limited}}));
    EXPECT_EQ(changes[4], (std::vector<StatusChange>{{0, tracked}}));
    EXPECT_EQ(changes[5], (std::vector<StatusChange>{{0, extendedTracked}}));
    for (std::size_t i = 6; i + 1 < changes.size(); ++i) EXPECT_TRUE(changes[i].empty()) << i;
    EXPECT_EQ(changes.back(), (std::vector<StatusChange>{{0, noPose}}));
}

TEST(TargetStatusSequence, SwitchingTargetsAndRefindingWithinTheExtendedTime) {
    using namespace TrackableStatus;
    const auto changes = Statuses({Seen(0, true), Seen(1, true), Seen(0, true), Seen(0, false, TrackingQuality::poor), {}});
    EXPECT_EQ(changes[1], (std::vector<StatusChange>{{0, extendedTracked}, {1, detected}}));
    // Found again while its old pose was still held: a new find.
    EXPECT_EQ(changes[2], (std::vector<StatusChange>{{0, detected}, {1, extendedTracked}}));
    EXPECT_EQ(changes[3], (std::vector<StatusChange>{{0, limited}}));
    // A poor pose is not kept once the target is gone.
    EXPECT_EQ(changes[4], (std::vector<StatusChange>{{0, noPose}}));
}

TEST(OneEuroFilter, StillsJitterAndFollowsMotion) {
    OneEuroFilter still(1.0, 0.05);
    OneEuroFilter moving(1.0, 0.05);
    double worstStill = 0.0;
    double lastLag = 0.0;
    for (int i = 0; i < 120; ++i) {
        const double t = i / 30.0;
        // Half-pixel jitter around 100.
        const double jitter = (i % 2 == 0 ? 0.5 : -0.5);
        if (i > 30) worstStill = std::max(worstStill, std::abs(still.Filter(100.0 + jitter, t) - 100.0));
        else still.Filter(100.0 + jitter, t);
        // A page crossing the frame at 300 pixels per second.
        lastLag = 300.0 * t - moving.Filter(300.0 * t, t);
    }
    EXPECT_LT(worstStill, 0.1);
    EXPECT_LT(std::abs(lastLag), 8.0);
    still.Reset();
    EXPECT_EQ(still.Filter(5.0, 10.0), 5.0);
}

TEST(TargetPose, FacingPageSitsAheadUprightAndTiltedPageKeepsItsPose) {
    const cv::Size frame(640, 480);
    const cv::Matx33d k = vision::DefaultIntrinsics(frame);
    const cv::Size picture(400, 300);
    // A 0.2 m wide picture facing the camera, centred, 200 pixels wide.
    const double f = k(0, 0);
    const double depth = f * 0.2 / 200.0;
    const std::array<cv::Point2f, 4> facing{cv::Point2f(220, 165), cv::Point2f(420, 165), cv::Point2f(420, 315),
                                            cv::Point2f(220, 315)};
    const auto pose = PoseFromCorners(facing, picture, 0.2, k);
    ASSERT_TRUE(pose);
    EXPECT_NEAR(pose->position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(pose->position.y, 0.0f, 1e-4f);
    EXPECT_NEAR(pose->position.z, static_cast<float>(depth), 1e-4f);
    // The page's normal (its up axis) points back at the camera, its top towards camera up.
    const Vec3 normal = pose->rotation * Vec3(0, 1, 0);
    const Vec3 top = pose->rotation * Vec3(0, 0, 1);
    EXPECT_NEAR(normal.z, -1.0f, 1e-4f);
    EXPECT_NEAR(top.y, 1.0f, 1e-4f);

    // Tilted away at the top: the top edge lies farther, so the normal turns up towards +y
    // while still facing the camera.
    vision::ViewPlacement p;
    p.tiltDegrees = 40;
    p.areaFraction = 0.25;
    const auto tilted = PoseFromCorners(vision::ProjectCorners(vision::ViewHomography(picture, frame, p), picture),
                                        picture, 0.2, k);
    ASSERT_TRUE(tilted);
    const Vec3 tiltedNormal = tilted->rotation * Vec3(0, 1, 0);
    EXPECT_NEAR(std::acos(-tiltedNormal.z), 40.0 * 3.14159265 / 180.0, 0.01);
    EXPECT_FALSE(PoseFromCorners({cv::Point2f(1, 1), cv::Point2f(1, 1), cv::Point2f(1, 1), cv::Point2f(1, 1)}, picture,
                                 0.2, k));
}

}  // namespace
}  // namespace engine::testing
