// Clip curves reaching placements, registered behaviour fields, active flags and
// material colours, by path under the animator's object.

#include <map>

#include "tests/unit/engine/anim/anim_fixture.h"

namespace engine::testing {
namespace {

using ClipCurveTest = AnimTest;

// A straight line over one second, so after n frames of 1/60 s the value is from + (to - from) * n
// / 60.
AnimationCurve Ramp(float from, float to) { return AnimationCurve::Linear({{0.0f, from}, {1.0f, to}}); }

TEST_F(ClipCurveTest, TransformCurvesMoveTheObjectAndItsDescendantsByPath) {
    GameObject& arm = scene.CreateObject("Arm", &rig);
    GameObject& hand = scene.CreateObject("Hand", &arm);
    GameObject& head = scene.CreateObject("Head", &rig);
    // Unusual values for y and z make it visible if the curve on x overwrites them.
    hand.transform().SetLocalPosition(Vec3(5.0f, 6.0f, 7.0f));
    auto clip = std::make_shared<AnimationClip>("wave", 1.0f);
    // An empty path means the animator's own object, and other paths run down from it. The number
    // selects the component: 0 to 2 for x, y and z, and 3 for w in a rotation.
    clip->AddCurve(CurveBinding::Position("", 1), Ramp(0.0f, 2.0f))
        .AddCurve(CurveBinding::Position("Arm/Hand", 0), Ramp(0.0f, 1.0f))
        .AddCurve(CurveBinding::EulerAngle("Arm", 1), Ramp(0.0f, 90.0f))
        .AddCurve(CurveBinding::Scale("Arm/Hand", 2), Ramp(1.0f, 3.0f));
    // Head turns from identity to 90 degrees about y with quaternion keys.
    const Quat turned = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0));
    // Only y and w differ between the two rotations. Half-way they are about 0.354 and 0.854, a
    // quaternion shorter than 1; once normalised it is a turn of 45 degrees.
    clip->AddCurve(CurveBinding::Rotation("Head", 1), Ramp(0.0f, turned.y))
        .AddCurve(CurveBinding::Rotation("Head", 3), Ramp(1.0f, turned.w));
    Animate(Playing(clip));

    // Half a second puts each ramp at its middle: position 1 and 0.5, angle 45, scale 2.
    Frames(30);
    EXPECT_NEAR(rig.transform().localPosition().y, 1.0f, 1e-4f);
    const Vec3 p = hand.transform().localPosition();
    EXPECT_NEAR(p.x, 0.5f, 1e-4f);
    EXPECT_EQ(p.y, 6.0f) << "components without a curve keep their value";
    EXPECT_EQ(p.z, 7.0f);
    EXPECT_NEAR(arm.transform().localEulerAngles().y, 45.0f, 1e-2f);
    EXPECT_NEAR(hand.transform().localScale().z, 2.0f, 1e-4f);
    EXPECT_EQ(hand.transform().localScale().x, 1.0f);
    EXPECT_NEAR(head.transform().localEulerAngles().y, 45.0f, 0.5f) << "blended keys are normalised";

    // This makes 90 frames in all, half a second beyond the end of the clip.
    Frames(60);
    EXPECT_FLOAT_EQ(rig.transform().localPosition().y, 2.0f) << "a clip played once holds its end";
    EXPECT_NEAR(head.transform().localEulerAngles().y, 90.0f, 1e-2f);
}

TEST_F(ClipCurveTest, FieldCurvesWriteRegisteredFieldsThroughTheRegistry) {
    auto clip = std::make_shared<AnimationClip>("values", 1.0f);
    // Curves carry floats, so the same mechanism has to convert the value for a float, a bool and
    // an int field.
    clip->AddCurve(CurveBinding::Field("", "Probe", "level"), Ramp(0.0f, 10.0f))
        .AddCurve(CurveBinding::Field("", "Probe", "lit"), AnimationCurve::Constant({{0.0f, 0.0f}, {0.5f, 1.0f}}))
        .AddCurve(CurveBinding::Field("", "Probe", "count"), Ramp(0.0f, 4.0f));
    Animate(Playing(clip));

    // The frame counts add up to frames 15, 29, 30 and 60. At frame 29 the count curve stands at 4
    // * 29 / 60 = 1.93 and gives 2, so integers are rounded, not cut off. The bool changes exactly
    // at frame 30, which is 0.5 s.
    const struct {
        int frames;
        float level;
        bool lit;
        int count;
    } steps[] = {{15, 2.5f, false, 1}, {14, 4.833f, false, 2}, {1, 5.0f, true, 2}, {30, 10.0f, true, 4}};
    for (const auto& s : steps) {
        Frames(s.frames);
        EXPECT_NEAR(probe.level, s.level, 1e-3f) << "frame " << scene.time().frameCount;
        EXPECT_EQ(probe.lit, s.lit) << "frame " << scene.time().frameCount;
        EXPECT_EQ(probe.count, s.count) << "frame " << scene.time().frameCount;
    }
}

