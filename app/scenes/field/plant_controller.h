#pragma once
// One plant of the field: chooses once which vegetable it bears, grows a copy of it
// at each of its spots, drops them to the ground, rots them, and shrinks the fallen
// ones away after a countdown that runs only while the field says so.
//
// The plant's vegetables, on the plant or fallen, stay listed in `vegis` until their
// fade-out begins; each entry is the vegetable object whose rigid body the pause
// freezes and restores.

#include <vector>

#include "app/scenes/field/fru_veg.h"
#include "engine/core/scene.h"

namespace app {

class MainController;

class PlantController : public engine::BehaviourOf<PlantController> {
public:
    std::vector<FruVeg> objects;
    std::vector<engine::Ref<engine::GameObject>> vegiPositions;
    // Weights of the rarities: x normal, y rare, z unique (z takes no part in the choice).
    engine::Vec3 growChance{1.0f, 0.0f, 0.0f};
    // Shortest (x) and longest (y) countdown of a fallen vegetable, in seconds of red-zone time.
    engine::Vec2 dropRate{1.0f, 2.0f};

    bool fullyGrown = false;
    engine::Ref<engine::GameObject> selectedGrows;
    int normalGrow = 0;
    int rareGrow = 0;
    int uniqueGrow = 0;
    float randomRotation = 0.0f;
    float fruVegTime = 0.75f;
    std::vector<engine::Ref<engine::GameObject>> vegis;
    bool immadiateDestroyConfirmed = false;
    bool holdUntilRed = false;
    engine::Ref<MainController> controller;

    static void Reflect(engine::TypeBuilder<PlantController>& t);

    void Awake() override;

    // Grows one vegetable at every spot; nothing for a plant that bears nothing.
    void Grows();
    // Lets every listed vegetable fall and removes the holders left on the spots.
    void Drops();
    // With no vegetable left, makes one rotten vegetable that falls at once.
    void MakeSingle();
    void ChangeToRotten();

    // Whether the plant has a vegetable and a spot to grow it on.
    bool BearsFruit() const { return static_cast<bool>(selectedGrows) && !vegiPositions.empty(); }

private:
    engine::Routine CreateFruit(engine::Ref<engine::GameObject> fruit, engine::Ref<engine::GameObject> spot);
    engine::Routine CreateSingleFruit(engine::Ref<engine::GameObject> fruit, engine::Ref<engine::GameObject> spot);
    engine::Routine DestroyWithFade(engine::Ref<engine::GameObject> obj, float time, float fade);
    engine::Routine GrowTo(engine::Ref<engine::GameObject> vegi, engine::Vec3 finalScale);

    void ChooseVegetable();
    bool Paused() const;
    // The size and turn a new vegetable copy gets: drawn scale s in [0.65, 1.1], turn about up.
    engine::Vec3 DrawGrowth(engine::GameObject& copy);
    engine::GameObject& FieldRoot() const;

    engine::Ref<engine::GameObject> fieldRoot_;
};

}  // namespace app
