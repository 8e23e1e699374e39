#include "content/page_templates.h"

#include "app/core/creation_objects.h"
#include "app/core/object_locator.h"
#include "app/scenes/airport/airport_scene.h"
#include "app/scenes/field/field_scene.h"
#include "app/scenes/park/park_scene.h"
#include "app/scenes/park/particle_layer.h"
#include "app/ui/change_status_slider.h"
#include "app/ui/explane_cell_config.h"
#include "content/airport/airport_diorama.h"
#include "content/field/field_diorama.h"
#include "content/park/park_diorama.h"
#include "content/ui/help_builder.h"
#include "content/ui/slider_templates.h"
#include "content/ui_builder.h"
#include "engine/particles/particle_system.h"
#include "engine/render/light.h"
#include "engine/particles/particle_system_renderer.h"

namespace content {

namespace {

template <class SceneBehaviour>
engine::GameObject& Diorama(engine::Scene& scene, const char* name) {
    engine::GameObject& root = scene.CreateTemplate(name);
    root.AddBehaviour<SceneBehaviour>();
    root.AddBehaviour<app::CreationObjects>();
    return root;
}

engine::GameObject& WeatherEffect(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateTemplate("Effect3D");
    engine::GameObject& sunny = scene.CreateObject("SunnyEffect", &root);
    engine::GameObject& dust = scene.CreateObject("DustEffect", &root);
    // Dust motes drifting slowly through the air over the diorama: about fifty at a time,
    // soft brown dots in a box the size of the diorama, in front of and behind it.
    engine::GameObject& particles = scene.CreateObject("DustParticles", &dust);
    particles.transform().SetLocalPosition({0.0f, 0.05f, 0.0f});
    auto& motes = particles.AddBehaviour<engine::ParticleSystem>();
    motes.startLifetime = 6.0f;
    motes.startSpeed = 0.004f;
    motes.startSize = 0.011f;
    motes.emission.rateOverTime = 8.0f;
    motes.maxParticles = 60;
    motes.shape.shapeType = engine::ParticleShapeType::box;
    motes.shape.boxSize = {0.32f, 0.16f, 0.24f};
    motes.shape.position = {0.0f, 0.0f, -0.05f};
    particles.AddBehaviour<engine::ParticleSystemRenderer>().tint = {0.52f, 0.4f, 0.29f, 0.6f};
    // A flat layer of dust that always faces the viewer.
    particles.AddBehaviour<app::ParticleLayer>();
    // The diorama's light, which turns with it: a warm key from 45 degrees above the front
    // left, and a cool sky over a warm ground all round.
    engine::GameObject& key = scene.CreateObject("KeyLight", &root);
    key.transform().SetLocalEulerAngles({45.0f, 30.0f, 0.0f});
    auto& light = key.AddBehaviour<engine::Light>();
    light.type = engine::LightType::directional;
    light.color = {1.0f, 0.94f, 0.82f, 1.0f};
    light.intensity = 0.75f;
    light.hemisphere = true;
    light.skyAmbient = {0.55f, 0.62f, 0.72f, 1.0f};
    light.groundAmbient = {0.34f, 0.31f, 0.27f, 1.0f};
    auto& locator = root.AddBehaviour<app::ObjectLocator>();
    locator.sunnyStencil = sunny.handle();
    locator.dustStencil = dust.handle();
    return root;
}

}  // namespace

PageTemplates BuildPageTemplates(engine::Scene& scene) {
    PageTemplates t;
    t.airportScene = &Diorama<app::AirportScene>(scene, "AirportScene");
    BuildAirportDiorama(scene, *t.airportScene);
    t.parkScene = &Diorama<app::ParkScene>(scene, "ParkScene");
    BuildParkDiorama(scene, *t.parkScene);
    t.fieldScene = &Diorama<app::FieldScene>(scene, "FieldScene");
    BuildFieldDiorama(scene, *t.fieldScene);
    t.effect3D = &WeatherEffect(scene);
    t.effectSlider = &StatusSliderTemplate(scene, airportSlider);
    t.effectTimer = &StatusSliderTemplate(scene, parkSlider);
    t.effectRemoving = &StatusSliderTemplate(scene, fieldSlider);
    t.explanePrefab = &BasicHelpTemplate(scene);
    return t;
}

}  // namespace content