TEST_F(ClipCurveTest, ActiveCurvesSwitchObjectsOffAndOnAgain) {
    GameObject& lamp = scene.CreateObject("Lamp", &rig);
    lamp.AddBehaviour<Recorder>(j, "lamp");
    auto clip = std::make_shared<AnimationClip>("blink", 1.0f, ClipWrap::loop);
    clip->AddCurve(CurveBinding::Active("Lamp"), AnimationCurve::Constant({{0.0f, 1.0f}, {0.5f, 0.0f}}));
    Animate(Playing(clip));

    // Frame 29 is just before the step at 0.5 s and frame 30 is on it; frame 60 wraps to the
    // start, where the curve is 1 again.
    Frames(29);
    EXPECT_TRUE(lamp.activeSelf());
    Frames(1);
    EXPECT_FALSE(lamp.activeSelf());
    Frames(30);
    EXPECT_TRUE(lamp.activeSelf()) << "an inactive descendant is still found and switched back on";
    // The curve reads 0 for half a loop, but the object is disabled once and not again in each
    // frame.
    EXPECT_EQ(JournalCount("lamp.OnDisable"), 1);
}

TEST_F(ClipCurveTest, ColourCurvesGoThroughTheRegisteredAccess) {
    // This map takes the place of renderers: an object with an entry has a colour, and one without
    // has none.
    std::map<const GameObject*, Color> colours;
    GameObject& body = scene.CreateObject("Body", &rig);
    colours[&body] = Color{0.2f, 0.4f, 0.6f, 1.0f};
    // A curve drives a single channel, so the system reads the whole colour first and writes it
    // back with that channel changed. The map is captured by reference and must outlive the frames
    // run here.
    scene.Service<AnimationSystem>().SetMaterialColourAccess(
        {[&](GameObject& o, std::string_view property, Color& c) {
             // Returning false tells the system that the object has no such colour, which is what
             // happens for the rig itself.
             auto it = colours.find(&o);
             if (it == colours.end() || property != "_Color") return false;
             c = it->second;
             return true;
         },
         [&](GameObject& o, std::string_view, const Color& c) { colours[&o] = c; }});
    auto clip = std::make_shared<AnimationClip>("fade", 1.0f);
    clip->AddCurve(CurveBinding::MaterialColour("Body", "_Color", 3), Ramp(1.0f, 0.0f))
        .AddCurve(CurveBinding::MaterialColour("", "_Color", 3), Ramp(1.0f, 0.0f));
    Animate(Playing(clip));

    Frames(30);
    EXPECT_NEAR(colours[&body].a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(colours[&body].g, 0.4f) << "channels without a curve keep their value";
    Frames(30);
    EXPECT_EQ(colours[&body].a, 0.0f) << "the end of a fade is exactly its last key";
    // The second curve's empty path names the rig, which is not in the map, and its failure is
    // logged once over 60 frames.
    EXPECT_EQ(LogLinesWith("'' colour _Color.a: no renderer with that colour"), 1);
}

TEST_F(ClipCurveTest, UnresolvedCurvesAreReportedOnceAndSkipped) {
    auto clip = std::make_shared<AnimationClip>("broken", 0.2f, ClipWrap::loop);
    // Six curves each fail for a reason of their own: no object, no behaviour, no field, a field
    // of the wrong type, no colour access and no such component. The seventh is valid and must not
    // suffer from the others.
    clip->AddCurve(CurveBinding::Position("Missing/Child", 0), Ramp(0.0f, 1.0f))
        .AddCurve(CurveBinding::Field("", "Nobody", "level"), Ramp(0.0f, 1.0f))
        .AddCurve(CurveBinding::Field("", "Probe", "nothing"), Ramp(0.0f, 1.0f))
        .AddCurve(CurveBinding::Field("", "Animator", "state"), Ramp(0.0f, 1.0f))
        .AddCurve(CurveBinding::MaterialColour("", "_Color", 0), Ramp(0.0f, 1.0f))
        .AddCurve(CurveBinding::Position("", 7), Ramp(0.0f, 1.0f))
        .AddCurve(CurveBinding::Field("", "Probe", "level"), Ramp(0.0f, 1.0f));
    auto c = Playing(clip);
    c->AddTrigger("Flip");
    c->AddState("Idle");
    // Both transitions wait for the same trigger from any state, so the faulty clip's state can be
    // left and entered again. That must not bring the reports back.
    c->AddAnyStateTransition("Idle").When("Flip");
    c->AddAnyStateTransition("Main").When("Flip");
    Animator& a = Animate(c);

    // Each round sets the trigger again before running three frames, so the state machine is
    // stirred four times while the clip's faults persist.
    for (int i = 0; i < 4; ++i) {
        a.SetTrigger("Flip");
        Frames(3);
    }
    EXPECT_EQ(LogLinesWith("'Missing/Child' localPosition.x: no object"), 1);
    EXPECT_EQ(LogLinesWith("no Nobody on 'Rig'"), 1);
    EXPECT_EQ(LogLinesWith("Probe has no registered field 'nothing'"), 1);
    EXPECT_EQ(LogLinesWith("Animator.state: the field is a string"), 1);
    EXPECT_EQ(LogLinesWith("no renderer module handles material colours"), 1);
    EXPECT_EQ(LogLinesWith("localPosition.7: no such component"), 1);
    EXPECT_GT(probe.level, 0.0f) << "the curves that resolve still play";
}

}  // namespace
}  // namespace engine::testing
