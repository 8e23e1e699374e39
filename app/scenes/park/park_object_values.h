#pragma once
// The park's animated values: the background animation writes one alpha per tree, bench
// and brick wall and the ground texture's scroll offset. Every frame the offset is
// published to the park as its ground value; after the animations have been applied the
// alphas go to the objects' own materials (trees keep the tint of their second material)
// and the offset to the ground's texture. The person on the bench fades with its bench
// while `pplTick` is set, and is hidden in dust once a bench call has set it resting.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"

namespace app {

class ParkScene;

class ParkObjectValues : public engine::BehaviourOf<ParkObjectValues> {
public:
    engine::Ref<engine::MeshRenderer> ChairL1_M, ChairR1_M;
    engine::Ref<engine::MeshRenderer> TreeL1_M, TreeL2_M, TreeL3_M, TreeR1_M, TreeR2_M;
    engine::Ref<engine::MeshRenderer> BrickF_1_M, BrickF_2_M, BrickF_3_M, BrickB_1_M, BrickB_2_M, BrickB_3_M;
    engine::Ref<engine::MeshRenderer> BackOffset_M;

    float ChairL1 = 0.0f, ChairR1 = 0.0f;
    float TreeL1 = 0.0f, TreeL2 = 0.0f, TreeL3 = 0.0f, TreeR1 = 0.0f, TreeR2 = 0.0f;
    float BrickF_1 = 0.0f, BrickF_2 = 0.0f, BrickF_3 = 0.0f, BrickB_1 = 0.0f, BrickB_2 = 0.0f, BrickB_3 = 0.0f;
    float BackOffset = 0.0f;

    bool checkIfRight = false;
    engine::Ref<engine::GameObject> benchPpl;
    std::vector<std::shared_ptr<engine::Material>> benchPplMat;
    std::vector<engine::Color> benchPplColor;

    engine::Ref<ParkScene> controller;
    bool pplTick = true;
    bool isOff = false;
    bool checkActivation = false;

    static void Reflect(engine::TypeBuilder<ParkObjectValues>& t);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    void ChairL();
    void ChairR();
    void RecalculateBackMat();

private:
    using Materials = std::vector<std::shared_ptr<engine::Material>>;
    struct Tree {
        const engine::Ref<engine::MeshRenderer>& renderer;
        Materials& materials;
        engine::Color& colour;
        const float& alpha;
    };
    std::array<Tree, 5> Trees();
    void BenchCall(bool rightSide);
    void FadeSittingPerson();

    std::shared_ptr<engine::Material> ChairL1_S, ChairR1_S;
    Materials TreeL1_S, TreeL2_S, TreeL3_S, TreeR1_S, TreeR2_S;
    std::shared_ptr<engine::Material> BrickF_1_S, BrickF_2_S, BrickF_3_S, BrickB_1_S, BrickB_2_S, BrickB_3_S;
    std::shared_ptr<engine::Material> BackOffset_S;
    engine::Color TreeL1_C, TreeL2_C, TreeL3_C, TreeR1_C, TreeR2_C;
};

}  // namespace app
