#include "content/park/park_diorama.h"

#include <string>
#include <vector>

#include "app/core/creation_objects.h"
#include "app/scenes/park/park_object_values.h"
#include "app/scenes/park/park_scene.h"
#include "app/scenes/park/people_random.h"
#include "app/scenes/park/player_anim_receiver.h"
#include "content/diorama_objects.h"
#include "content/park/park_motion.h"
#include "content/park/park_person.h"
#include "content/park/park_scenery.h"
#include "content/park/park_sounds.h"
#include "engine/anim/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Scene;
using engine::Vec3;

// The stage's units to the page's metres: the 15-unit path spans 0.27 m of the page.
constexpr float stageScale = 0.018f;
constexpr float pageTop = 0.004f;
// People a little larger than life on the stage, so they read at a phone's distance; seated,
// their feet then just reach the ground in front of the bench.
constexpr float personScale = 1.2f;

Ref<engine::MeshRenderer> RendererOf(GameObject& o) { return o.GetBehaviour<engine::MeshRenderer>()->handle(); }

// The scenery's lanes: trees and walls line the lawn's edges, the benches face the path.
constexpr SceneryTrack tracks[] = {
    {"TreeL1", -3.8f, 0.08f},   {"TreeL2", -3.8f, 0.42f},   {"TreeL3", -3.8f, 0.75f},
    {"TreeR1", 3.8f, 0.25f},    {"TreeR2", 3.8f, 0.6f},     {"ChairL1", -2.55f, 0.0f},
    {"ChairR1", 2.55f, 0.1f},   {"BrickF_1", -4.7f, 0.0f},  {"BrickF_2", -4.7f, 1.0f / 3.0f},
    {"BrickF_3", -4.7f, 2.0f / 3.0f}, {"BrickB_1", 4.7f, 1.0f / 6.0f}, {"BrickB_2", 4.7f, 0.5f},
    {"BrickB_3", 4.7f, 5.0f / 6.0f},
};

// Looks of the people: skin, shirt, trousers, shoes, hair.
constexpr Color skinTones[] = {{0.98f, 0.82f, 0.68f, 1.0f}, {0.8f, 0.58f, 0.42f, 1.0f}, {0.55f, 0.37f, 0.25f, 1.0f},
                               {0.92f, 0.72f, 0.55f, 1.0f}, {0.38f, 0.25f, 0.17f, 1.0f}};

app::Colors Variation(Color skin, Color shirt, Color trousers, Color hair) {
    app::Colors c;
    c.colors = {skin, shirt, trousers, {0.0f, 0.0f, 0.0f, 0.0f}, hair, {0.0f, 0.0f, 0.0f, 0.0f},
                {0.0f, 0.0f, 0.0f, 0.0f}};
    return c;
}

// A person template with its two material sets and the colour variations over the second.
GameObject& PersonTemplate(Scene& scene, const char* name, const PersonModel& model, const Color (&first)[5],
                           const Color (&second)[5], std::vector<app::Colors> variations) {
    GameObject& person = BuildPerson(scene, nullptr, name, model, PersonMaterials(name, first));
    person.transform().SetLocalScale(Vec3{personScale});
    person.AddBehaviour<engine::Animator>(PersonController());
    auto& look = person.AddBehaviour<app::PeopleRandom>();
    look.matCase1 = PersonMaterials((std::string(name) + "A").c_str(), first);
    look.matCase2 = PersonMaterials((std::string(name) + "B").c_str(), second);
    look.colorVariations = std::move(variations);
    return person;
}

// Ground particles: emitted from the strip's start edge (z = -7.5 in the system) and carried
// along +z at the jog's speed by the park; the cell turns them to run with the scenery.
engine::ParticleSystemRenderer& GroundParticles(Scene& scene, GameObject& cell, const char* name, float x, float width,
                                                Color colour, float size, int count) {
    GameObject& o = Child(scene, cell, name, {x, 0.09f, 0.0f});
    auto& p = o.AddBehaviour<engine::ParticleSystem>();
    p.startLifetime = 9.5f;
    p.startSpeed = 1.8f;
    p.startSize = size * stageScale;  // sizes are drawn in world units
    p.startColor = colour;
    p.maxParticles = count;
    p.emission.rateOverTime = static_cast<float>(count) / 7.0f;
    p.duration = 10.0f;
    p.shape.shapeType = engine::ParticleShapeType::singleSidedEdge;
    p.shape.radius = 0.5f;
    p.shape.rotation = {90.0f, 0.0f, 0.0f};  // the edge emits along its y: turned onto +z
    p.shape.scale = {width, 0.0f, 15.0f};
    p.shape.position = {0.0f, 0.0f, -stageHalfLength};
    return o.AddBehaviour<engine::ParticleSystemRenderer>();
}

}  // namespace

