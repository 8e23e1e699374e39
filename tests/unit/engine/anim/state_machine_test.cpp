// The animator's state machine in a stepped scene: triggers, exit times,
// any-state transitions, speed, Play and the evaluation's place in the frame.

#include "tests/unit/engine/anim/anim_fixture.h"

namespace engine::testing {
namespace {

// Clips play once unless a test asks for loop, so a state built with the default stops at its end
// and its time does not wrap.
std::shared_ptr<AnimationClip> Clip(const char* name, float length, ClipWrap wrap = ClipWrap::once) {
    return std::make_shared<AnimationClip>(name, length, wrap);
}

using StateMachineTest = AnimTest;

// A trigger is only consumed by a transition that fires on it. Set while Hidden is current, it has
// to survive 30 frames until Walk, whose transition reads it, becomes current.
TEST_F(StateMachineTest, TriggerSetBeforeItsSourceStateWaitsForIt) {
    auto c = std::make_shared<AnimatorController>("Narrator");
    c->AddTrigger("Start");
    c->AddState("Hidden", Clip("hidden", 0.5f));
    c->AddState("Walk", Clip("walk", 1.0f));
    c->AddState("Stay", Clip("stay", 1.0f, ClipWrap::loop));
    // Exit times are fractions of the clip's length, not seconds: 1.0 of this 0.5 s clip is 0.5 s,
    // or 30 frames of 1/60 s.
    c->AddTransition("Hidden", "Walk").ExitTime(1.0f);
    c->AddTransition("Walk", "Stay").When("Start");
    Animator& a = Animate(c);

    a.SetTrigger("Start");
    Frames(10);
    EXPECT_EQ(a.CurrentStateName(), "Hidden");
    EXPECT_TRUE(a.GetBool("Start")) << "no transition of the current state uses it, so it stays set";

    Frames(20);  // 0.5 s: Hidden ends, Walk is entered and its trigger fires at once
    EXPECT_EQ(a.CurrentStateName(), "Stay");
    EXPECT_FALSE(a.GetBool("Start")) << "the transition consumed the trigger";

    a.SetTrigger("Start");
    a.ResetTrigger("Start");
    EXPECT_FALSE(a.GetBool("Start"));
}

TEST_F(StateMachineTest, ExitTimeFiresInTheFramePassingItAndCarriesTheRest) {
    auto c = std::make_shared<AnimatorController>("Lift");
    c->AddState("Up", Clip("up", 1.0f));
    c->AddState("Down", Clip("down", 2.0f));
    c->AddTransition("Up", "Down").ExitTime(0.5f);
    Animator& a = Animate(c);

    // One frame short of the exit point: 29/60 is about 0.483, still below 0.5.
    Frames(29);
    EXPECT_EQ(a.CurrentStateName(), "Up");
    EXPECT_NEAR(a.normalizedTime(), 29.0 / 60.0, 1e-5);
    Frames(1);  // 30 frames of 1/60 s pass 0.5 s by a hair
    EXPECT_EQ(a.CurrentStateName(), "Down");
    // One second in the 2 s clip gives 0.5. Had Down been entered a frame late, the value would be
    // 59/120, about 0.492, well outside the tolerance.
    Frames(60);
    EXPECT_NEAR(a.normalizedTime(), 0.5, 1e-4) << "time past the exit point goes on in the next state";
}

TEST_F(StateMachineTest, ExitTimeWithAConditionOnALoopWaitsForTheNextLoop) {
    auto c = std::make_shared<AnimatorController>("Plane");
    c->AddFlag("Go");
    c->AddState("Idle", Clip("idle", 1.0f, ClipWrap::loop));
    c->AddState("Fly", Clip("fly", 1.0f));
    // Both parts must hold together: on a looping state the exit point is a moment passed once per
    // loop, here at 0.5 s and 1.5 s, and the flag has to be set when it passes.
    c->AddTransition("Idle", "Fly").When("Go").ExitTime(0.5f);
    Animator& a = Animate(c);

    Frames(36);  // 0.6 s: the exit point of this loop went by with the flag clear
    a.SetBool("Go", true);
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    // 89 frames in all. The clip has wrapped at 1.0 s with the flag set, which alone must not
    // release the state; only passing 1.5 s does.
    Frames(52);  // 1.483 s
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    Frames(2);  // 1.517 s
    EXPECT_EQ(a.CurrentStateName(), "Fly");
}

TEST_F(StateMachineTest, OnceStateWithExitTimeFiresWhenTheConditionComesLate) {
    auto c = std::make_shared<AnimatorController>("Door");
    c->AddFlag("Open");
    c->AddState("Closing", Clip("closing", 0.25f));
    c->AddState("Opening", Clip("opening", 1.0f));
    c->AddTransition("Closing", "Opening").When("Open").ExitTime(1.0f);
    Animator& a = Animate(c);

    // One second is four times the length of the 0.25 s clip, so its exit point is long past. A
    // once clip has no next loop to wait for, so the exit time stays met and the flag alone
    // releases the state in the next frame.
    Frames(60);
    EXPECT_EQ(a.CurrentStateName(), "Closing");
    a.SetBool("Open", true);
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Opening");
}

TEST_F(StateMachineTest, AnyStateTransitionsComeFirstAndSkipTheirOwnTarget) {
    auto c = std::make_shared<AnimatorController>("Person");
    c->AddTrigger("Escape");
    c->AddTrigger("Reset");
    c->AddFlag("Sitting");
    c->AddState("Walk", Clip("walk", 1.0f, ClipWrap::loop));
    c->AddState("Run", Clip("run", 1.0f, ClipWrap::loop));
    c->AddState("Sit", Clip("sit", 1.0f, ClipWrap::loop));
    c->AddState("Flee", Clip("flee", 1.0f, ClipWrap::loop));
    // The rival of the any-state transition below: both wait for the same trigger, and this one is
    // added first, so the order of adding cannot explain why Flee wins.
    c->AddTransition("Walk", "Run").When("Escape");
    c->AddAnyStateTransition("Flee").When("Escape");
    c->AddAnyStateTransition("Sit").When("Sitting");
    c->AddAnyStateTransition("Walk").When("Reset").ToSelf();
    Animator& a = Animate(c);

    a.SetTrigger("Escape");
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Flee") << "the any-state transition wins over the state's own";

    a.SetBool("Sitting", true);
    // The frame that switches to Sit counts in full for it: 30/60 = 0.5. If the held flag fired
    // again each frame, the time would stay near 1/60.
    Frames(30);
    EXPECT_EQ(a.CurrentStateName(), "Sit");
    EXPECT_NEAR(a.normalizedTime(), 0.5, 1e-4) << "a held flag does not restart its target state";

    // The flag has to be cleared before leaving Sit. Held, it would pull the animator out of Walk
    // again through the any-state transition.
    a.SetBool("Sitting", false);
    a.SetTrigger("Reset");
    Frames(30);
    // Walk is half-way through its loop here. Without ToSelf this trigger would be passed over and
    // the time would read 31/60 instead of 1/60.
    a.SetTrigger("Reset");
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Walk");
    EXPECT_NEAR(a.normalizedTime(), 1.0 / 60.0, 1e-4) << "a transition allowed to its own state restarts it";
}

TEST_F(StateMachineTest, FloatAndIntegerConditions) {
    auto c = std::make_shared<AnimatorController>("Gauge");
    c->AddFloat("Level", 0.5f);
    c->AddInteger("Mode");
    // The first state added is the one the animator starts in, so Mid is current without any
    // transition. States without a clip are enough where only the conditions matter.
    c->AddState("Mid");
    c->AddState("High");
    c->AddState("Low");
    c->AddState("Special");
    c->AddAnyStateTransition("High").WhenGreater("Level", 0.8f);
    c->AddAnyStateTransition("Low").WhenLess("Level", 0.2f);
    c->AddAnyStateTransition("Special").WhenEquals("Mode", 3);
    Animator& a = Animate(c);

    // The steps share one animator, so each starts in the state the last one left. At 0.8 neither
    // Level condition holds, as the comparison with 0.8 is strict, and High stays because no
    // transition leads back to Mid.
    const struct {
        float level;
        int mode;
        const char* state;
    } steps[] = {{0.5f, 0, "Mid"}, {0.9f, 0, "High"}, {0.8f, 0, "High"}, {0.1f, 0, "Low"}, {0.5f, 3, "Special"}};
    for (const auto& s : steps) {
        a.SetFloat("Level", s.level);
        a.SetInteger("Mode", s.mode);
        Frames(1);
        EXPECT_EQ(a.CurrentStateName(), s.state) << "level " << s.level << ", mode " << s.mode;
    }
    EXPECT_FLOAT_EQ(a.GetFloat("Level"), 0.5f);
    EXPECT_EQ(a.GetInteger("Mode"), 3);
}

TEST_F(StateMachineTest, SpeedScalesTimeAndZeroFreezesIt) {
    auto clip = Clip("spin", 2.0f, ClipWrap::loop);
    // The curve rises by one unit per second, so the x position reads directly as clip seconds.
    clip->AddCurve(CurveBinding::Position("", 0), AnimationCurve::Linear({{0.0f, 0.0f}, {2.0f, 2.0f}}));
    clip->AddEvent(0.75f, "Tick");
    Animator& a = Animate(Playing(clip));

    Frames(30);
    a.speed = 0.0f;
    Frames(60);
    EXPECT_NEAR(a.normalizedTime(), 0.25, 1e-4);
    EXPECT_NEAR(rig.transform().localPosition().x, 0.5f, 1e-4f);
    EXPECT_TRUE(j.empty()) << "no time passes, so the event at 0.75 s is not reached";

    a.speed = 0.5f;
    Frames(60);  // 0.5 s of clip time
    EXPECT_NEAR(a.normalizedTime(), 0.5, 1e-4);
    // From 0.5 s to 0.75 s is 0.25 s of clip time, which takes 30 frames at half speed. With the
    // 30 frames at full speed and the 60 frozen ones that makes frame 120.
    EXPECT_EQ(JournalCount("Tick@120"), 1) << "0.75 s of clip time is reached half-way through this stretch";
}

TEST_F(StateMachineTest, PlayShowsTheGivenTimeThenRunsOn) {
    auto grow = Clip("grow", 2.0f);
    // The y scale is twice the clip time, so a scale of 2 means 1.0 s.
    grow->AddCurve(CurveBinding::Scale("", 1), AnimationCurve::Linear({{0.0f, 0.0f}, {2.0f, 4.0f}}));
    grow->AddEvent(0.5f, "Mark", Value("before"));
    grow->AddEvent(1.0f, "Mark", Value("at"));
    auto c = Playing(Clip("idle", 1.0f));
    c->AddState("Grow", grow);
    Animator& a = Animate(c);
    Frames(1);

    // The start time is a fraction as well: 0.5 of the 2 s clip is 1.0 s. The event at 0.5 s lies
    // before it and must not fire; the one at 1.0 s lies exactly on it.
    a.Play("Grow", 0.5f);
    EXPECT_EQ(a.CurrentStateName(), "Grow") << "the state changes at once";
    Frames(1);
    EXPECT_FLOAT_EQ(rig.transform().localScale().y, 2.0f) << "the played frame shows exactly that time";
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
    EXPECT_TRUE(j.empty());
    // The first frame after Play only shows the pose, without advancing or firing events. This
    // second one moves on by 1/60 s, adding 2/60 to the scale, and fires the event at the start
    // point.
    Frames(1);
    EXPECT_NEAR(rig.transform().localScale().y, 2.0f + 2.0f / 60.0f, 1e-4f);
    EXPECT_EQ(j, Journal{"at"}) << "playback starts at the played time, including an event right there";

    // An unknown state leaves the current one playing. The call is made twice to show that the
    // same mistake is logged once.
    a.Play("Nowhere");
    a.Play("Nowhere");
    EXPECT_EQ(a.CurrentStateName(), "Grow");
    EXPECT_EQ(LogLinesWith("Play(\"Nowhere\")"), 1);
}

// Records, in the late step, the animated value and the state that the frame's
// evaluation left, and sets the trigger from a routine.
class Watcher : public BehaviourOf<Watcher> {
public:
    // The test fills these in after adding the behaviour. They must be set before the first frame
    // runs, since LateUpdate reads all three unchecked.
    Animator* animator = nullptr;
    Probe* probe = nullptr;
    Journal* journal = nullptr;
    void Start() override { StartRoutine(Fire()); }
    void LateUpdate() override {
        // The cast keeps the entries short: std::to_string of the float would give "7.000000"
        // instead of "7".
        journal->push_back(animator->CurrentStateName() + " " + std::to_string(static_cast<int>(probe->level)));
    }

private:
    // Start runs this up to the wait in frame 1, so the trigger is set in frame 2, in the
    // routines' part of the frame.
    Routine Fire() {
        co_await NextFrame();
        animator->SetTrigger("Go");
    }
};

TEST_F(StateMachineTest, EvaluatesAfterRoutinesAndBeforeLateUpdate) {
    auto on = Clip("on", 1.0f);
    on->AddCurve(CurveBinding::Field("", "Probe", "level"), AnimationCurve::Constant({{0.0f, 7.0f}}));
    auto c = Playing(Clip("off", 1.0f));
    c->AddTrigger("Go");
    c->AddState("On", on);
    c->AddTransition("Main", "On").When("Go");
    Animator& a = Animate(c);
    Watcher& w = rig.AddBehaviour<Watcher>();
    w.animator = &a;
    w.probe = &probe;
    w.journal = &j;

    // Frame 2 pins the order from both sides. Evaluated before the routines, the animator would
    // miss the trigger; evaluated after LateUpdate, its result would come too late to be recorded.
    // Either way the second entry would be "Main 0".
    Frames(2);
    EXPECT_EQ(j, (Journal{"Main 0", "On 7"})) << "the trigger set by the routine in frame 2 shows in frame 2";
}

TEST_F(StateMachineTest, OnlyEnabledAnimatorsOnActiveObjectsRun) {
    Animator& a = Animate(Playing(Clip("loop", 1.0f, ClipWrap::loop)));
    // Each stretch of 6 frames is 0.1 of the 1 s clip. Of the four stretches only the first and
    // last count, so the time ends at 0.2, not 0.4.
    Frames(6);
    a.SetEnabled(false);
    Frames(6);
    EXPECT_NEAR(a.normalizedTime(), 0.1, 1e-4);
    a.SetEnabled(true);
    rig.SetActive(false);
    Frames(6);
    EXPECT_NEAR(a.normalizedTime(), 0.1, 1e-4);
    rig.SetActive(true);
    Frames(6);
    EXPECT_NEAR(a.normalizedTime(), 0.2, 1e-4) << "disabling keeps the state and its time";
}

TEST_F(StateMachineTest, BadNamesAreReportedOnceAndIgnored) {
    auto c = std::make_shared<AnimatorController>("Broken");
    c->AddFlag("Moving");
    c->AddTrigger("Lift");
    c->AddState("A");
    c->AddState("B");
    // This transition has no condition, so if its missing target were not ruled out it would be
    // free to fire in the first frame.
    c->AddTransition("A", "Nowhere");
    c->AddTransition("A", "B").When("Missing");
    Animator& a = Animate(c);
    // The same mistakes are made in three frames, so a count of 1 below shows that a report is not
    // repeated.
    for (int i = 0; i < 3; ++i) {
        a.SetBool("Lift", true);
        a.SetTrigger("Moving");
        a.SetBool("Unknown", true);
        Frames(1);
    }
    EXPECT_EQ(a.CurrentStateName(), "A");
    EXPECT_FALSE(a.GetBool("Lift"));
    EXPECT_EQ(LogLinesWith("no state 'Nowhere'"), 1);
    EXPECT_EQ(LogLinesWith("no parameter 'Missing'"), 1);
    EXPECT_EQ(LogLinesWith("SetBool(\"Lift\"): the parameter is a trigger"), 1);
    EXPECT_EQ(LogLinesWith("SetTrigger(\"Moving\"): the parameter is a flag"), 1);
    EXPECT_EQ(LogLinesWith("SetBool(\"Unknown\")"), 1);

    // An animator without a controller has no parameters and no states, yet setting one and asking
    // for the state name must both work.
    Animator empty;
    empty.SetBool("X", true);
    EXPECT_EQ(empty.CurrentStateName(), "");
}

TEST_F(StateMachineTest, ACycleOfTransitionsStopsTheFrame) {
    auto c = std::make_shared<AnimatorController>("Cycle");
    // The flag starts out true and, unlike a trigger, is not used up by a transition. A and B
    // therefore keep sending the animator to each other within one frame, and the frame ends only
    // because the number of transitions is limited.
    c->AddFlag("On", true);
    c->AddState("A");
    c->AddState("B");
    c->AddTransition("A", "B").When("On");
    c->AddTransition("B", "A").When("On");
    Animate(c);
    Frames(3);
    EXPECT_EQ(LogLinesWith("transitions kept firing"), 1);
}

TEST_F(StateMachineTest, RegistryExposesStateAndSpeed) {
    Animator& a = Animate(Playing(Clip("c", 1.0f)));
    const TypeDesc& t = a.Type();
    ASSERT_NE(t.FindField("state"), nullptr);
    ASSERT_NE(t.FindField("speed"), nullptr);
    EXPECT_TRUE(t.FindField("state")->readOnly);
    // The field descriptions work out their addresses from this pointer, so it has to come from
    // RegistryAddress rather than from the address of the Animator.
    void* owner = RegistryAddress(a);
    EXPECT_EQ(t.FindField("state")->type->read(t.FindField("state")->address(owner)).ToString(), "\"Main\"");
    EXPECT_EQ(t.FindField("speed")->type->write(t.FindField("speed")->address(owner), Value(0.25)), "");
    EXPECT_FLOAT_EQ(a.speed, 0.25f);
}

TEST_F(StateMachineTest, TemplateCopiesStartFreshAndAnimateTheirOwnChildren) {
    auto clip = Clip("bob", 1.0f, ClipWrap::loop);
    // The path "Body" is looked up below the animator's own object, which is why a copy moves its
    // own child and not the template's.
    clip->AddCurve(CurveBinding::Position("Body", 1), AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, 1.0f}}));
    auto c = Playing(clip);
    c->AddFlag("Seen");
    c->AddState("Other");
    GameObject& tmpl = scene.CreateTemplate("Person");
    GameObject& body = scene.CreateObject("Body", &tmpl);
    // The flag is set on the template's animator only. A copy shares the controller but not the
    // parameter values, so it reads Seen as false.
    tmpl.AddBehaviour<Animator>(c).SetBool("Seen", true);

    GameObject& copy = scene.Instantiate(tmpl);
    Animator& a = *copy.GetBehaviour<Animator>();
    EXPECT_FALSE(a.GetBool("Seen"));
    EXPECT_EQ(a.controller(), c);
    Frames(30);
    EXPECT_NEAR(copy.Find("Body")->transform().localPosition().y, 0.5f, 1e-4f);
    EXPECT_EQ(body.transform().localPosition().y, 0.0f);
}

}  // namespace
}  // namespace engine::testing
