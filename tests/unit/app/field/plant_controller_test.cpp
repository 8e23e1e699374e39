#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/scenes/field/vegi_positions.h"
#include "app/scenes/field/vegi_textures.h"
#include "engine/render/mesh_renderer.h"
#include "tests/unit/app/field/field_fixture.h"

namespace app::testing {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Scene;
using engine::Vec3;

// How often plants choose the rare vegetable, by their rarity weights: the third
// weight takes no part, and with both others at 0 the choice is always rare.
TEST(PlantChoice, RareVegetablesComeInTheShareOfTheirWeight) {
    struct ChoiceCase {
        Vec3 growChance;
        float rareShare;
    };
    const ChoiceCase cases[] = {
        {{3, 1, 0}, 0.25f}, {{3, 1, 7}, 0.25f}, {{0, 0, 5}, 1.0f}, {{1, 0, 0}, 0.0f}, {{2.5f, 1.5f, 0}, 0.5f},  // both round to 2, halves to even
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.growChance.x) + ", " + std::to_string(c.growChance.y));
        Scene scene(7);
        scene.log().SetEcho(false);
        GameObject& normalA = scene.CreateTemplate("NormalA");
        GameObject& normalB = scene.CreateTemplate("NormalB");
        GameObject& rare = scene.CreateTemplate("Rare");
        GameObject& plant = scene.CreateTemplate("Plant");
        GameObject& spot = scene.CreateObject("Spot", &plant);
        auto& p = plant.AddBehaviour<PlantController>();
        p.objects = {{normalA.handle(), fruVagRarity::normal},
                     {rare.handle(), fruVagRarity::rare},
                     {normalB.handle(), fruVagRarity::normal}};
        p.vegiPositions = {spot.handle()};
        p.growChance = c.growChance;
        const int n = 600;
        int rares = 0;
        int normalsA = 0;
        for (int i = 0; i < n; ++i) {
            auto* copy = scene.Instantiate(plant).GetBehaviour<PlantController>();
            rares += copy->selectedGrows == rare.handle() ? 1 : 0;
            normalsA += copy->selectedGrows == normalA.handle() ? 1 : 0;
        }
        // Within about four standard deviations of the expected share.
        EXPECT_NEAR(static_cast<float>(rares) / n, c.rareShare, 0.08f);
        // Both normal vegetables equally likely.
        EXPECT_NEAR(static_cast<float>(normalsA) / n, (1.0f - c.rareShare) / 2.0f, 0.08f);
    }
}

// Rotten textures go to the material slots they have an entry for; other slots keep
// their own, extra textures are ignored, and the shared materials stay fresh.
TEST(VegetableRot, SwapsTheSlotsItHasTexturesFor) {
    struct SlotCase {
        int materials;
        int textures;
    };
    for (const SlotCase c : {SlotCase{2, 1}, SlotCase{1, 3}, SlotCase{2, 2}}) {
        SCOPED_TRACE(std::to_string(c.materials) + " materials, " + std::to_string(c.textures) + " textures");
        Scene scene;
        GameObject& vegetable = scene.CreateObject("Vegetable");
        std::vector<std::shared_ptr<engine::Material>> shared;
        auto fresh = std::make_shared<engine::Texture>(2, 2, engine::TextureFormat::rgba32, "Fresh");
        for (int i = 0; i < c.materials; ++i) {
            shared.push_back(std::make_shared<engine::Material>("M" + std::to_string(i)));
            shared.back()->SetMainTexture(fresh);
        }
        auto& renderer = vegetable.AddBehaviour<engine::MeshRenderer>();
        renderer.SetSharedMaterials(shared);
        auto& textures = vegetable.AddBehaviour<VegiTextures>();
        for (int i = 0; i < c.textures; ++i) {
            textures.rottenTexture.push_back(
                std::make_shared<engine::Texture>(2, 2, engine::TextureFormat::rgba32, "Rotten" + std::to_string(i)));
        }
        textures.SwapToRotten();
        EXPECT_TRUE(textures.isRotten);
        for (int i = 0; i < c.materials; ++i) {
            const auto& own = renderer.materials()[static_cast<std::size_t>(i)];
            EXPECT_EQ(own->mainTexture(), i < c.textures ? textures.rottenTexture[static_cast<std::size_t>(i)] : fresh);
            EXPECT_EQ(shared[static_cast<std::size_t>(i)]->mainTexture(), fresh);
        }
    }
}

class PlantVegetables : public FieldFixture, public ::testing::Test {
protected:
    // Grown at the clear end, then full size.
    void GrowAll() {
        OpenField();
        Slide(1.0f);
        Frames(1);
        Seconds(1.0f);
    }
    std::size_t OnField() {
        std::size_t n = 0;
        for (VegiTextures* v : field->object().GetBehavioursInChildren<VegiTextures>()) {
            if (v->object().parent() == &field->object() && v->transform().localPosition().y >= 0.0f) ++n;
        }
        return n;
    }
    std::size_t Listed() {
        std::size_t n = 0;
        for (const auto& plant : field->controllers) n += plant->vegis.size();
        return n;
    }
};

TEST_F(PlantVegetables, GrowFromNothingHoldStillWhilePausedAndHangAtTheirHolders) {
    OpenField();
    Slide(1.0f);
    Frames(1);
    PlantController& plant = Plant(0);
    ASSERT_TRUE(plant.fullyGrown);
    ASSERT_EQ(plant.vegis.size(), 3u);
    GameObject& holder = *plant.vegis[0]->parent();
    ASSERT_NE(holder.GetBehaviour<VegiPositions>(), nullptr);
    const float early = holder.transform().localScale().x;
    EXPECT_LT(early, 0.1f);
    controller->isPaused = true;
    Seconds(0.5f);
    EXPECT_EQ(holder.transform().localScale().x, early);
    controller->isPaused = false;
    Seconds(0.8f);
    const float full = holder.transform().localScale().x;
    EXPECT_GE(full, 0.65f);
    EXPECT_LE(full, 1.1f);
    Seconds(0.2f);
    EXPECT_EQ(holder.transform().localScale().x, full);
    const auto* positions = holder.GetBehaviour<VegiPositions>();
    EXPECT_EQ(plant.vegis[0]->transform().localPosition(), positions->childPosition);
}

// Two fade routines on one vegetable (it fell, then its plant dropped again) are the
// normal case: the first destroys it, the other ends without a fault.
TEST_F(PlantVegetables, FadesOfAVegetableThatIsAlreadyGoneEndAtOnce) {
    GrowAll();
    Slide(0.25f);  // past every plant's dying start, outside the red zone
    Frames(1);
    ASSERT_FALSE(Plant(0).fullyGrown);
    ASSERT_EQ(Listed(), 30u);
    for (const auto& plant : field->controllers) plant->Drops();  // a second fade on each
    const Ref<GameObject> first = Plant(1).vegis[0];
    Seconds(1.0f);
    // No countdown outside the red zone: every vegetable still on the field is listed
    // (those that rolled off its edge fade whatever the slider shows).
    EXPECT_EQ(Listed(), OnField());
    EXPECT_GT(Listed(), 15u);
    Slide(0.1f);
    Seconds(3.0f + 0.75f + 0.2f);  // the longest countdown, the fade and a little
    EXPECT_EQ(Listed(), 0u);
    EXPECT_FALSE(first);
    EXPECT_TRUE(Faults().empty()) << (Faults().empty() ? "" : Faults().front());
}

}  // namespace
}  // namespace app::testing
