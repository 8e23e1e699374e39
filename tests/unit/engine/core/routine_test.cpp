/*
 * Checks in which frame each step of a coroutine runs. Stepper's routines add the frame count to
 * their journal entries, so "a1@1" shows both the order and the frame. StartRoutine runs a routine
 * up to its first wait before it returns, and later steps run as the scene is stepped. The tests
 * also follow handles and the scene's count of live routines to see that finished, stopped and
 * orphaned routines are gone.
 */
#include <gtest/gtest.h>

#include "recorder.h"

namespace engine::testing {
namespace {

// A behaviour whose routines write "<tag><step>@<frame>" into the journal.
class Stepper : public BehaviourOf<Stepper> {
public:
    Journal* journal = nullptr;
    RoutineHandle inner;
    static void Reflect(TypeBuilder<Stepper>& t) { t.Field("inner", &Stepper::inner); }

    // Needs journal to be set, as there is no null test here; the fixture sets it before a test
    // can start a routine.
    void Note(const std::string& what) { journal->push_back(what + "@" + std::to_string(Time().frameCount)); }

    // The tag is taken by value because the coroutine goes on after the call has returned; a
    // reference to a temporary would dangle after the first wait. With tag "a" and n = 2, started
    // before any frame, it writes a0@0, a1@1 and aend@2.
    Routine Steps(std::string tag, int n) {
        for (int i = 0; i < n; ++i) {
            Note(tag + std::to_string(i));
            co_await NextFrame();
        }
        Note(tag + "end");
    }
    Routine Outer() {
        Note("outer0");
        // The started routine reaches its first wait before this returns, so inner0 lands between
        // outer0 and outer1. After that the two run side by side.
        inner = StartRoutine(Steps("inner", 2));
        Note("outer1");
        co_await NextFrame();
        Note("outer2");
    }
    Routine Nested() {
        Note("n0");
        // Awaiting, unlike StartRoutine, holds this routine until the child has ended; n1 then
        // follows childend in the same frame.
        co_await Steps("child", 1);
        Note("n1");
    }
    Routine Timed(double seconds) {
        co_await WaitForSeconds(seconds);
        Note("timed");
    }
    Routine Forever() {
        for (;;) co_await NextFrame();
    }
    RoutineHandle self;
    Routine StopSelf() {
        // The first wait lets the test store the handle in self, which is assigned only after
        // StartRoutine has returned.
        co_await NextFrame();
        Note("s0");
        StopRoutine(self);
        // Still reached, since a routine that stops itself runs on to its next co_await. It ends
        // there, so s1 is never written.
        StopRoutine(self);
        co_await NextFrame();
        Note("s1");
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
};

class Routines : public ::testing::Test, public SceneFixture {
protected:
    // The base classes are constructed before this member initializer runs, so the scene and the
    // journal already exist.
    Stepper& stepper = [this]() -> Stepper& {
        Stepper& s = scene.CreateObject("o").AddBehaviour<Stepper>();
        s.journal = &j;
        return s;
    }();
};

TEST_F(Routines, StartRunsFirstStepAtOnceAndNextStepInNextFrame) {
    RoutineHandle h = stepper.StartRoutine(stepper.Steps("a", 2));
    EXPECT_EQ(j, (Journal{"a0@0"}));
    EXPECT_TRUE(h.running());
    Frames(1);
    EXPECT_EQ(j, (Journal{"a0@0", "a1@1"}));
    Frames(1);
    EXPECT_EQ(j, (Journal{"a0@0", "a1@1", "aend@2"}));
    EXPECT_FALSE(h.running());
}

TEST_F(Routines, RoutineStartedInsideRoutineRunsFirstStepAtOnceAndNextStepNextFrame) {
    Frames(1);
    stepper.StartRoutine(stepper.Outer());
    EXPECT_EQ(j, (Journal{"outer0@1", "inner0@1", "outer1@1"}));
    const FieldDesc* field = stepper.Type().FindField("inner");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->type->kind, TypeKind::routine);
    EXPECT_TRUE(static_cast<RoutineHandle*>(field->address(RegistryAddress(stepper)))->running());
    Frames(1);
    // Routines resume in the order they began waiting.
    EXPECT_EQ(j, (Journal{"outer0@1", "inner0@1", "outer1@1", "inner1@2", "outer2@2"}));
}

TEST_F(Routines, AwaitedRoutineRunsInsideItsCaller) {
    stepper.StartRoutine(stepper.Nested());
    EXPECT_EQ(j, (Journal{"n0@0", "child0@0"}));
    Frames(1);
    EXPECT_EQ(j, (Journal{"n0@0", "child0@0", "childend@1", "n1@1"}));
}

TEST_F(Routines, StartedDuringUpdateWaitsUntilNextFrame) {
    struct Starter : BehaviourOf<Starter> {
        Stepper* target = nullptr;
        bool done = false;
        void Update() override {
            // The first step runs inside Update in frame 1, and the routine is not resumed again
            // within that frame.
            if (!done) target->StartRoutine(target->Steps("u", 1));
            done = true;
        }
    };
    scene.CreateObject("s").AddBehaviour<Starter>().target = &stepper;
    Frames(2);
    EXPECT_EQ(j, (Journal{"u0@1", "uend@2"}));
}

TEST_F(Routines, WaitForSecondsCountsFrameTimeFromTheNextFrame) {
    stepper.StartRoutine(stepper.Timed(0.5));
    // Half a second at 1/60 s a frame takes 30 frames. Time counts from the frame after the start,
    // so 29 frames are not enough.
    Frames(29);
    EXPECT_TRUE(j.empty());
    Frames(1);
    EXPECT_EQ(j, (Journal{"timed@30"}));
}

TEST_F(Routines, StopIsSafeToRepeatAndOwnerDestructionEndsRoutines) {
    RoutineHandle a = stepper.StartRoutine(stepper.Forever());
    // A second routine of the same owner shows that stopping one leaves the other running until
    // the owner is destroyed.
    RoutineHandle b = stepper.StartRoutine(stepper.Forever());
    stepper.StopRoutine(a);
    stepper.StopRoutine(a);
    EXPECT_FALSE(a.running());
    EXPECT_TRUE(b.running());
    scene.Destroy(stepper.object());
    Frames(1);
    EXPECT_FALSE(b.running());
    EXPECT_EQ(scene.routines().liveCount(), 0u);
}

TEST_F(Routines, RoutineStoppingItselfEndsAtItsNextWait) {
    stepper.self = stepper.StartRoutine(stepper.StopSelf());
    Frames(3);
    EXPECT_EQ(j, (Journal{"s0@1"}));
    EXPECT_FALSE(stepper.self.running());
    EXPECT_EQ(scene.routines().liveCount(), 0u);
}

TEST_F(Routines, ConditionWaitIsTestedAtOnceThenEveryFrame) {
    bool ready = false;
    int checks = 0;
    struct Waiter : BehaviourOf<Waiter> {
        // The pointers are used after this call has returned, so what they point to must live
        // until the wait is over.
        Routine Wait(bool* flag, int* count, Journal* out) {
            co_await WaitUntil([=] {
                ++*count;
                return *flag;
            });
            out->push_back("done@" + std::to_string(Time().frameCount));
        }
    };
    Waiter& w = scene.CreateObject("w").AddBehaviour<Waiter>();
    w.StartRoutine(w.Wait(&ready, &checks, &j));
    EXPECT_EQ(checks, 1);
    Frames(2);
    // One test at the start and one in each of two frames make 3. The flag set afterwards is seen
    // in frame 3.
    EXPECT_EQ(checks, 3);
    ready = true;
    Frames(1);
    EXPECT_EQ(j, (Journal{"done@3"}));
}

TEST_F(Routines, ExceptionEndsTheRoutineAndIsLogged) {
    RoutineHandle h = stepper.StartRoutine(stepper.Throws());
    Frames(1);
    EXPECT_FALSE(h.running());
    ASSERT_FALSE(scene.log().lines().empty());
    EXPECT_NE(scene.log().lines().back().find("boom"), std::string::npos);
    EXPECT_NE(scene.log().lines().back().find("Stepper"), std::string::npos);
}

}  // namespace
}  // namespace engine::testing
