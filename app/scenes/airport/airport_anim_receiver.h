#pragma once
// Animation-event target of an animated airport object (a plane): fades all its
// materials in or out and switches its particle emission. A finished fade-out
// leaves every alpha at exactly 0, which is how the airport tells a plane is away.

#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace app {

class AirportAnimReceiver : public engine::BehaviourOf<AirportAnimReceiver> {
public:
    engine::Ref<engine::GameObject> shadowMaker;

    std::vector<engine::Ref<engine::MeshRenderer>> mesh;
    std::vector<std::shared_ptr<engine::Material>> rend;
    // The particle systems whose emission the receiver switches.
    std::vector<engine::Ref<engine::ParticleSystem>> part;
    std::vector<engine::Color> colorWhite;
    std::vector<engine::Color> colorClear;
    float fadeTime = 1.0f;
    float fadeEllap = 0.0f;
    engine::RoutineHandle fadeCor;

    static void Reflect(engine::TypeBuilder<AirportAnimReceiver>& t);

    void Awake() override;

    void FadeIn();
    void FadeOut();
    void PartEnable();
    void PartDisable();

private:
    engine::Routine Fade(bool isIn);
    void StartFade(bool isIn);
    void SetEmission(bool on);
    void SetColours(const std::vector<engine::Color>& from, const std::vector<engine::Color>& to, float t);
};

}  // namespace app
