/*
 * Checks what Instantiate copies from a template and when the copy's behaviours come to life.
 * Handles that point into the template's own tree must point into the copy's tree afterwards,
 * while handles to other objects stay as they are. Templates receive no callbacks and are not
 * found by lookups, so journal entries and search results come from their copies. The tests build
 * a template, instantiate it and compare both sides.
 */
#include <gtest/gtest.h>

#include "recorder.h"

namespace engine::testing {
namespace {

// A plain struct rather than a behaviour, with its own Reflect; it puts handles inside vector
// elements, where they must be remapped too.
struct Cell {
    Ref<GameObject> target;
    float weight = 0.0f;
    static void Reflect(TypeBuilder<Cell>& t) {
        t.Field("target", &Cell::target);
        t.Field("weight", &Cell::weight);
    }
};

class Holder : public BehaviourOf<Holder> {
public:
    Ref<GameObject> inside;
    Ref<GameObject> outside;
    Ref<Recorder> recorder;
    std::vector<Cell> cells;
    int count = 0;
    static void Reflect(TypeBuilder<Holder>& t) {
        t.Field("inside", &Holder::inside);
        t.Field("outside", &Holder::outside);
        t.Field("recorder", &Holder::recorder);
        t.Field("cells", &Holder::cells);
        t.Field("count", &Holder::count);
    }
};

class Templates : public ::testing::Test, public SceneFixture {};

TEST_F(Templates, CopyRemapsInternalHandlesAndKeepsExternalOnes) {
    GameObject& external = scene.CreateObject("external");
    GameObject& tmpl = scene.CreateTemplate("diorama");
    GameObject& part = scene.CreateObject("part", &tmpl);
    Recorder& rec = part.AddBehaviour<Recorder>(j, "tmpl");
    Holder& h = tmpl.AddBehaviour<Holder>();
    h.inside = part.handle();
    // The external object is not part of the template, so the copy must keep this handle, whereas
    // the one to part must change to the copied part.
    h.outside = external.handle();
    h.recorder = rec.handle();
    h.cells = {{part.handle(), 1.5f}, {external.handle(), 2.5f}};
    h.count = 7;
    EXPECT_TRUE(j.empty()) << "templates are never awoken";

    GameObject& anchor = scene.CreateObject("anchor");
    GameObject& copy = scene.Instantiate(tmpl, &anchor);
    Holder* c = copy.GetBehaviour<Holder>();
    ASSERT_NE(c, nullptr);
    GameObject* copiedPart = copy.Find("part");
    ASSERT_NE(copiedPart, nullptr);
    EXPECT_EQ(c->inside.Get(), copiedPart);
    EXPECT_EQ(c->outside.Get(), &external);
    // The handle must lead to the copied recorder. That recorder keeps the journal and tag of its
    // source, which is why its callbacks appear as "tmpl.Awake" and "tmpl.OnEnable".
    EXPECT_EQ(c->recorder.Get(), copiedPart->GetBehaviour<Recorder>());
    EXPECT_EQ(c->cells[0].target.Get(), copiedPart);
    EXPECT_EQ(c->cells[1].target.Get(), &external);
    EXPECT_EQ(c->cells[1].weight, 2.5f);
    EXPECT_EQ(c->count, 7);
    // The template itself is untouched.
    EXPECT_EQ(h.inside.Get(), &part);
    // Creation steps ran before Instantiate returned.
    EXPECT_EQ(j, (Journal{"tmpl.Awake", "tmpl.OnEnable"}));
}

TEST_F(Templates, CopyKeepsLocalPlacementAndActiveFlags) {
    GameObject& tmpl = scene.CreateTemplate("t");
    tmpl.transform().SetLocalPosition({1, 2, 3});
    tmpl.transform().SetLocalEulerAngles({0, 90, 0});
    GameObject& hidden = scene.CreateObject("hidden", &tmpl);
    hidden.SetActive(false);
    hidden.AddBehaviour<Recorder>(j, "hidden");

    GameObject& anchor = scene.CreateObject("anchor");
    anchor.transform().SetLocalPosition({10, 0, 0});
    GameObject& copy = scene.Instantiate(tmpl, &anchor);
    EXPECT_EQ(copy.parent(), &anchor);
    EXPECT_NEAR(copy.transform().localPosition().x, 1.0f, 1e-6f);
    // Local x stays 1, and the anchor at x = 10, neither turned nor scaled, brings the world
    // position to 11.
    EXPECT_NEAR(copy.transform().position().x, 11.0f, 1e-5f);
    EXPECT_NEAR(copy.transform().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FALSE(copy.Find("hidden")->activeSelf());
    // The copy inherits the inactive flag, so the recorder stays silent until its object is
    // switched on.
    EXPECT_TRUE(j.empty());
    copy.Find("hidden")->SetActive(true);
    EXPECT_EQ(j, (Journal{"hidden.Awake", "hidden.OnEnable"}));
}

// Moves its object's first child out to the scene root when it is created.
class Evictor : public BehaviourOf<Evictor> {
public:
    // Changes the tree while Instantiate is still creating the copy. The object must have at least
    // one child.
    void Awake() override { object().child(0).SetParent(nullptr); }
};

TEST_F(Templates, ObjectMovedOutOfACopyDuringItsCreationIsStillCreated) {
    GameObject& tmpl = scene.CreateTemplate("t");
    tmpl.AddBehaviour<Evictor>();
    scene.CreateObject("moved", &tmpl).AddBehaviour<Recorder>(j, "moved");
    scene.Instantiate(tmpl);
    // Each callback appears exactly once: moving to the root neither skips the object nor creates
    // it twice.
    EXPECT_EQ(j, (Journal{"moved.Awake", "moved.OnEnable"}));
    EXPECT_EQ(scene.FindObject("moved")->parent(), nullptr);
}

TEST_F(Templates, TemplatesAreNotFoundByLookups) {
    GameObject& tmpl = scene.CreateTemplate("only-template");
    tmpl.AddBehaviour<Holder>();
    EXPECT_EQ(scene.FindFirst<Holder>(), nullptr);
    EXPECT_EQ(scene.FindObject("only-template"), nullptr);
    Frames(1);
    scene.Instantiate(tmpl);
    // The same lookup that returned null now succeeds, so it was the template that was passed
    // over, not the type.
    EXPECT_NE(scene.FindFirst<Holder>(), nullptr);
}

}  // namespace
}  // namespace engine::testing
