/*
 * Builds the airport's object tree under a given root: ground, buildings, signal pads, edge
 * lights, cargo lifts and planes. Models and materials are made once and passed to the helpers,
 * which return the parent object of their group. The handles of those groups then go to the
 * AirportScene behaviour, and the handles and sizes of the top-level parts to CreationObjects.
 * Both behaviours must be on the root before the build starts.
 */
#include "content/airport/airport_diorama.h"

#include <memory>
#include <string>
#include <vector>

#include "app/core/creation_objects.h"
#include "app/scenes/airport/airport_anim_receiver.h"
#include "app/scenes/airport/airport_object_values.h"
#include "app/scenes/airport/airport_scene.h"
#include "content/airport/airport_materials.h"
#include "content/airport/airport_models.h"
#include "content/airport/airport_motion.h"
#include "content/airport/airport_sounds.h"
#include "content/contact_shadow.h"
#include "content/diorama_objects.h"
#include "engine/anim/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;

// Puffs that stay where they were emitted, so a moving emitter leaves a trail.
engine::ParticleSystem& Puffs(Scene& scene, GameObject& parent, const char* name, Vec3 position) {
    // Callers set lifetime, speed, size, colour and rate on the returned system. The cap of 120
    // leaves room for both uses here: the trail has about 50 puffs alive (50 a second for 1
    // second), the exhaust about 5.
    GameObject& o = Child(scene, parent, name, position);
    auto& p = o.AddBehaviour<engine::ParticleSystem>();
    o.AddBehaviour<engine::ParticleSystemRenderer>();
    p.simulationSpace = engine::ParticleSimulationSpace::world;
    p.shape.shapeType = engine::ParticleShapeType::sphere;
    p.shape.radius = 0.0005f;
    p.maxParticles = 120;
    return p;
}

// Height of the plane bodies, a hair above the ground's top.
constexpr float standY = airportGroundTop + 0.0004f;

GameObject& Planes(Scene& scene, GameObject& root, const AirportModels& models, const AirportMaterials& look) {
    GameObject& planeCell = Child(scene, root, "PlaneCell");
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Plane" + std::to_string(i + 1);
        // A flat position: the second component is the depth, so stand.y is passed as z below. The
        // controller gets the same stand as the models, which keeps the animation and the starting
        // position in agreement.
        const Vec2 stand{airportStandsX[i], airportStandZ};
        GameObject& plane = Child(scene, planeCell, name.c_str());
        plane.AddBehaviour<engine::Animator>(PlaneController(name.c_str(), stand));
        // Body and shadow are separate children of the animated plane, each named by a path
        // constant. Nesting or renaming them would change the path under which they are found.
        GameObject& body = Model(scene, plane, planeBodyPath, models.plane, {look.planeBody, look.livery[i]},
                                 {stand.x, standY, stand.y});
        // The trail runs only while the plane is on its take-off roll or in the air.
        engine::ParticleSystem& trail = Puffs(scene, body, "Trail", {0.0f, 0.0045f, -0.018f});
        trail.startLifetime = 1.0f;
        trail.startSpeed = 0.0f;
        trail.startSize = 0.0025f;
        trail.startColor = {1.0f, 1.0f, 1.0f, 0.6f};
        trail.emission.rateOverTime = 50.0f;
        // Starts switched off, so a parked plane leaves no puffs.
        trail.emission.enabled = false;
        // Lies a little above the ground, since two surfaces in one plane would flicker.
        GameObject& shadow = Model(scene, plane, planeShadowPath, models.shadow, {look.shadow},
                                   {stand.x, airportGroundTop + 0.0012f, stand.y});
        // The receiver sits on the same object as the animator and reaches the shadow through its
        // handle.
        plane.AddBehaviour<app::AirportAnimReceiver>().shadowMaker = shadow.handle();
    }
    return planeCell;
}

// A cargo lift: the truck with its exhaust (shown and hidden with the lift) and
// the deck that rises.
GameObject& CargoLift(Scene& scene, GameObject& parent, const char* name, Vec3 position, const AirportModels& models,
                      const AirportMaterials& look) {
    GameObject& lift = Child(scene, parent, name, position);
    lift.AddBehaviour<engine::Animator>(CargoLiftController());
    // Shadow and exhaust hang under the truck, so they move and hide with it.
    GameObject& truck = Model(scene, lift, "Truck", models.liftTruck, {look.liftBody});
    ContactShadow(scene, truck, BuildContactShadowLook(), {0.0f, 0.0003f, 0.0f}, 0.02f, 0.034f);
    engine::ParticleSystem& exhaust = Puffs(scene, truck, "Exhaust", {0.004f, 0.004f, -0.013f});
    exhaust.startLifetime = 0.8f;
    exhaust.startSpeed = 0.01f;
    exhaust.startSize = 0.002f;
    exhaust.startColor = {0.45f, 0.45f, 0.45f, 0.5f};
    exhaust.emission.rateOverTime = 6.0f;
    // A child of the lift and not of the truck, so the deck can rise while the truck stays put. It
    // starts at its low position.
    Model(scene, lift, liftDeckPath, models.liftDeck, {look.liftBody}, {0.0f, liftDeckLow, 0.0f});
    return lift;
}

