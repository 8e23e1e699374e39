/*
 * Covers the two kinds of calls a UI event holds: run-time listeners, which are C++ callables, and
 * persistent calls, which name a target handle and an operation. Receiver stands at the far end of
 * the persistent calls and records what reaches it. The tests check removal, removal during an
 * invocation, argument passing and what happens to both kinds when a template is instantiated.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "tests/unit/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// The receiver scene data binds controls to.
class Receiver : public BehaviourOf<Receiver> {
public:
    int hits = 0;
    std::vector<float> taken;

    // Persistent calls find their operation by these strings, so a renamed entry breaks the calls
    // at invocation, not at compile time.
    static void Reflect(TypeBuilder<Receiver>& t) {
        t.Op("Hit", &Receiver::Hit);
        t.Op("Take", &Receiver::Take);
    }
    void Hit() { ++hits; }
    void Take(float v) { taken.push_back(v); }
};

class UIEventTest : public ::testing::Test, public UiFixture {};

TEST_F(UIEventTest, RemovingRunTimeListenersKeepsTheSceneDataCalls) {
    GameObject& o = Panel("btn_Dev", nullptr, {500, 1000}, {200, 100});
    Button& b = o.AddBehaviour<Button>();
    Receiver& r = scene.CreateObject("receiver").AddBehaviour<Receiver>();
    b.onClick.AddPersistentCall(r.handle(), "Hit");
    int runTime = 0;
    b.onClick.AddListener([&] { ++runTime; });
    b.onClick.AddListener([&] { runTime += 10; });

    Tap({500, 1000});
    EXPECT_EQ(r.hits, 1);
    // Both listeners ran once: 1 + 10.
    EXPECT_EQ(runTime, 11);

    b.onClick.RemoveAllListeners();
    // The count covers run-time listeners; the persistent call is still there, as the next tap
    // shows.
    EXPECT_EQ(b.onClick.listenerCount(), 0u);
    Tap({500, 1000});
    EXPECT_EQ(r.hits, 2);
    EXPECT_EQ(runTime, 11);
}

TEST_F(UIEventTest, ListenerRemovingAllListenersLetsTheCurrentClickFinish) {
    UIEvent e;
    int later = 0;
    e.AddListener([&] { e.RemoveAllListeners(); });
    const UIEvent::ListenerId id = e.AddListener([&] { ++later; });
    e.Invoke();
    // The second listener still runs although the first has just removed it: a removal takes
    // effect from the next Invoke.
    EXPECT_EQ(later, 1);
    e.Invoke();
    EXPECT_EQ(later, 1);
    e.RemoveListener(id);  // already gone: nothing happens
}

TEST_F(UIEventTest, PersistentCallsPassTheirOwnArgumentOrTheEventValue) {
    Receiver& r = scene.CreateObject("receiver").AddBehaviour<Receiver>();
    UIValueEvent<float> e;
    e.AddPersistentCall(r.handle(), "Take");
    e.AddPersistentCall(r.handle(), "Take", Value(0.25f));
    e.AddPersistentCall(r.handle(), "Hit");
    e.Invoke(0.5f);
    // The call without an argument of its own receives the event's 0.5, the other its stored 0.25,
    // in the order they were added. Hit takes no parameter, so the event's value is dropped for
    // it.
    EXPECT_EQ(r.taken, (std::vector<float>{0.5f, 0.25f}));
    EXPECT_EQ(r.hits, 1);

    UIEvent unknown;
    unknown.AddPersistentCall(r.handle(), "Missing");
    // Adding a call to an unknown operation is accepted; the name is looked up when the event
    // fires.
    EXPECT_THROW(unknown.Invoke(), std::invalid_argument);
}

TEST_F(UIEventTest, TemplateCopyRemapsCallTargetsAndDropsRunTimeListeners) {
    GameObject& prefab = scene.CreateTemplate("Popup");
    Receiver& inside = prefab.AddBehaviour<Receiver>();
    Button& b = scene.CreateObject("btn_Confirm", &prefab).AddBehaviour<Button>();
    b.onClick.AddPersistentCall(inside.handle(), "Hit");
    b.onClick.AddListener([] {});

    GameObject& copy = scene.Instantiate(prefab, canvasObject);
    Button& copied = *copy.child(0).GetBehaviour<Button>();
    EXPECT_EQ(copied.onClick.listenerCount(), 0u);
    copied.Press();
    // The copied button must call the Receiver inside its own copy. If the handle still pointed
    // into the template, inside.hits would rise instead.
    EXPECT_EQ(copy.GetBehaviour<Receiver>()->hits, 1);
    EXPECT_EQ(inside.hits, 0);
}

}  // namespace
}  // namespace engine::testing
