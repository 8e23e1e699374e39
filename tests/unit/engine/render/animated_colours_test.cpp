/*
 * Plays an alpha curve through an Animator on a parent object and checks that it reaches the
 * child's renderer through that renderer's own material, leaving the shared one untouched.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

TEST(AnimatedColours, AlphaCurveFadesTheRenderersOwnInstanceNotTheSharedMaterial) {
    Scene scene;
    scene.log().SetEcho(false);
    scene.Service<RenderSystem>();
    auto shared = std::make_shared<Material>("plane", ShaderKind::transparent);
    shared->SetColor(Color{1, 1, 1, 1});

    GameObject& plane = scene.CreateObject("plane");
    GameObject& body = scene.CreateObject("body", &plane);
    body.AddBehaviour<MeshRenderer>().SetSharedMaterials({shared});

    auto fade = std::make_shared<AnimationClip>("FadeOut", 1.0f);
    fade->AddCurve(CurveBinding::MaterialColour("body", "_Color", 3), AnimationCurve::Linear({{0, 1}, {1, 0}}));
    auto controller = std::make_shared<AnimatorController>("Plane");
    controller->AddState("FadeOut", fade);
    plane.AddBehaviour<Animator>().SetController(controller);

    // Thirty steps of 1/60 s reach the middle of the one-second clip, so alpha is near 0.5; the
    // tolerance covers about one step.
    for (int i = 0; i < 30; ++i) scene.Step(1.0f / 60.0f);
    Renderer& renderer = *body.GetBehaviour<Renderer>();
    EXPECT_NEAR(renderer.materials().front()->GetColor("_Color").a, 0.5f, 0.02f);
    EXPECT_EQ(shared->GetColor("_Color").a, 1.0f);
    // Seventy steps in total run past the end, where alpha must rest at exactly 0.
    for (int i = 0; i < 40; ++i) scene.Step(1.0f / 60.0f);
    EXPECT_EQ(renderer.materials().front()->GetColor("_Color").a, 0.0f);
}

}  // namespace
}  // namespace engine
