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
#include "content/park/park_diorama.h"
#include "content/ui/help_builder.h"
#include "content/ui/slider_templates.h"
#include "content/ui_builder.h"
#include "engine/particles/particle_system.h"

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
    engine::GameObject& particles = scene.CreateObject("DustParticles", &dust);
    particles.AddBehaviour<engine::ParticleSystem>();
    // A flat layer of dust that always faces the viewer.
    particles.AddBehaviour<app::ParticleLayer>();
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
    t.effect3D = &WeatherEffect(scene);
    t.effectSlider = &StatusSliderTemplate(scene, airportSlider);
    t.effectTimer = &StatusSliderTemplate(scene, parkSlider);
    t.effectRemoving = &StatusSliderTemplate(scene, fieldSlider);
    t.explanePrefab = &BasicHelpTemplate(scene);
    return t;
}

}  // namespace content
