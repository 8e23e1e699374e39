/*
 * Checks that behaviour lookups follow hierarchy order and respect inactive objects, and that
 * random numbers keep their ranges and repeat for equal seeds. The markers' ids number them in
 * hierarchy order, so a list of ids shows both order and omissions. Object a is switched off and
 * on between groups of checks, and the expected results depend on its state at that point.
 */
#include <gtest/gtest.h>

#include "recorder.h"

namespace engine::testing {
namespace {

struct Marker : BehaviourOf<Marker> {
    int id = 0;
};

TEST(Lookups, InHierarchyOrderWithAndWithoutInactive) {
    Scene scene;
    GameObject& root = scene.CreateObject("root");
    GameObject& a = scene.CreateObject("a", &root);
    GameObject& a1 = scene.CreateObject("a1", &a);
    GameObject& b = scene.CreateObject("b", &root);
    a1.AddBehaviour<Marker>().id = 1;
    b.AddBehaviour<Marker>().id = 2;
    // The root gets its marker last, yet 0 leads the results: order comes from the hierarchy, not
    // from creation.
    root.AddBehaviour<Marker>().id = 0;
    a.SetActive(false);

    auto ids = [](const std::vector<Marker*>& v) {
        std::vector<int> out;
        for (Marker* m : v) out.push_back(m->id);
        return out;
    };
    EXPECT_EQ(ids(root.GetBehavioursInChildren<Marker>()), (std::vector<int>{0, 2}));
    EXPECT_EQ(ids(root.GetBehavioursInChildren<Marker>(true)), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(a.GetBehaviourInChildren<Marker>(true)->id, 1);
    EXPECT_EQ(a.GetBehaviourInChildren<Marker>(false), nullptr);
    EXPECT_EQ(scene.FindFirst<Marker>()->id, 0);
    EXPECT_EQ(ids(scene.FindAll<Marker>(true)), (std::vector<int>{0, 1, 2}));

    a.SetActive(true);
    EXPECT_EQ(a1.GetBehaviourInParent<Marker>()->id, 1);
    a1.GetBehaviour<Marker>()->id = 9;
    EXPECT_EQ(b.GetBehaviourInParent<Marker>()->id, 2);
    // The upward search begins at the object itself; a has no marker, so it goes on to the root's
    // 0.
    EXPECT_EQ(a.GetBehaviourInParent<Marker>()->id, 0);

    EXPECT_EQ(scene.FindObject("a1"), &a1);
    a.SetActive(false);
    EXPECT_EQ(scene.FindObject("a1"), &a1);
    EXPECT_EQ(scene.FindObject("a1", false), nullptr);
}

TEST(Random, RangesAndSeeding) {
    Random r(42);
    Random same(42);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        const int v = r.Range(0, 3);
        // Both generators must be called in the same order, or their sequences drift apart.
        EXPECT_EQ(v, same.Range(0, 3));
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
        sawLow |= v == 0;
        sawHigh |= v == 2;
        const float f = r.Range(-1.0f, 1.0f);
        EXPECT_EQ(f, same.Range(-1.0f, 1.0f));
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range returns its bound instead of failing.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
}  // namespace engine::testing
