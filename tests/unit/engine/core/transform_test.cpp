/*
 * Checks transforms, parenting, sibling order, layers and active flags on small hierarchies built
 * in a fresh scene for each test. Placement is set through one kind of coordinate, local or world,
 * and read back through the other or after a change of parent, so the conversions between them are
 * tested along the way. Vectors are compared with a tolerance because rotations bring rounding
 * errors; names, indices and flags are compared exactly.
 */
#include <gtest/gtest.h>

#include "recorder.h"

namespace engine::testing {
namespace {

// Compares each component on its own with an absolute tolerance, used for lengths, scales and
// degrees alike.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct EulerCase {
    Vec3 set;
    Vec3 readBack;
};

class EulerReadBack : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerReadBack, LiesInZeroTo360) {
    Scene scene;
    Transform& t = scene.CreateObject("o").transform();
    t.SetLocalEulerAngles(GetParam().set);
    ExpectNear(t.localEulerAngles(), GetParam().readBack);
    const Vec3 e = t.localEulerAngles();
    // The tolerance above would let -0.0005 pass for 0, so the range from 0 up to but not
    // including 360 is checked strictly.
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(e[i], 0.0f);
        EXPECT_LT(e[i], 360.0f);
    }
}

// Whole turns drop out and negative angles wrap upwards: 735 reads back as 15, 360 as 0 and -370
// as 350.
INSTANTIATE_TEST_SUITE_P(Cases, EulerReadBack,
                         ::testing::Values(EulerCase{{-10, 0, 0}, {350, 0, 0}}, EulerCase{{0, -10, 0}, {0, 350, 0}},
                                           EulerCase{{0, 0, -10}, {0, 0, 350}}, EulerCase{{0, 0, 0}, {0, 0, 0}},
                                           EulerCase{{30, 45, 60}, {30, 45, 60}},
                                           EulerCase{{0, 720 + 15, 0}, {0, 15, 0}},
                                           EulerCase{{0, 360, 0}, {0, 0, 0}}, EulerCase{{10, 370, -370}, {10, 10, 350}}));

TEST(Transform, WorldPlacementFollowsParentChain) {
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent);
    parent.transform().SetLocalPosition({1, 2, 3});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    // The child keeps its default rotation and scale, so its world rotation and scale come from
    // the parent alone.
    child.transform().SetLocalPosition({1, 0, 0});
    // Turning +X by 90 degrees about Y gives -Z; scaled by 2.
    ExpectNear(child.transform().position(), {1, 2, 1});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});
    ExpectNear(child.transform().eulerAngles(), {0, 90, 0});

    // Takes a world position, so the parent's offset, turn and scale must be undone to find the
    // local one.
    child.transform().SetPosition({0, 0, 0});
    ExpectNear(child.transform().position(), {0, 0, 0});
}

TEST(Transform, SetParentKeepsWorldOrLocalPlacementAsAsked) {
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    b.transform().SetLocalPosition({10, 0, 0});
    b.transform().SetLocalScale({2, 2, 2});
    b.transform().SetLocalEulerAngles({0, 0, 90});
    a.transform().SetLocalPosition({1, 1, 1});

    GameObject& keepWorld = scene.CreateObject("keepWorld");
    keepWorld.transform().SetLocalPosition({1, 1, 1});
    // Keeping the world placement means new local values: under a parent scaled by 2, the local
    // scale must become 0.5 to stay at 1 in the world.
    keepWorld.SetParent(&b, true);
    ExpectNear(keepWorld.transform().position(), {1, 1, 1});
    ExpectNear(keepWorld.transform().lossyScale(), {1, 1, 1});

    // Keeping the local values moves the object in the world: (1, 1, 1) is scaled to (2, 2, 2),
    // turned about Z to (-2, 2, 2) and shifted to (8, 2, 2).
    a.SetParent(&b, false);
    ExpectNear(a.transform().localPosition(), {1, 1, 1});
    EXPECT_EQ(a.parent(), &b);

    // Detaching with the world placement kept leaves it at that point, which TransformPoint works
    // out from b's unchanged placement.
    a.SetParent(nullptr, true);
    EXPECT_EQ(a.parent(), nullptr);
    ExpectNear(a.transform().position(), b.transform().TransformPoint({1, 1, 1}));
}

TEST(Transform, SetParentRefusesCycles) {
    Scene scene;
    scene.log().SetEcho(false);
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b", &a);
    // As b is already below a, this would make a its own ancestor. The call leaves both parents as
    // they were and writes to the log.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_FALSE(scene.log().lines().empty());
}

TEST(Transform, SiblingOrderFirstLastAndIndex) {
    Scene scene;
    GameObject& p = scene.CreateObject("p");
    GameObject& a = scene.CreateObject("a", &p);
    GameObject& b = scene.CreateObject("b", &p);
    GameObject& c = scene.CreateObject("c", &p);
    auto order = [&] {
        std::string s;
        for (const auto& ch : p.children()) s += ch->name();
        return s;
    };
    EXPECT_EQ(order(), "abc");
    c.SetAsFirstSibling();
    EXPECT_EQ(order(), "cab");
    c.SetAsLastSibling();
    EXPECT_EQ(order(), "abc");
    // The index is the final place: a leaves "abc" and goes in at 1 among the rest, giving "bac".
    a.SetSiblingIndex(1);
    EXPECT_EQ(order(), "bac");
    EXPECT_EQ(a.siblingIndex(), 1u);
    // An index past the end is clamped, so b becomes the last child.
    b.SetSiblingIndex(99);
    EXPECT_EQ(order(), "acb");
    EXPECT_EQ(p.Find("c"), &c);
}

TEST(Layers, ByNameAndMask) {
    Scene scene;
    EXPECT_EQ(scene.layers().NameToLayer("Default"), 0);
    EXPECT_EQ(scene.layers().NameToLayer("UI"), 5);
    EXPECT_EQ(scene.layers().NameToLayer("Nope"), -1);
    const int touch = scene.layers().Add("TouchArea");
    EXPECT_GE(touch, 8);
    // Adding a known name returns its existing number instead of using up another layer.
    EXPECT_EQ(scene.layers().Add("TouchArea"), touch);
    EXPECT_EQ(scene.layers().LayerToName(touch), "TouchArea");
    // Unknown names add no bit; NameToLayer gives -1 for them, which is not a valid shift.
    EXPECT_EQ(scene.layers().GetMask({"UI", "TouchArea", "Nope"}), (1u << 5) | (1u << touch));
}

TEST(ActiveFlags, SelfAndHierarchy) {
    Scene scene;
    GameObject& p = scene.CreateObject("p");
    GameObject& c = scene.CreateObject("c", &p);
    p.SetActive(false);
    EXPECT_TRUE(c.activeSelf());
    EXPECT_FALSE(c.activeInHierarchy());
    // Leaving the inactive parent is enough to make c active again, as its own flag never changed.
    c.SetParent(nullptr);
    EXPECT_TRUE(c.activeInHierarchy());
}

}  // namespace
}  // namespace engine::testing
