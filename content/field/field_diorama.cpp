#include "content/field/field_diorama.h"

#include <string>
#include <vector>

#include "app/core/creation_objects.h"
#include "app/scenes/field/field_scene.h"
#include "app/scenes/field/plant_controller.h"
#include "app/scenes/field/vegi_positions.h"
#include "app/scenes/field/vegi_textures.h"
#include "content/field/field_looks.h"
#include "content/field/field_models.h"
#include "content/field/field_motion.h"
#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec3;

constexpr int plantCount = 10;
constexpr int carrotCount = 8;

GameObject& Model(Scene& scene, GameObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                  std::vector<std::shared_ptr<engine::Material>> materials) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.AddBehaviour<engine::MeshFilter>().sharedMesh = std::move(mesh);
    o.AddBehaviour<engine::MeshRenderer>().SetSharedMaterials(std::move(materials));
    return o;
}

// A vegetable template: the holder that keeps it hanging under its spot, and the
// vegetable itself, a capsule that falls and rolls once dropped.
GameObject& Vegetable(Scene& scene, const char* name, VegetableShape shape, const VegetableLook& look) {
    GameObject& holder = scene.CreateTemplate(std::string(name) + "Holder");
    auto& positions = holder.AddBehaviour<app::VegiPositions>();
    positions.childPosition = {0.0f, -shape.length / 2.0f, 0.0f};
    // Hanging a little askew, as fruit does from its stalk; it lands tip first and falls over.
    positions.childRotation = {18.0f, 0.0f, 12.0f};
    GameObject& vegetable = Model(scene, holder, name, VegetableMesh(name, shape), look.materials);
    vegetable.AddBehaviour<app::VegiTextures>().rottenTexture = look.rottenTextures;
    auto& body = vegetable.AddBehaviour<engine::Rigidbody>();
    body.SetMass(0.02f);
    // The app's gravity, 981 units/s^2, is a hundred times Earth's in this diorama's
    // metres: the vegetables fall under a hundredth of it, as they would on a real
    // field, instead of hitting the ground within a frame.
    body.SetGravityScale(0.01f);
    // Rolls a little after landing, then rests.
    body.SetAngularDrag(20.0f);
    auto& capsule = vegetable.AddBehaviour<engine::CapsuleCollider>();
    capsule.radius = shape.diameter / 2.0f;
    capsule.height = shape.length;
    capsule.direction = engine::CapsuleDirection::yAxis;
    return holder;
}

struct VegetableTemplates {
    GameObject* eggplant;
    GameObject* redPepper;
    GameObject* goldenPepper;
};

GameObject& Plant(Scene& scene, GameObject& container, int index, const FieldModels& models, const FieldLooks& look,
                  const VegetableTemplates& vegetables) {
    const std::string name = "Plant" + std::to_string(index + 1);
    GameObject& plant = scene.CreateObject(name, &container);
    // The plants' and carrots' spheres only keep the set-up's spots apart: triggers,
    // so fallen vegetables roll past them.
    auto& sphere = plant.AddBehaviour<engine::SphereCollider>();
    sphere.radius = 0.1f;
    sphere.SetIsTrigger(true);
    plant.AddBehaviour<engine::Animator>(PlantController(look.leaves->color(), look.stem->color()));
    GameObject& leaves = Model(scene, plant, plantLeavesPath, models.plantLeaves, {look.leaves});
    Model(scene, leaves, "Stem", models.plantStem, {look.stem});
    auto& controller = plant.AddBehaviour<app::PlantController>();
    // The twigs' tips, where the vegetables hang.
    for (int i = 0; i < 3; ++i) {
        const float yaw = glm::radians(120.0f * static_cast<float>(i) + 20.0f);
        GameObject& spot = scene.CreateObject("Spot" + std::to_string(i + 1), &plant);
        spot.transform().SetLocalPosition({0.085f * std::sin(yaw), plantBase + 0.15f, 0.085f * std::cos(yaw)});
        controller.vegiPositions.push_back(spot.handle());
    }
    controller.objects = {{vegetables.eggplant->handle(), app::fruVagRarity::normal},
                          {vegetables.redPepper->handle(), app::fruVagRarity::normal},
                          {vegetables.goldenPepper->handle(), app::fruVagRarity::rare}};
    // One plant in four bears the golden pepper.
    controller.growChance = {3.0f, 1.0f, 0.0f};
    // The field's red zone lasts the last fifth of the slider's 20 s drift; fallen
    // vegetables are gone within it.
    controller.dropRate = {0.5f, 3.0f};
    return plant;
}

GameObject& Carrot(Scene& scene, GameObject& container, int index, const FieldModels& models,
                   const FieldLooks& look) {
    GameObject& carrot = scene.CreateObject("Carrot" + std::to_string(index + 1), &container);
    auto& sphere = carrot.AddBehaviour<engine::SphereCollider>();
    sphere.radius = 0.075f;
    sphere.SetIsTrigger(true);
    carrot.AddBehaviour<engine::Animator>(CarrotController());
    GameObject& top = scene.CreateObject(carrotTopPath, &carrot);
    Model(scene, top, "Leaves", models.carrotLeaves, {look.carrotLeaves});
    Model(scene, top, "Shoulder", models.carrotShoulder, {look.carrotShoulder});
    return carrot;
}

}  // namespace

void BuildFieldDiorama(Scene& scene, GameObject& root) {
    const int fieldCheck = scene.layers().Add("FieldCheck");
    const FieldModels models = BuildFieldModels();
    const FieldLooks look = BuildFieldLooks();
    root.transform().SetLocalScale(Vec3(fieldUnit));

    // The bed lies in the ground's own x-y plane, its z axis up along the diorama.
    GameObject& ground = Model(scene, root, "BaseGround", models.ground, {look.soil, look.grass, look.furrow});
    ground.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    ground.SetLayer(fieldCheck);
    auto& groundCollider = ground.AddBehaviour<engine::BoxCollider>();
    // Far deeper than the soil slab looks: a vegetable that lands at speed moves less
    // than this in one physics step, so the ground always pushes it back up.
    const float depth = 0.3f;
    groundCollider.size = {2.0f * fieldHalfWidth, 2.0f * fieldHalfDepth, depth};
    groundCollider.center = {0.0f, 0.0f, -depth / 2.0f};

    const VegetableTemplates vegetables{
        &Vegetable(scene, "Eggplant", {0.12f, 0.05f}, look.eggplant),
        &Vegetable(scene, "RedPepper", {0.08f, 0.055f}, look.redPepper),
        &Vegetable(scene, "GoldenPepper", {0.085f, 0.055f}, look.goldenPepper),
    };

    GameObject& plants = scene.CreateObject("PlantContainer", &root);
    std::vector<GameObject*> parts{&ground};
    for (int i = 0; i < plantCount; ++i) parts.push_back(&Plant(scene, plants, i, models, look, vegetables));
    GameObject& carrots = scene.CreateObject("CarrotContainer", &root);
    for (int i = 0; i < carrotCount; ++i) parts.push_back(&Carrot(scene, carrots, i, models, look));

    auto& field = *root.GetBehaviour<app::FieldScene>();
    field.plantContainer = plants.handle();
    field.carrotContainer = carrots.handle();
    field.baseGround = ground.handle();

    auto& creation = *root.GetBehaviour<app::CreationObjects>();
    for (GameObject* part : parts) {
        creation.transformObjects.push_back(part->handle());
        creation.originSize.push_back(part->transform().localScale());
    }
}

}  // namespace content
