/*
 * Tests the airport page inside the running app: the planes' animator states, their sounds and
 * their particles as the weather changes. OpenAirport comes first in each test, because it sets
 * the airport pointer that the other helpers read. The tests then set fields on the controller and
 * the page, step frames and count audio players by clip to see which sounds were started. Going to
 * dust and back to sunny starts the planes' routine afresh, so wait bounds set before the switch
 * apply from its first wait.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/airport/airport_anim_receiver.h"
#include "app/scenes/airport/airport_scene.h"
#include "engine/audio/audio_player.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "tests/unit/app/app_fixture.h"

namespace app::testing {
namespace {

using engine::Animator;
using engine::AudioPlayer;

class AirportSceneTest : public AppFixture, public ::testing::Test {
protected:
    void OpenAirport() {
        Frames(1);
        controller->page = pageStatus::airport;
        Frames(1);
        DisableSlider();
        // The page's cell is read only after a frame has run with the new page status.
        airport = controller->pageCell->GetBehaviour<AirportScene>();
    }
    Animator& Plane(int i) { return *airport->planeAnim[static_cast<std::size_t>(i)]; }
    // The first renderer found under the plane stands for the whole plane.
    float Alpha(const Animator& plane) {
        return plane.object().GetBehaviourInChildren<engine::MeshRenderer>()->material()->color().a;
    }
    std::vector<AudioPlayer*> Players() { return airport->object().GetBehavioursInChildren<AudioPlayer>(); }
    // Compares clip pointers and does not ask whether a player is still sounding, so stopped
    // players count until they are removed.
    int PlayersWith(const engine::ClipPtr& clip) {
        int n = 0;
        for (AudioPlayer* p : Players()) n += p->clip == clip ? 1 : 0;
        return n;
    }
    int Particles() {
        int n = 0;
        for (auto* p : airport->planeCell->GetBehavioursInChildren<engine::ParticleSystem>()) n += p->particleCount();
        return n;
    }
    // Leaves a plane where its take-off ends: waiting at its stand, faded out.
    void SendAway(Animator& plane) {
        plane.Play("Wait");
        plane.object().GetBehaviour<AirportAnimReceiver>()->FadeOut();
        // The fade takes one second, 60 steps; one more covers rounding. A failed ASSERT here
        // leaves only this helper, and the calling test goes on.
        Frames(61);
        ASSERT_EQ(Alpha(plane), 0.0f);
    }

    AirportScene* airport = nullptr;
};

TEST_F(AirportSceneTest, DustCallsBackLeavingAndAwayPlanesOnceEach) {
    OpenAirport();
    SendAway(Plane(1));
    Plane(0).Play("PlaneLeave", 0.3f);  // taxiing out, shortly before its roll
    Plane(2).Play("PlaneArrive", 0.5f);  // landing, visible: left alone
    Frames(90);
    // Preconditions: after 1.5 seconds both planes must still be in their movements and trails
    // must exist, or the checks below would prove nothing.
    ASSERT_EQ(Plane(0).CurrentStateName(), "PlaneLeave");
    ASSERT_EQ(Plane(2).CurrentStateName(), "PlaneArrive");
    ASSERT_GT(Particles(), 0);
    const std::size_t playersBefore = Players().size();

    controller->weather = weatherStatus::dust;
    Frames(1);
    // Two new players, one for the leaving plane and one for the away plane. All three planes end
    // up in PlaneArrive, so the landing one is told apart by this count and by its unset Arrive
    // flag.
    EXPECT_EQ(Players().size(), playersBefore + 2);
    EXPECT_EQ(PlayersWith(airport->arriveClip), 2);
    EXPECT_EQ(Plane(0).CurrentStateName(), "PlaneArrive");
    EXPECT_EQ(Plane(1).CurrentStateName(), "PlaneArrive");
    EXPECT_EQ(Plane(2).CurrentStateName(), "PlaneArrive");
    EXPECT_FALSE(Plane(2).GetBool("Arrive"));
    EXPECT_FALSE(airport->planesCoroutine.running());

    // The called-back planes' fade-ins switch their trails on again; with emission
    // held off, the second clearing a frame later leaves no particle.
    for (auto* p : airport->planeCell->GetBehavioursInChildren<engine::ParticleSystem>()) p->emission.enabled = false;
    Frames(1);
    EXPECT_EQ(Particles(), 0);

    // No plane starts another movement in dust.
    for (int i = 0; i < 30 * 60; ++i) Frames(1);
    // 1800 frames are 30 seconds, long enough for the arrivals to end and for a departure to show
    // if one were started.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Plane(i).CurrentStateName(), "Wait") << i;
    EXPECT_EQ(PlayersWith(airport->leaveClip), 0);
    EXPECT_TRUE(Faults().empty()) << Faults().front();
}

TEST_F(AirportSceneTest, EqualWaitBoundsMakeEveryPlaneWaitExactlyThatLong) {
    OpenAirport();
    // Set before the weather changes, so that the routine started by the return to sunny uses
    // these bounds.
    airport->planeRandomValue = {0.5f, 0.5f};
    controller->weather = weatherStatus::dust;
    Frames(1);
    controller->weather = weatherStatus::sunny;
    Frames(1);
    // The fresh routine's first step counted this frame; 30 steps of 1/60 s make
    // 0.5 s, and the step after them sends the planes off.
    for (int frame = 2; frame <= 30; ++frame) {
        Frames(1);
        ASSERT_EQ(Plane(0).CurrentStateName(), "Wait") << frame;
    }
    // Frame 31: the frame that brought the sun back was the first, and the loop ran frames 2 to
    // 30.
    Frames(1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Plane(i).CurrentStateName(), "PlaneLeave") << i;
    EXPECT_EQ(PlayersWith(airport->leaveClip), 3);
}

TEST_F(AirportSceneTest, AWaitingPlaneThatIsAwayGetsArriveWithTheArrivalSound) {
    OpenAirport();
    SendAway(Plane(0));
    airport->planeRandomValue = {0.1f, 0.1f};
    controller->weather = weatherStatus::dust;
    Frames(1);
    while (Plane(0).CurrentStateName() != "Wait") Frames(1);
    // Sent away again while it is still dusty, when no routine is running to move it before the
    // sun returns.
    SendAway(Plane(0));
    // Removes the players left from the first arrival, so the count of 1 below can come only from
    // the new one. Players() returns a separate list, which destroying players does not disturb.
    for (AudioPlayer* p : Players()) scene.Destroy(*p);
    controller->weather = weatherStatus::sunny;
    // A wait of 0.1 seconds is 6 steps, so 10 frames are enough to reach the arrival.
    Frames(10);
    EXPECT_EQ(Plane(0).CurrentStateName(), "PlaneArrive");
    EXPECT_EQ(PlayersWith(airport->arriveClip), 1);
}

TEST_F(AirportSceneTest, FinishedSoundPlayersStayWhilePausedAndGoAfterwards) {
    OpenAirport();
    airport->planeRandomValue = {0.0f, 0.0f};
    controller->weather = weatherStatus::dust;
    Frames(1);
    controller->weather = weatherStatus::sunny;
    Frames(3);
    ASSERT_EQ(PlayersWith(airport->leaveClip), 3);
    controller->isPaused = true;
    // Stopping the players by hand makes them finished without waiting for the clips to end.
    for (AudioPlayer* p : Players()) p->Stop();
    Frames(5);
    EXPECT_EQ(PlayersWith(airport->leaveClip), 3);
    controller->isPaused = false;
    Frames(2);
    EXPECT_EQ(PlayersWith(airport->leaveClip), 0);
}

TEST_F(AirportSceneTest, AMissingClipLeavesNoPlayerBehind) {
    OpenAirport();
    airport->leaveClip = nullptr;
    airport->planeRandomValue = {0.0f, 0.0f};
    controller->weather = weatherStatus::dust;
    Frames(1);
    // Counted in dust, before any plane leaves, so a player added for the missing clip would raise
    // the number.
    const std::size_t before = Players().size();
    controller->weather = weatherStatus::sunny;
    Frames(2);
    // The plane must leave all the same: a missing clip drops the sound, not the movement.
    EXPECT_EQ(Plane(0).CurrentStateName(), "PlaneLeave");
    EXPECT_EQ(Players().size(), before);
}

}  // namespace
}  // namespace app::testing
