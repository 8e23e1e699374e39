#pragma once
// The field diorama (page 3). When created it scatters its plants and carrots over
// the ground without overlap and sets them down on its surface; every frame it
// drives each plant's phase from the status slider's position (grow, keep, drop and
// wither, wither further in the red zone); the weather calls rot the vegetables or
// let the rotten fallen ones fade, and switch the carrots one after another.
//
// The set-up's distances (clearance, set-down depth, probe height) are in the
// field's own units: the field is authored at unit scale and its root scales it to
// the page.

#include <vector>

#include "app/core/diorama.h"
#include "engine/anim/animator.h"
#include "engine/core/scene.h"

namespace app {

class MainController;
class ChangeStatusSlider;
class PlantController;

class FieldScene : public engine::BehaviourOf<FieldScene>, public Diorama {
public:
    engine::Ref<engine::GameObject> plantContainer;
    engine::Ref<engine::GameObject> carrotContainer;
    engine::Ref<engine::GameObject> baseGround;
    float growWaitVal = 0.1f;
    float growthVar = 0.2f;
    float upStayVar = 0.05f;
    float deadWaitVal = 0.05f;
    float deadVar = 0.2f;
    float deadStayVar = 0.1f;
    engine::Ref<MainController> mainController;
    engine::Ref<ChangeStatusSlider> sController;
    std::vector<engine::Ref<PlantController>> controllers;
    std::vector<engine::Ref<engine::Animator>> cControllers;
    std::vector<engine::Vec4> lengthVariations;
    float carrotTime = 0.2f;

    // Random draws for one free spot before the search settles for the best one seen.
    static constexpr int maxSpotDraws = 200;

    static void Reflect(engine::TypeBuilder<FieldScene>& t);

    void Awake() override;
    void Update() override;

    void SunnyStatus() override;
    void DustStatus() override;
    void PageBuilt(engine::Ref<MainController> controller, engine::Ref<ChangeStatusSlider> slider) override;

private:
    struct Bounds {
        float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    };

    engine::Routine CarrotAnims(bool isGrow);

    Bounds GroundBounds() const;
    // Moves `placed` to a free spot above the ground, drawn within `bounds` x `spread`,
    // turns it at random about its up axis if asked, and activates it.
    void PlaceOnFreeSpot(engine::GameObject& placed, const Bounds& bounds, float spread, bool turn,
                         std::vector<engine::Vec3>& taken);
    void SetDown(engine::GameObject& placed);
    void BuildLengthVariations();
    void Shuffle(std::vector<engine::Ref<engine::Animator>>& items);
    // Units of the field in world units: its root's scale.
    float Unit() const;

    std::uint32_t fieldCheckMask_ = 0;
};

}  // namespace app
