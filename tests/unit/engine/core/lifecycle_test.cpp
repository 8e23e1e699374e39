/*
 * Checks the order of lifecycle callbacks by comparing a journal, which Recorder behaviours fill
 * with entries such as "a.Awake", against the expected sequence. The tests build objects in a
 * scene, advance it in fixed frames and then look at the journal, so a missing, repeated or
 * reordered callback shows up in the comparison. The journal keeps growing unless a test clears
 * it, so later expectations repeat the earlier entries.
 */
#include <gtest/gtest.h>

#include "recorder.h"

namespace engine::testing {
namespace {

class Lifecycle : public ::testing::Test, public SceneFixture {};

TEST_F(Lifecycle, ActiveObjectRunsAwakeAndEnableAtOnceAndStartBeforeFirstUpdate) {
    GameObject& o = scene.CreateObject("o");
    o.AddBehaviour<Recorder>(j, "a");
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
    Frames(2);
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                          "a.LateUpdate"}));
}

TEST_F(Lifecycle, BehaviourOnInactiveObjectIsCreatedAtFirstActivation) {
    GameObject& parent = scene.CreateObject("parent");
    parent.SetActive(false);
    GameObject& child = scene.CreateObject("child", &parent);
    child.AddBehaviour<Recorder>(j, "c");
    Frames(1);
    EXPECT_TRUE(j.empty());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    parent.SetActive(true);
    // Switching off and on again adds OnDisable and OnEnable but no second Awake. Start is absent
    // because no frame is stepped after the activation.
    EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST_F(Lifecycle, DisabledBehaviourIsAwokenButNotStartedUntilEnabled) {
    GameObject& o = scene.CreateObject("o");
    // On an inactive object AddBehaviour holds back Awake and OnEnable, which leaves time to
    // disable the behaviour before its first activation.
    o.SetActive(false);
    Recorder& r = o.AddBehaviour<Recorder>(j, "r");
    r.SetEnabled(false);
    o.SetActive(true);
    Frames(1);
    EXPECT_EQ(j, (Journal{"r.Awake"}));
    r.SetEnabled(true);
    r.SetEnabled(true);  // repeating a transition does nothing
    Frames(1);
    EXPECT_EQ(j, (Journal{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(Lifecycle, LoadingDefersCreationUntilValuesAreSet) {
    scene.BeginLoad();
    GameObject& o = scene.CreateObject("o");
    Recorder& r = o.AddBehaviour<Recorder>();
    // The recorder's journal is still null, and Recorder drops entries while it is. The stronger
    // proof of the delay is therefore "r.Awake" after EndLoad: had Awake run here, that entry
    // would be lost.
    EXPECT_TRUE(j.empty());
    r.journal = &j;
    r.tag = "r";
    scene.EndLoad();
    EXPECT_EQ(j, (Journal{"r.Awake", "r.OnEnable"}));
}

TEST_F(Lifecycle, DestroyedObjectStaysAChildUntilTheFrameEndsAndItsHandlesEmptyAfter) {
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent);
    Recorder& r = child.AddBehaviour<Recorder>(j, "c");
    Ref<GameObject> childRef = child.handle();
    Ref<Recorder> recorderRef = r.handle();
    Frames(1);
    // Drops the start-up entries, so the last comparison covers just what follows Destroy.
    j.clear();

    scene.Destroy(child);
    EXPECT_EQ(parent.childCount(), 1u);
    EXPECT_TRUE(childRef);
    EXPECT_EQ(recorderRef.Get(), &r);
    Frames(1);
    EXPECT_EQ(parent.childCount(), 0u);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_THROW(childRef->name(), EmptyRefError);
    // Still updated in the frame of its destruction, then disabled and destroyed.
    EXPECT_EQ(j, (Journal{"c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
}

TEST_F(Lifecycle, BehaviourCreatedDuringUpdateStartsNextFrame) {
    struct Spawner : BehaviourOf<Spawner> {
        Journal* journal = nullptr;
        bool done = false;
        void Update() override {
            // Without this guard the second frame would add another Recorder, and its Awake and
            // OnEnable would break the exact comparison.
            if (done) return;
            done = true;
            object().AddBehaviour<Recorder>(*journal, "new");
        }
    };
    GameObject& o = scene.CreateObject("o");
    o.AddBehaviour<Spawner>().journal = &j;
    Frames(1);
    EXPECT_EQ(j, (Journal{"new.Awake", "new.OnEnable"}));
    Frames(1);
    EXPECT_EQ(j, (Journal{"new.Awake", "new.OnEnable", "new.Start", "new.Update", "new.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyingABehaviourAloneKeepsItsObject) {
    GameObject& o = scene.CreateObject("o");
    Recorder& r = o.AddBehaviour<Recorder>(j, "r");
    scene.Destroy(r);
    EXPECT_EQ(o.GetBehaviour<Recorder>(), &r);
    Frames(1);
    EXPECT_EQ(o.GetBehaviour<Recorder>(), nullptr);
    EXPECT_TRUE(o.handle());
    EXPECT_EQ(j.back(), "r.OnDestroy");
}

TEST_F(Lifecycle, SceneTeardownDisablesAndDestroysEverything) {
    // Declared outside the block to outlive the scene, whose teardown still writes OnDisable and
    // OnDestroy through the recorder's pointer.
    Journal own;
    {
        Scene s;
        s.CreateObject("o").AddBehaviour<Recorder>(own, "r");
    }
    EXPECT_EQ(own, (Journal{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnDestroy"}));
}

}  // namespace
}  // namespace engine::testing