void BuildParkDiorama(Scene& scene, GameObject& root) {
    const ParkScenery look = BuildParkScenery();
    const PersonModel personModel = BuildPersonModel();

    GameObject& stage = Child(scene, root, "Stage", {0.0f, pageTop, 0.0f});
    stage.transform().SetLocalScale(Vec3{stageScale});
    Model(scene, stage, "Earth", look.base, {look.baseMaterial}, {0.0f, -0.26f, 0.0f});
    GameObject& ground = Model(scene, stage, "Ground", look.ground, {look.groundMaterial});

    auto& values = stage.AddBehaviour<app::ParkObjectValues>();
    std::vector<GameObject*> scenery;
    for (const SceneryTrack& t : tracks) {
        const std::string name = t.name;
        GameObject* o = nullptr;
        if (name.starts_with("Tree")) {
            o = &Model(scene, stage, t.name, look.tree, {look.trunk, look.crowns[scenery.size() % look.crowns.size()]});
        } else if (name.starts_with("Chair")) {
            o = &Model(scene, stage, t.name, look.bench, {look.wood});
            if (t.x > 0.0f) o->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        } else {
            o = &Model(scene, stage, t.name, look.wall, {look.brick});
        }
        o->transform().SetLocalPosition({t.x, 0.0f, 0.0f});
        scenery.push_back(o);
    }
    auto find = [&](const char* name) -> GameObject& { return *stage.Find(name); };
    values.ChairL1_M = RendererOf(find("ChairL1"));
    values.ChairR1_M = RendererOf(find("ChairR1"));
    values.TreeL1_M = RendererOf(find("TreeL1"));
    values.TreeL2_M = RendererOf(find("TreeL2"));
    values.TreeL3_M = RendererOf(find("TreeL3"));
    values.TreeR1_M = RendererOf(find("TreeR1"));
    values.TreeR2_M = RendererOf(find("TreeR2"));
    values.BrickF_1_M = RendererOf(find("BrickF_1"));
    values.BrickF_2_M = RendererOf(find("BrickF_2"));
    values.BrickF_3_M = RendererOf(find("BrickF_3"));
    values.BrickB_1_M = RendererOf(find("BrickB_1"));
    values.BrickB_2_M = RendererOf(find("BrickB_2"));
    values.BrickB_3_M = RendererOf(find("BrickB_3"));
    values.BackOffset_M = RendererOf(ground);
    values.BackOffset = 1.0f;
    auto& background = stage.AddBehaviour<engine::Animator>(BackgroundController(tracks, std::size(tracks)));

    // Seats face the path (their +z), their x along the bench; the seated person's root
    // lands on the seat's surface.
    std::vector<Ref<GameObject>> seats;
    for (const char* bench : {"ChairL1", "ChairR1"}) {
        const std::string seatName = std::string("Seat") + (bench[5] == 'L' ? "L1" : "R1");
        GameObject& seat = Child(scene, find(bench), seatName.c_str(), {0.4f, 0.6f, 0.0f});
        seat.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        seats.push_back(seat.handle());
    }

    // The player jogs on the path facing +z, the scenery coming towards it.
    GameObject& player = BuildPerson(scene, &stage, "Player", personModel, PlayerMaterials());
    player.transform().SetLocalScale(Vec3{personScale});
    auto& playerAnim = player.AddBehaviour<engine::Animator>(PlayerController());
    player.AddBehaviour<app::PlayerAnimReceiver>();
    GameObject& mask = Model(scene, *player.Find("Hips/Spine/Head"), "Mask", look.mask, {look.maskMaterial});
    mask.SetActive(false);

    // Start points at the far end of the path, turned so their +z runs towards the near end.
    GameObject& walkers = Child(scene, stage, "PeoplePositions");
    std::vector<Ref<GameObject>> walkerStarts;
    for (float x : {-1.9f, 1.9f, -2.1f}) {
        GameObject& s = Child(scene, walkers, "PeopleStart", {x, 0.0f, stageHalfLength});
        s.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        walkerStarts.push_back(s.handle());
    }
    GameObject& runners = Child(scene, stage, "RandomRunningLocs");
    std::vector<Ref<GameObject>> runnerStarts;
    for (float x : {-0.9f, 0.9f}) {
        GameObject& s = Child(scene, runners, "RunStart", {x, 0.0f, stageHalfLength});
        s.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        runnerStarts.push_back(s.handle());
    }

    // Ground bits across the lawn and flowers along both sides of the path.
    GameObject& particleCell = Child(scene, stage, "ParticleCell");
    particleCell.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    GroundParticles(scene, particleCell, "GroundBits", 0.0f, 8.0f, {0.5f, 0.4f, 0.22f, 0.7f}, 0.1f, 40);
    auto& flowersA = GroundParticles(scene, particleCell, "FlowersL", 2.2f, 0.8f, {1.0f, 0.55f, 0.72f, 1.0f}, 0.17f, 36);
    auto& flowersB = GroundParticles(scene, particleCell, "FlowersR", -2.2f, 0.8f, {1.0f, 0.86f, 0.3f, 1.0f}, 0.17f, 36);

    // Two people templates: the first for walkers, pairs, joggers and the seated person.
    const Color casual[5] = {skinTones[0], {0.3f, 0.55f, 0.85f, 1.0f}, {0.25f, 0.28f, 0.35f, 1.0f},
                             {0.2f, 0.2f, 0.22f, 1.0f}, {0.35f, 0.22f, 0.12f, 1.0f}};
    const Color sporty[5] = {skinTones[1], {0.95f, 0.55f, 0.2f, 1.0f}, {0.15f, 0.15f, 0.18f, 1.0f},
                             {0.95f, 0.95f, 0.95f, 1.0f}, {0.1f, 0.08f, 0.06f, 1.0f}};
    const Color smart[5] = {skinTones[3], {0.85f, 0.25f, 0.3f, 1.0f}, {0.75f, 0.68f, 0.55f, 1.0f},
                            {0.35f, 0.2f, 0.1f, 1.0f}, {0.85f, 0.7f, 0.35f, 1.0f}};
    const Color elder[5] = {skinTones[2], {0.55f, 0.45f, 0.7f, 1.0f}, {0.3f, 0.32f, 0.3f, 1.0f},
                            {0.15f, 0.12f, 0.1f, 1.0f}, {0.8f, 0.8f, 0.8f, 1.0f}};
    GameObject& peopleA = PersonTemplate(scene, "PersonA", personModel, casual, sporty,
                                         {Variation(skinTones[4], {0.98f, 0.85f, 0.25f, 1.0f}, {0.2f, 0.3f, 0.55f, 1.0f},
                                                    {0.08f, 0.06f, 0.05f, 1.0f}),
                                          Variation(skinTones[0], {0.36f, 0.73f, 0.39f, 1.0f}, {0.4f, 0.3f, 0.25f, 1.0f},
                                                    {0.6f, 0.35f, 0.15f, 1.0f})});
    GameObject& peopleB = PersonTemplate(scene, "PersonB", personModel, smart, elder,
                                         {Variation(skinTones[1], {0.2f, 0.6f, 0.6f, 1.0f}, {0.2f, 0.2f, 0.25f, 1.0f},
                                                    {0.2f, 0.12f, 0.08f, 1.0f})});

    auto& park = *root.GetBehaviour<app::ParkScene>();
    park.playerMask = mask.handle();
    park.coughSounds = CoughSounds();
    park.chairPos = seats;
    park.randomPeoples = {peopleA.handle(), peopleB.handle()};
    park.pplPositions = walkerStarts;
    park.pplRunPosition = runnerStarts;
    // x = 2 walkers of the second template, y = 1 pair, z = 2 joggers, w = 3 walkers of the first.
    park.genRandom = {2.0f, 1.0f, 2.0f, 3.0f};
    park.runRandom = 10.0f;
    park.playerAnim = playerAnim.handle();
    park.backAnim = background.handle();
    park.particleCell = particleCell.handle();
    park.flowerParticles = {flowersA.handle(), flowersB.handle()};

    // Grown in from the ground up: the lawn, the scenery, then the people.
    auto& creation = *root.GetBehaviour<app::CreationObjects>();
    std::vector<GameObject*> parts{&find("Earth"), &ground};
    parts.insert(parts.end(), scenery.begin(), scenery.end());
    parts.insert(parts.end(), {&particleCell, &player, &walkers, &runners});
    for (GameObject* part : parts) {
        creation.transformObjects.push_back(part->handle());
        creation.originSize.push_back(part->transform().localScale());
    }
}

}  // namespace content