GameObject& Lifts(Scene& scene, GameObject& root, const AirportModels& models, const AirportMaterials& look) {
    // The lifts' positions are relative to this group: LiftB, offset by 0.03, stands at x = 0.12
    // under the root.
    GameObject& lifts = Child(scene, root, "Lifts", {0.09f, airportGroundTop, 0.022f});
    lifts.AddBehaviour<engine::Animator>(LiftsController());
    GameObject& liftA = CargoLift(scene, lifts, "LiftA", Vec3(0.0f), models, look);
    GameObject& liftB = CargoLift(scene, lifts, "LiftB", {0.03f, 0.0f, 0.0f}, models, look);
    // Belongs to the group and not to one lift, so it can move independently of both. It starts
    // just above the lowered deck of LiftA, and its band follows as a child.
    GameObject& container = Model(scene, lifts, liftsContainerPath, models.container, {look.container},
                                  {0.0f, liftDeckLow + 0.0012f, 0.0f});
    Model(scene, container, "Band", models.containerBand, {look.containerBand});
    auto& values = lifts.AddBehaviour<app::AirportObjectValues>();
    values.liftAObject = liftA.handle();
    values.liftBObject = liftB.handle();
    values.containerObject = container.handle();
    // Only LiftA's value is set here; LiftB's keeps its default.
    values.liftA = 1.0f;
    return lifts;
}

// Edge lights beside the runways, the first one setting the range all of them blink between.
GameObject& Lights(Scene& scene, GameObject& root, const AirportModels& models, const AirportMaterials& look) {
    GameObject& lightCell = Child(scene, root, "LightCell");
    int n = 0;
    // Two rows of four give EdgeLight1 to EdgeLight8. The counter rises before it is tested, so
    // the light at x -0.1, z -0.088 is the first and gets the wider range; reordering the loops
    // would give that role to another light.
    for (float z : {-0.088f, -0.04f}) {
        for (float x : {-0.1f, -0.04f, 0.02f, 0.08f}) {
            const std::string name = "EdgeLight" + std::to_string(++n);
            GameObject& o = Model(scene, lightCell, name.c_str(), models.edgeLight, {look.edgeLight},
                                  {x, airportGroundTop, z});
            auto& light = o.AddBehaviour<engine::Light>();
            light.range = n == 1 ? 0.04f : 0.03f;
            light.intensity = 0.8f;
            light.color = {1.0f, 0.85f, 0.5f, 1.0f};
        }
    }
    return lightCell;
}

}  // namespace

void BuildAirportDiorama(Scene& scene, GameObject& root) {
    const AirportModels models = BuildAirportModels();
    const AirportMaterials look = BuildAirportMaterials();

    GameObject& ground = Model(scene, root, "Ground", models.ground, {look.grass, look.tarmac, look.marking});
    GameObject& terminal = Model(scene, root, "Terminal", models.terminal, {look.wall, look.glass, look.roof},
                                 {airportTerminalX, airportGroundTop, 0.07f});
    GameObject& tower = Model(scene, root, "Tower", models.tower, {look.wall, look.glass, look.roof},
                              {-0.122f, airportGroundTop, 0.07f});
    const ContactShadowLook shadows = BuildContactShadowLook();
    // Parented to the building, so the shadow moves and scales with it. The small sideways offset
    // puts it slightly to one side.
    ContactShadow(scene, terminal, shadows, {0.004f, 0.0003f, -0.004f}, 0.2f, 0.07f);
    ContactShadow(scene, tower, shadows, {0.003f, 0.0003f, -0.003f}, 0.036f, 0.036f);
    const Vec3 padPosition{0.105f, airportGroundTop + 0.0012f, -0.06f};
    // Both pads share one mesh and one position and differ only in material. Just one may be
    // active at a time; the airport starts with the running one shown.
    GameObject& padRunning = Model(scene, root, "SignalPadEnabled", models.signalPad, {look.padRunning}, padPosition);
    GameObject& padStopped = Model(scene, root, "SignalPadDisabled", models.signalPad, {look.padStopped}, padPosition);
    padStopped.SetActive(false);
    GameObject& lightCell = Lights(scene, root, models, look);
    GameObject& lifts = Lifts(scene, root, models, look);
    GameObject& planeCell = Planes(scene, root, models, look);

    auto& airport = *root.GetBehaviour<app::AirportScene>();
    airport.lightCell = lightCell.handle();
    airport.planeCell = planeCell.handle();
    airport.signalPadEnabled = padRunning.handle();
    airport.signalPadDisabled = padStopped.handle();
    // This is the handle of the group's animator, not of the object as with the cells and pads.
    airport.sunnyLifts = lifts.GetBehaviour<engine::Animator>()->handle();
    airport.leaveClip = PlaneLeaveSound();
    airport.arriveClip = PlaneArriveSound();
    airport.planeRandomValue = {4.0f, 9.0f};

    auto& creation = *root.GetBehaviour<app::CreationObjects>();
    // The two lists are filled in step, so an object and its size share an index if both were
    // equally long before. Sizes are read here as the built scale. Planes, lifts and lights are
    // covered through their groups; a new top-level part has to be added to this list.
    for (GameObject* part : {&ground, &terminal, &tower, &padRunning, &padStopped, &lightCell, &lifts, &planeCell}) {
        creation.transformObjects.push_back(part->handle());
        creation.originSize.push_back(part->transform().localScale());
    }
}

}  // namespace content
