// Animation events: once per pass, per loop at a clip's very end, in time order
// within a frame, across wraps and transitions, and faults reported once.

#include "tests/unit/engine/anim/anim_fixture.h"

namespace engine::testing {
namespace {

using AnimationEventTest = AnimTest;

// At 1/60 s a frame, 180 frames are 3 s, or six loops of 30 frames each.
TEST_F(AnimationEventTest, EventsAtTheEndAndStartOfALoopFireOncePerLoop) {
    auto clip = std::make_shared<AnimationClip>("blink", 0.5f, ClipWrap::loop);
    clip->AddEvent(0.5f, "Tick");
    clip->AddEvent(0.0f, "Mark", Value("start"));
    Animate(Playing(clip));

    Frames(180);
    Journal expected{"start"};
    // In each frame that wraps, the end event of the old loop comes before the start event of the
    // new one, so frame 30 adds Tick@30 and then start.
    for (int frame = 30; frame <= 180; frame += 30) {
        expected.push_back("Tick@" + std::to_string(frame));
        expected.push_back("start");
    }
    EXPECT_EQ(j, expected);
}

TEST_F(AnimationEventTest, AFrameEndingExactlyOnTheWrapFiresTheEndEventOnce) {
    auto clip = std::make_shared<AnimationClip>("blink", 0.5f, ClipWrap::loop);
    clip->AddEvent(0.5f, "Tick");
    clip->AddEvent(0.0f, "Mark", Value("start"));
    Animate(Playing(clip));

    // Steps of 0.25 s are exact in binary, so every second step lands exactly on the wrap. The end
    // event must fire in that frame and not again in the next.
    for (int i = 0; i < 8; ++i) scene.Step(0.25f);
    EXPECT_EQ(j, (Journal{"start", "Tick@2", "start", "Tick@4", "start", "Tick@6", "start", "Tick@8", "start"}));
}

TEST_F(AnimationEventTest, EventsOfOneFrameFireInTimeOrder) {
    auto clip = std::make_shared<AnimationClip>("burst", 1.0f);
    clip->AddEvent(0.3f, "Mark", Value("c"));
    // The events are added out of order; b and b2 share a time and must keep the order in which
    // they were added.
    clip->AddEvent(0.1f, "Mark", Value("a"));
    clip->AddEvent(0.2f, "Mark", Value("b"));
    clip->AddEvent(0.2f, "Mark", Value("b2"));
    clip->AddEvent(0.9f, "Mark", Value("late"));
    Animate(Playing(clip));

    scene.Step(0.5f);
    EXPECT_EQ(j, (Journal{"a", "b", "b2", "c"}));
    // This step passes 0.9 and runs beyond the end of the clip. The step after it must add
    // nothing, as the clip does not loop.
    scene.Step(1.0f);
    scene.Step(1.0f);
    EXPECT_EQ(j, (Journal{"a", "b", "b2", "c", "late"})) << "a clip played once passes each event once";
}

TEST_F(AnimationEventTest, ALongFrameFiresOncePerWrap) {
    auto clip = std::make_shared<AnimationClip>("spin", 0.1f, ClipWrap::loop);
    clip->AddEvent(0.05f, "Mark", Value("mid"));
    clip->AddEvent(0.1f, "Mark", Value("end"));
    Animate(Playing(clip));

    // Three loops of 0.1 s fit into this one step. As floats, the remainder is slightly less than
    // 0.05, so a fourth mid is not due yet.
    scene.Step(0.35f);
    EXPECT_EQ(j, (Journal{"mid", "end", "mid", "end", "mid", "end"}));
}

TEST_F(AnimationEventTest, ATransitionInsideAFrameSplitsItsEvents) {
    auto a = std::make_shared<AnimationClip>("a", 0.2f);
    a->AddEvent(0.2f, "Mark", Value("a-end"));
    auto b = std::make_shared<AnimationClip>("b", 1.0f);
    b->AddEvent(0.0f, "Mark", Value("b-start"));
    b->AddEvent(0.1f, "Mark", Value("b-0.1"));
    auto c = std::make_shared<AnimatorController>("AB");
    c->AddState("A", a);
    c->AddState("B", b);
    // Exit time is a fraction of the clip's length, so A leaves at its very end, at 0.2 s.
    c->AddTransition("A", "B").ExitTime(1.0f);
    Animate(c);

    // A uses 0.2 s of the step and its end event fires; the remaining 0.05 s goes to B, enough for
    // its start event but not for the one at 0.1.
    scene.Step(0.25f);
    EXPECT_EQ(j, (Journal{"a-end", "b-start"}));
    // B moves from 0.05 to 0.15 s and so passes its second event.
    scene.Step(0.1f);
    EXPECT_EQ(j, (Journal{"a-end", "b-start", "b-0.1"}));
}

TEST_F(AnimationEventTest, EveryBehaviourOfTheObjectWithTheOperationIsCalled) {
    Journal other;
    // A second probe on the same object has a journal of its own, so the two calls can be told
    // apart.
    rig.AddBehaviour<Probe>(other);
    GameObject& child = scene.CreateObject("Child", &rig);
    Journal childJournal;
    child.AddBehaviour<Probe>(childJournal);
    auto clip = std::make_shared<AnimationClip>("ping", 1.0f);
    clip->AddEvent(0.0f, "Mark", Value("ping"));
    Animate(Playing(clip));

    Frames(1);
    EXPECT_EQ(j, Journal{"ping"});
    EXPECT_EQ(other, Journal{"ping"});
    EXPECT_TRUE(childJournal.empty()) << "only the animator's own object receives its events";
}

TEST_F(AnimationEventTest, MissingOperationsAndArgumentsAreReportedOnce) {
    auto clip = std::make_shared<AnimationClip>("faulty", 0.1f, ClipWrap::loop);
    clip->AddEvent(0.05f, "Vanish");
    // Mark needs a string and gets none, which is a different fault from the unknown operation
    // above.
    clip->AddEvent(0.05f, "Mark");
    clip->AddEvent(0.05f, "Tick");
    Animate(Playing(clip));

    // One second is ten loops of 0.1 s, so each faulty event comes due ten times but may be logged
    // only once.
    Frames(60);
    EXPECT_EQ(LogLinesWith("animation event 'Vanish'"), 1);
    EXPECT_EQ(LogLinesWith("Probe.Mark takes a string"), 1);
    EXPECT_EQ(std::count_if(j.begin(), j.end(), [](const std::string& e) { return e.starts_with("Tick@"); }), 10)
        << "the other events of the clip go on firing";
}

// Changes its animator from inside animation events.
class Switcher : public BehaviourOf<Switcher> {
public:
    // Must be set before the first event, as both operations use it without a check.
    Animator* animator = nullptr;
    static void Reflect(TypeBuilder<Switcher>& t) {
        t.Op("Switch", &Switcher::Switch);
        t.Op("Rebind", &Switcher::Rebind);
    }
    // The second argument is a normalised time: 0.5 of the 2 s clip starts it at 1 s.
    void Switch() { animator->Play("Other", 0.5f); }
    // Sets the same controller again, which restarts the state machine.
    void Rebind() { animator->SetController(animator->controller()); }
};

TEST_F(AnimationEventTest, AnEventThatChangesItsAnimatorTakesEffectNextFrame) {
    auto main = std::make_shared<AnimationClip>("main", 1.0f);
    main->AddEvent(0.0f, "Switch");
    // Shares its time with Switch and was added after it, so it shows whether the frame's event
    // list survives the change.
    main->AddEvent(0.0f, "Mark", Value("after"));
    auto other = std::make_shared<AnimationClip>("other", 2.0f);
    other->AddEvent(1.5f, "Rebind");
    auto c = Playing(main);
    c->AddState("Other", other);
    Animator& a = Animate(c);
    rig.AddBehaviour<Switcher>().animator = &a;

    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Main");
    EXPECT_EQ(j, Journal{"after"}) << "the rest of the frame's events still fire";
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Other");
    // The frame that applies the switch adds no time of its own, so the clip stands exactly at the
    // requested 0.5.
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
    Frames(30);  // passes 1.5 s of "other": the controller is set again
    // From 1 s, 30 frames lead to the event at 1.5 s. Rebind has been called, but its effect waits
    // for the next frame.
    EXPECT_EQ(a.CurrentStateName(), "Other");
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Main") << "the controller starts afresh in its default state";
}

}  // namespace
}  // namespace engine::testing
