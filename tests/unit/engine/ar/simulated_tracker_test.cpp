/*
 * Checks where the simulated tracker puts a target and when it moves it. A status set by name is
 * refused until a loaded dataset has that target; once accepted, it takes effect when the next
 * frame runs. While the target counts as found, its world pose is derived from the AR camera each
 * frame, or from the world origin when there is no camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/unit/engine/ar/tracker_fixture.h"

namespace engine::testing {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST(SimulatedTracker, AnUnknownTargetIsRefusedWithItsName) {
    TrackerFixture f;
    EXPECT_FALSE(f.sim->SetStatus("brochure_c", TrackableStatus::tracked)) << "no dataset loaded yet";
    f.LoadTarget("brochure_c");
    EXPECT_FALSE(f.sim->SetStatus("brochure_z", TrackableStatus::tracked));
    EXPECT_TRUE(f.sim->SetStatus("brochure_c", TrackableStatus::tracked));

    // Each refusal logs one line and the accepted call none, so the second line belongs to
    // brochure_z.
    ASSERT_EQ(f.scene.log().lines().size(), 2u);
    EXPECT_NE(f.scene.log().lines()[1].find("\"brochure_z\""), std::string::npos);
}

TEST(SimulatedTracker, AFoundTargetStandsInFrontOfTheCameraSeenThreeQuarter) {
    TrackerFixture f;
    GameObject& camera = f.scene.CreateObject("ARCamera");
    camera.transform().SetPosition(Vec3(1.0f, 2.0f, 3.0f));
    camera.transform().SetEulerAngles(Vec3(30.0f, 90.0f, 0.0f));
    f.service.SetArCamera(&camera);
    TrackableBehaviour& target = f.LoadTarget("brochure_d");
    // The app adopts its targets under a moved parent; the placement is in world space.
    GameObject& adopter = f.scene.CreateObject("Loader");
    adopter.transform().SetPosition(Vec3(-5.0f, 0.0f, 0.0f));
    // The scale and offset would expose a placement written as a local position: x would come out
    // as 2x - 5 in world space.
    adopter.transform().SetLocalScale(Vec3(2.0f));
    target.object().SetParent(&adopter, true);

    f.sim->SetStatus("brochure_d", TrackableStatus::detected);
    f.Frames(1);

    const Transform& cam = camera.transform();
    const Transform& placed = target.transform();
    const float d = SimulatedTracker::defaultTargetDistance;
    ExpectNear(placed.position(), cam.position() + d * cam.forward(), "ahead of the camera");
    // The camera looks at the page from beyond its bottom edge, its axis 40 degrees from
    // the page's normal: the normal points back at the camera and up, the top away.
    const float tilt = glm::radians(40.0f);
    // The two expected axes are at right angles: their dot product is -cos * sin + sin * cos = 0,
    // so the pose is a pure rotation of the page.
    ExpectNear(placed.up(), std::cos(tilt) * -cam.forward() + std::sin(tilt) * cam.up(), "the page's normal");
    ExpectNear(placed.forward(), std::cos(tilt) * cam.up() + std::sin(tilt) * cam.forward(), "the page's top");
}

TEST(SimulatedTracker, ATargetFollowsTheCameraWhileFoundAndKeepsItsLastPoseWhenLost) {
    TrackerFixture f;
    GameObject& camera = f.scene.CreateObject("ARCamera");
    f.service.SetArCamera(&camera);
    f.sim->SetTargetDistance(1.5f);
    TrackableBehaviour& target = f.LoadTarget("brochure_g");

    f.sim->SetStatus("brochure_g", TrackableStatus::extendedTracked);
    f.Frames(1);
    // An unturned camera at the origin looks along +z, so the target stands at the set distance on
    // that axis.
    ExpectNear(target.transform().position(), Vec3(0.0f, 0.0f, 1.5f), "found");

    camera.transform().SetPosition(Vec3(0.0f, 1.0f, 0.0f));
    f.Frames(1);
    ExpectNear(target.transform().position(), Vec3(0.0f, 1.0f, 1.5f), "still found");

    // The limited status counts as lost. The camera then moves to x = 4 for two frames, and a
    // target still following it would move along.
    f.sim->SetStatus("brochure_g", TrackableStatus::limited);
    camera.transform().SetPosition(Vec3(4.0f, 0.0f, 0.0f));
    f.Frames(2);
    ExpectNear(target.transform().position(), Vec3(0.0f, 1.0f, 1.5f), "lost");
}

TEST(SimulatedTracker, WithoutACameraPosesAreTakenFromTheWorldOrigin) {
    TrackerFixture f;
    GameObject& camera = f.scene.CreateObject("ARCamera");
    camera.transform().SetPosition(Vec3(3.0f, 0.0f, 0.0f));
    f.service.SetArCamera(&camera);
    // The service must let go of a destroyed camera. It stood at x = 3, so a remembered pose would
    // show in the target's x below.
    f.scene.Destroy(camera);
    f.Frames(1);
    TrackableBehaviour& target = f.LoadTarget("brochure_c");

    f.sim->SetStatus("brochure_c", TrackableStatus::tracked);
    f.Frames(1);
    EXPECT_EQ(f.service.arCamera(), nullptr);
    ExpectNear(target.transform().position(), Vec3(0.0f, 0.0f, SimulatedTracker::defaultTargetDistance),
               "in front of the origin");
}

TEST(SimulatedTracker, IsTheTrackerAnUnconfiguredSceneUses) {
    SceneFixture f;
    TrackerService& service = f.scene.Service<TrackerService>();
    EXPECT_NE(dynamic_cast<SimulatedTracker*>(&service.tracker()), nullptr);
    service.Use(nullptr);
    // Given no datasets, it knows none and says so.
    EXPECT_FALSE(service.GetObjectTracker().CreateDataSet().Load("AR_Kelvaro"));
    ASSERT_FALSE(f.scene.log().lines().empty());
    EXPECT_EQ(f.scene.log().lines().back(),
              "tracker: no dataset named \"AR_Kelvaro\" (the simulated tracker has none); nothing is loaded");
}

}  // namespace
}  // namespace engine::testing
