#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_filter.h"
#include "tests/unit/app/field/field_fixture.h"

namespace app::testing {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;
using engine::Vec4;

class FieldSetUp : public FieldFixture, public ::testing::Test {
protected:
    // Placement in the field's own units (its root scales it to the page).
    Vec3 Placed(const GameObject& o) { return field->transform().InverseTransformPoint(o.transform().position()); }
    static float Apart(Vec3 a, Vec3 b) { return glm::length(Vec3(a.x - b.x, 0.0f, a.z - b.z)); }
};

TEST_F(FieldSetUp, ScattersPlantsAndCarrotsApartOnTheGroundAndSetsEachDownBelowIt) {
    OpenField();
    ASSERT_EQ(field->controllers.size(), 10u);
    ASSERT_EQ(field->cControllers.size(), 8u);
    const int fieldCheck = scene.layers().NameToLayer("FieldCheck");
    EXPECT_EQ(field->baseGround->layer(), 0);

    std::vector<Vec3> plants;
    for (const auto& plant : field->controllers) {
        GameObject& o = plant->object();
        EXPECT_EQ(o.layer(), fieldCheck);
        EXPECT_TRUE(o.activeSelf());
        EXPECT_FLOAT_EQ(o.GetBehaviour<engine::SphereCollider>()->radius, 0.1f);
        plants.push_back(Placed(o));
    }
    std::vector<Vec3> carrots;
    for (const auto& carrot : field->cControllers) {
        GameObject& o = carrot->object();
        EXPECT_EQ(o.layer(), fieldCheck);
        EXPECT_FLOAT_EQ(o.GetBehaviour<engine::SphereCollider>()->radius, 0.075f);
        EXPECT_TRUE(carrot->GetBool("PlantStat"));
        EXPECT_EQ(carrot->CurrentStateName(), "CarrotOne");
        carrots.push_back(Placed(o));
    }
    // The ground's surface is the field's y = 0; every part ends 0.1 below where its
    // downward ray met it, inside the ground's bounds (the carrots' shrunk by 0.8).
    for (const Vec3& p : plants) {
        EXPECT_NEAR(p.y, -0.1f, 1e-4f);
        EXPECT_LE(std::abs(p.x), 0.85f + 1e-4f);
        EXPECT_LE(std::abs(p.z), 0.6f + 1e-4f);
    }
    for (const Vec3& c : carrots) {
        EXPECT_NEAR(c.y, -0.1f, 1e-4f);
        EXPECT_LE(std::abs(c.x), 0.8f * 0.85f + 1e-4f);
        EXPECT_LE(std::abs(c.z), 0.8f * 0.6f + 1e-4f);
    }
    // Clearance: the probe's 0.1 plus the radius the other part had while it was placed.
    const float slack = 1e-4f;
    for (std::size_t i = 0; i < plants.size(); ++i) {
        for (std::size_t j = i + 1; j < plants.size(); ++j) EXPECT_GE(Apart(plants[i], plants[j]), 0.2f - slack);
        for (const Vec3& c : carrots) EXPECT_GE(Apart(plants[i], c), 0.2f - slack);
    }
    for (std::size_t i = 0; i < carrots.size(); ++i) {
        for (std::size_t j = i + 1; j < carrots.size(); ++j) EXPECT_GE(Apart(carrots[i], carrots[j]), 0.175f - slack);
    }
    for (const std::string& line : scene.log().lines()) EXPECT_EQ(line.find("no free spot"), std::string::npos) << line;
}

TEST_F(FieldSetUp, PhasesAreTheStaggeredStepsInAShuffledOrder) {
    OpenField();
    std::vector<Vec4> phases = field->lengthVariations;
    ASSERT_EQ(phases.size(), 10u);
    std::sort(phases.begin(), phases.end(), [](Vec4 a, Vec4 b) { return a.x < b.x; });
    for (std::size_t j = 0; j < phases.size(); ++j) {
        SCOPED_TRACE(j);
        const float step = 0.15f / 10.0f * static_cast<float>(j);
        EXPECT_NEAR(phases[j].x, 0.1f + step, 1e-5f);
        EXPECT_NEAR(phases[j].y, 0.3f + step, 1e-5f);
        EXPECT_NEAR(phases[j].z, 0.55f + step, 1e-5f);
        EXPECT_NEAR(phases[j].w, 0.75f + step, 1e-5f);
    }
    // Shuffled: the template's first plant does not simply take the first turn in every
    // field. Over a few fields opened one after another the order differs.
    std::vector<std::vector<Vec4>> orders{field->lengthVariations};
    for (int i = 0; i < 3; ++i) {
        controller->page = pageStatus::none;
        Frames(1);
        OpenField();
        orders.push_back(field->lengthVariations);
    }
    EXPECT_FALSE(std::all_of(orders.begin(), orders.end(), [&](const auto& o) { return o == orders.front(); }));
}

// A template far too crowded for its ground: the set-up still ends, places every part
// at the least crowded spot it saw, and says so; plants with nothing to bear say so too
// and never grow anything.
TEST_F(FieldSetUp, ACrowdedFieldOpensAndPlantsWithoutVegetablesBearNothing) {
    GameObject& root = scene.CreateTemplate("Crowded");
    auto& crowded = root.AddBehaviour<FieldScene>();
    GameObject& ground = scene.CreateObject("Ground", &root);
    ground.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    ground.SetLayer(scene.layers().NameToLayer("FieldCheck"));
    auto mesh = std::make_shared<engine::Mesh>("Tiny");
    mesh->SetVertices({{-0.1f, -0.1f, 0.0f}, {0.1f, 0.1f, 0.0f}});
    ground.AddBehaviour<engine::MeshFilter>().sharedMesh = mesh;
    auto& box = ground.AddBehaviour<engine::BoxCollider>();
    box.size = {0.2f, 0.2f, 0.3f};
    box.center = {0.0f, 0.0f, -0.15f};
    const Ref<GameObject> vegetable = scene.CreateTemplate("Vegetable").handle();
    GameObject& plants = scene.CreateObject("Plants", &root);
    for (int i = 0; i < 12; ++i) {
        GameObject& plant = scene.CreateObject("Bare" + std::to_string(i), &plants);
        plant.AddBehaviour<engine::SphereCollider>().radius = 0.1f;
        auto& p = plant.AddBehaviour<PlantController>();
        if (i == 0) p.objects = {{vegetable, fruVagRarity::rare}};  // only the wrong rarity
        if (i == 1) p.objects = {{vegetable, fruVagRarity::normal}};  // but no spot
    }
    crowded.plantContainer = plants.handle();
    crowded.carrotContainer = scene.CreateObject("Carrots", &root).handle();
    crowded.baseGround = ground.handle();

    GameObject& copy = scene.Instantiate(root);
    int noSpot = 0;
    int bearsNothing = 0;
    for (const std::string& line : scene.log().lines()) {
        noSpot += line.find("no free spot") != std::string::npos ? 1 : 0;
        bearsNothing += line.find("bears nothing") != std::string::npos ? 1 : 0;
    }
    EXPECT_GE(noSpot, 8);
    EXPECT_EQ(bearsNothing, 12);
    for (const auto& plant : copy.GetBehaviour<FieldScene>()->controllers) {
        plant->Grows();
        plant->MakeSingle();
        EXPECT_FALSE(plant->fullyGrown);
        EXPECT_TRUE(plant->vegis.empty());
        EXPECT_LE(std::abs(plant->transform().localPosition().x), 0.1f + 1e-4f);
    }
    Frames(2);
    EXPECT_TRUE(Faults().empty());
}

}  // namespace
}  // namespace app::testing
