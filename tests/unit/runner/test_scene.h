#pragma once
// A small scene for the scenario runner's tests: behaviours with registered fields of every
// kind (numbers, enums, vectors, handles, lists, a record, a computed field, operations),
// objects nested and inactive, and a canvas with a button, a slider and a cover panel.
//
//   Root (Holder, Counter, Dice, Spawner, StartListener)   at (1, 0, 0), layer "Water"
//     ChildA (Holder), inactive
//       Grand (Marker)
//     ChildB (Holder)
//   Other (Special: a Holder)
//   Canvas
//     btn_Go (Image, Button)        centred at (540, 960), 200 x 100
//     Slider (Image, Slider)        x 340..740 at y 400, handle 20 wide
//     Cover (Image), inactive       covers btn_Go

#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace runner::testing {

KELVARO_ENUM(TestPage, none, airport, park)

struct TestCell {
    int count = 2;
    std::vector<float> weights{0.25f, 0.5f};
    static void Reflect(engine::TypeBuilder<TestCell>& t) {
        t.Field("count", &TestCell::count);
        t.Field("weights", &TestCell::weights);
    }
};

class Holder : public engine::BehaviourOf<Holder> {
public:
    int number = 3;
    float ratio = 0.1f;
    bool flag = true;
    std::string label = "hello";
    TestPage page = TestPage::park;
    engine::Vec3 offset{1.0f, 2.0f, 3.0f};
    engine::Color tint{1.0f, 0.5f, 0.0f, 1.0f};
    engine::Ref<engine::GameObject> cell;
    engine::Ref<Holder> other;
    std::vector<int> numbers{4, 5, 6};
    std::vector<engine::Ref<engine::GameObject>> cells;
    TestCell record;
    int calls = 0;

    float doubled() const { return ratio * 2.0f; }
    void Poke() { ++calls; }
    // Faults the way scene code does: through an empty handle.
    void Fault() { cell->SetActive(false); }
    void Take(int n) { number = n; }

    static void Reflect(engine::TypeBuilder<Holder>& t);
};

class Special : public engine::BehaviourOf<Special, Holder> {};

class Marker : public engine::BehaviourOf<Marker> {};

// Draws a number from the engine's generator every frame, so runs show their seed.
class Dice : public engine::BehaviourOf<Dice> {
public:
    float last = 0.0f;
    static void Reflect(engine::TypeBuilder<Dice>& t) { t.ReadOnly("last", &Dice::last); }
    void Update() override;
};

// Creates the object "Late" in its fifth frame.
class Spawner : public engine::BehaviourOf<Spawner> {
public:
    void Update() override;
};

// Counts the tracker's start notifications.
class StartListener : public engine::BehaviourOf<StartListener> {
public:
    int starts = 0;
    static void Reflect(engine::TypeBuilder<StartListener>& t) { t.ReadOnly("starts", &StartListener::starts); }
    void Awake() override;
};

// Counts the button's clicks.
class Counter : public engine::BehaviourOf<Counter> {
public:
    int clicks = 0;
    static void Reflect(engine::TypeBuilder<Counter>& t) { t.ReadOnly("clicks", &Counter::clicks); }
};

void BuildTestScene(engine::Scene& scene);

}  // namespace runner::testing
