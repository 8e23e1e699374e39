/*
 * Tests the airport's fades and lifts in a bare scene, without the app around it. Each test builds
 * its objects between BeginLoad and EndLoad, then sets fields or calls methods on the behaviour
 * and reads colours, active flags and animator states back after whole frames. The fixture
 * supplies the scene, renderers with chosen colours and a fixed step of a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/scenes/airport/airport_anim_receiver.h"
#include "app/scenes/airport/airport_object_values.h"
#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;

constexpr float dt = 1.0f / 60.0f;

// A scene of its own: a few renderers with awkward colours and a lift controller.
class AirportPartsTest : public ::testing::Test {
protected:
    AirportPartsTest() { scene.log().SetEcho(false); }

    // Each slot gets a material of its own, so a test can see whether a change reaches all the
    // slots and not just the first.
    engine::MeshRenderer& Renderer(GameObject& o, Color colour, int slots = 1) {
        o.AddBehaviour<engine::MeshFilter>().sharedMesh = std::make_shared<engine::Mesh>(engine::Primitives::Box());
        auto& r = o.AddBehaviour<engine::MeshRenderer>();
        std::vector<std::shared_ptr<engine::Material>> materials;
        for (int i = 0; i < slots; ++i) {
            materials.push_back(std::make_shared<engine::Material>("m", engine::ShaderKind::transparent));
            materials.back()->SetColor(colour);
        }
        r.SetSharedMaterials(materials);
        return r;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(dt);
    }

    engine::Scene scene;
};

TEST_F(AirportPartsTest, FadeOutEndsAtExactlyZeroAndInterruptsAFadeInFromOpaque) {
    scene.BeginLoad();
    GameObject& plane = scene.CreateObject("Plane");
    // Thirds do not add up to whole numbers in floats, so only the last step's
    // assignment makes the end value exact.
    auto& body = Renderer(scene.CreateObject("Body", &plane), {0.3f, 0.7f, 0.9f, 0.7f}, 2);
    GameObject& shadow = scene.CreateObject("Shadow", &plane);
    auto& receiver = plane.AddBehaviour<AirportAnimReceiver>();
    receiver.shadowMaker = shadow.handle();
    // Switched off by hand so that FadeIn can be seen to switch it on.
    shadow.SetActive(false);
    scene.EndLoad();
    // There is one renderer with two slots, so two entries mean that rend is filled per material.
    // It is checked before any frame has run: the load alone must fill it.
    ASSERT_EQ(receiver.rend.size(), 2u);

    receiver.FadeIn();
    EXPECT_TRUE(shadow.activeSelf());
    // Checked before a frame runs: FadeIn makes the parts transparent at once.
    EXPECT_EQ(body.materials()[1]->color().a, 0.0f);
    Frames(20);
    receiver.FadeOut();
    // The fade-out starts from the material's own alpha of 0.7, not from the value the interrupted
    // fade-in had reached.
    EXPECT_EQ(body.materials()[0]->color(), (Color{0.3f, 0.7f, 0.9f, 0.7f}));
    // 59 steps are just short of one second, so something is still visible. Two more pass the end
    // whichever way the rounding of the sixtieths falls.
    Frames(59);
    EXPECT_GT(body.materials()[0]->color().a, 0.0f);
    EXPECT_TRUE(shadow.activeSelf());
    Frames(2);
    for (const auto& m : body.materials()) EXPECT_EQ(m->color(), (Color{0.3f, 0.7f, 0.9f, 0.0f}));
    EXPECT_FALSE(shadow.activeSelf());
    EXPECT_FALSE(receiver.fadeCor.running());
}

TEST_F(AirportPartsTest, LiftBlendsHideAtZeroAndKeepEntriesAlignedWithRenderers) {
    scene.BeginLoad();
    GameObject& values = scene.CreateObject("Lifts");
    GameObject& lift = scene.CreateObject("LiftA", &values);
    auto controller = std::make_shared<engine::AnimatorController>("Lift");
    controller->AddFlag("Moving");
    controller->AddTrigger("LiftUp");
    controller->AddTrigger("LiftDown");
    controller->AddState("Down");
    controller->AddState("Rising");
    // Needs both conditions, so the trigger can be watched on its own, without a change of state,
    // until Moving is set.
    controller->AddTransition("Down", "Rising").When("LiftUp").When("Moving");
    auto& anim = lift.AddBehaviour<engine::Animator>(controller);
    GameObject& truck = scene.CreateObject("Truck", &lift);
    Renderer(truck, {0.9f, 0.6f, 0.1f, 1.0f});
    GameObject& exhaust = scene.CreateObject("Exhaust", &truck);
    auto& deck = Renderer(scene.CreateObject("Deck", &lift), {0.2f, 0.2f, 0.2f, 1.0f});
    auto& v = values.AddBehaviour<AirportObjectValues>();
    v.liftAObject = lift.handle();
    scene.EndLoad();

    ASSERT_EQ(v.liftARend.size(), 2u);
    // One entry for each renderer: the truck's child, then an empty handle for the deck, which has
    // no child. Dropping the empty one would shift later entries against liftARend.
    ASSERT_EQ(v.meshObjectA.size(), 2u);
    EXPECT_EQ(v.meshObjectA[0], exhaust.handle());
    EXPECT_FALSE(v.meshObjectA[1]);
    // The truck is the first renderer, and its colour is kept with the alpha set to zero.
    EXPECT_EQ(v.liftAColor_C, (Color{0.9f, 0.6f, 0.1f, 0.0f}));

    struct Case {
        float blend;
        float alpha;
        bool shown;
    };
    // Only a blend of exactly 0 hides the exhaust: 1e-6 already shows it. The alpha is held
    // between 0 and 1, so 7 gives 1 and -1 gives 0, yet -1 still shows the exhaust because the
    // hiding goes by the blend value, not by the alpha.
    for (const Case c : {Case{0.0f, 0.0f, false}, Case{1e-6f, 1e-6f, true}, Case{0.4f, 0.4f, true},
                         Case{7.0f, 1.0f, true}, Case{-1.0f, 0.0f, true}}) {
        v.liftA = c.blend;
        Frames(1);
        // The deck takes the truck's colour; only the alpha follows the blend value.
        EXPECT_EQ(deck.material()->color(), (Color{0.9f, 0.6f, 0.1f, c.alpha})) << c.blend;
        EXPECT_EQ(exhaust.activeSelf(), c.shown) << c.blend;
    }

    // A held "up" flag fires its trigger again in every frame, and a false one clears it.
    v.liftAUp = true;
    Frames(1);
    EXPECT_TRUE(anim.GetBool("LiftUp"));
    // Cleared by hand, so finding it set after the next frame proves that it was fired again. The
    // state stays Down because Moving is still false.
    anim.ResetTrigger("LiftUp");
    Frames(1);
    EXPECT_TRUE(anim.GetBool("LiftUp"));
    EXPECT_EQ(anim.CurrentStateName(), "Down");
    v.liftAMoving = true;
    Frames(1);
    EXPECT_TRUE(anim.GetBool("Moving"));
    EXPECT_EQ(anim.CurrentStateName(), "Rising");
    v.liftAUp = false;
    // Set by hand while liftAUp is false, so the next frame has something to clear.
    anim.SetTrigger("LiftUp");
    Frames(1);
    EXPECT_FALSE(anim.GetBool("LiftUp"));
    EXPECT_TRUE(scene.log().lines().empty()) << scene.log().lines().front();
}

TEST_F(AirportPartsTest, EmptyLiftAndContainerReferencesAreSkipped) {
    scene.BeginLoad();
    GameObject& values = scene.CreateObject("Lifts");
    auto& v = values.AddBehaviour<AirportObjectValues>();
    scene.EndLoad();
    // The values ask for a blend and a trigger although no lift was assigned; the frames must pass
    // without a line in the log.
    v.liftA = 1.0f;
    v.liftBUp = true;
    Frames(2);
    EXPECT_TRUE(v.liftARend.empty());
    EXPECT_FALSE(v.containerRend);
    EXPECT_TRUE(scene.log().lines().empty()) << scene.log().lines().front();
}

}  // namespace
}  // namespace app
