/*
 * Checks how InputSystem queues pointer events, offers them to listeners in order and keeps its
 * record of pressed pointers consistent. Two listeners write to one shared journal, so it shows
 * both the order of delivery and who was left out. Feed only queues; delivery happens inside
 * scene.Step, so the results are read after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input_system.h"

namespace engine {
namespace {

// Writes what it hears as "<name>:<id><phase>", taking presses on the left half of the screen.
class Listener : public PointerListener {
public:
    Listener(std::vector<std::string>& journal, std::string name, bool takesLeft)
        : journal_(journal), name_(std::move(name)), takesLeft_(takesLeft) {}

    bool OnPointer(const PointerEvent& e) override {
        // Indexed by the enum's value, so the names must stay in the order of PointerPhase.
        static const char* phases[] = {"down", "move", "up"};
        journal_.push_back(name_ + ":" + std::to_string(e.id) + phases[static_cast<int>(e.phase)]);
        return takesLeft_ && e.position.x < 500.0f;
    }

private:
    std::vector<std::string>& journal_;
    std::string name_;
    bool takesLeft_;
};

class InputSystemTest : public ::testing::Test {
protected:
    InputSystemTest() : ui(journal, "ui", true), world(journal, "world", false) {
        scene.log().SetEcho(false);
        // World is added first but hears second: the lower number goes first.
        input().AddListener(world, 10);
        input().AddListener(ui, 0);
    }
    InputSystem& input() { return scene.Service<InputSystem>(); }
    void Feed(int id, PointerPhase phase, Vec2 at) { input().Feed(PointerEvent{id, phase, at, 0.0}); }

    // Members are destroyed in reverse order, so the scene goes before the listeners registered
    // with it, and the journal outlives the listeners that refer to it.
    std::vector<std::string> journal;
    Listener ui;
    Listener world;
    Scene scene;
};

TEST_F(InputSystemTest, EventsWaitForTheEventsPhaseAndATakenPointerStaysWithItsTaker) {
    Feed(mousePointerId, PointerPhase::down, {100, 100});
    Feed(mousePointerId, PointerPhase::move, {900, 100});
    Feed(mousePointerId, PointerPhase::up, {900, 100});
    Feed(3, PointerPhase::down, {900, 100});
    Feed(3, PointerPhase::up, {900, 100});
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(input().queuedCount(), 5u);
    scene.Step(0.1f);
    // The ui takes pointer -1 at its press at x = 100 and keeps it at x = 900, where it returns
    // false; nobody takes pointer 3, so both hear it.
    EXPECT_EQ(journal, (std::vector<std::string>{"ui:-1down", "ui:-1move", "ui:-1up", "ui:3down", "world:3down",
                                                 "ui:3up", "world:3up"}));
    EXPECT_TRUE(input().pointersDown().empty());
}

TEST_F(InputSystemTest, InconsistentEventsAreRepairedOrDroppedWithALogLine) {
    Feed(0, PointerPhase::up, {100, 100});                  // no press: dropped
    Feed(0, PointerPhase::move, {100, 100});                // hover: dropped quietly
    Feed(0, PointerPhase::down, {NAN, 100});                // not a position: dropped
    Feed(0, PointerPhase::down, {100, 100});
    Feed(0, PointerPhase::down, {200, 100});                // lost release: released first
    scene.Step(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"ui:0down", "ui:0up", "ui:0down"}));
    // One line each for the stray release, the NAN position and the repeated press.
    EXPECT_EQ(scene.log().lines().size(), 3u);
    EXPECT_EQ(input().pointersDown().at(0), Vec2(200, 100));
}

}  // namespace
}  // namespace engine
