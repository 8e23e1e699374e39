/*
 * Applies a set of public numbers to the materials of park objects. Awake stores the materials and
 * the trees' own colours, Update passes the ground offset to the ParkScene above, and LateUpdate
 * writes the alphas and the texture offset. ChairL and ChairR go through BenchCall, which acts
 * only for the side chosen by checkIfRight and flips pplTick; FadeSittingPerson reads that flag to
 * fade or hide the person. Empty renderers are skipped, so some of the objects may be absent.
 */
#include "app/scenes/park/park_object_values.h"

#include "app/scenes/park/park_scene.h"

namespace app {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;
using engine::Ref;

namespace {

// An empty renderer gives a null material, which SetAlphaOnWhite skips, so Awake need not test
// each object.
std::shared_ptr<Material> OwnMaterial(const Ref<MeshRenderer>& renderer) {
    return renderer ? renderer->material() : nullptr;
}

// Overwrites the whole colour, so a tint on the material is replaced by white. The trees and the
// person keep their own colour and are therefore written separately.
void SetAlphaOnWhite(const std::shared_ptr<Material>& material, float alpha) {
    if (material) material->SetColor(engine::mainColorProperty, {1.0f, 1.0f, 1.0f, alpha});
}

}  // namespace

void ParkObjectValues::Reflect(engine::TypeBuilder<ParkObjectValues>& t) {
    t.Field("ChairL1_M", &ParkObjectValues::ChairL1_M);
    t.Field("ChairR1_M", &ParkObjectValues::ChairR1_M);
    t.Field("TreeL1_M", &ParkObjectValues::TreeL1_M);
    t.Field("TreeL2_M", &ParkObjectValues::TreeL2_M);
    t.Field("TreeL3_M", &ParkObjectValues::TreeL3_M);
    t.Field("TreeR1_M", &ParkObjectValues::TreeR1_M);
    t.Field("TreeR2_M", &ParkObjectValues::TreeR2_M);
    t.Field("BrickF_1_M", &ParkObjectValues::BrickF_1_M);
    t.Field("BrickF_2_M", &ParkObjectValues::BrickF_2_M);
    t.Field("BrickF_3_M", &ParkObjectValues::BrickF_3_M);
    t.Field("BrickB_1_M", &ParkObjectValues::BrickB_1_M);
    t.Field("BrickB_2_M", &ParkObjectValues::BrickB_2_M);
    t.Field("BrickB_3_M", &ParkObjectValues::BrickB_3_M);
    t.Field("BackOffset_M", &ParkObjectValues::BackOffset_M);
    t.Field("ChairL1", &ParkObjectValues::ChairL1);
    t.Field("ChairR1", &ParkObjectValues::ChairR1);
    t.Field("TreeL1", &ParkObjectValues::TreeL1);
    t.Field("TreeL2", &ParkObjectValues::TreeL2);
    t.Field("TreeL3", &ParkObjectValues::TreeL3);
    t.Field("TreeR1", &ParkObjectValues::TreeR1);
    t.Field("TreeR2", &ParkObjectValues::TreeR2);
    t.Field("BrickF_1", &ParkObjectValues::BrickF_1);
    t.Field("BrickF_2", &ParkObjectValues::BrickF_2);
    t.Field("BrickF_3", &ParkObjectValues::BrickF_3);
    t.Field("BrickB_1", &ParkObjectValues::BrickB_1);
    t.Field("BrickB_2", &ParkObjectValues::BrickB_2);
    t.Field("BrickB_3", &ParkObjectValues::BrickB_3);
    t.Field("BackOffset", &ParkObjectValues::BackOffset);
    t.Field("checkIfRight", &ParkObjectValues::checkIfRight);
    t.Field("benchPpl", &ParkObjectValues::benchPpl);
    t.Field("benchPplMat", &ParkObjectValues::benchPplMat);
    t.Field("benchPplColor", &ParkObjectValues::benchPplColor);
    t.Field("controller", &ParkObjectValues::controller);
    t.Field("pplTick", &ParkObjectValues::pplTick);
    t.Field("isOff", &ParkObjectValues::isOff);
    t.Field("checkActivation", &ParkObjectValues::checkActivation);
    t.ReadOnly("ChairL1_S", &ParkObjectValues::ChairL1_S);
    t.ReadOnly("ChairR1_S", &ParkObjectValues::ChairR1_S);
    t.ReadOnly("TreeL1_S", &ParkObjectValues::TreeL1_S);
    t.ReadOnly("TreeL2_S", &ParkObjectValues::TreeL2_S);
    t.ReadOnly("TreeL3_S", &ParkObjectValues::TreeL3_S);
    t.ReadOnly("TreeR1_S", &ParkObjectValues::TreeR1_S);
    t.ReadOnly("TreeR2_S", &ParkObjectValues::TreeR2_S);
    t.ReadOnly("BrickF_1_S", &ParkObjectValues::BrickF_1_S);
    t.ReadOnly("BrickF_2_S", &ParkObjectValues::BrickF_2_S);
    t.ReadOnly("BrickF_3_S", &ParkObjectValues::BrickF_3_S);
    t.ReadOnly("BrickB_1_S", &ParkObjectValues::BrickB_1_S);
    t.ReadOnly("BrickB_2_S", &ParkObjectValues::BrickB_2_S);
    t.ReadOnly("BrickB_3_S", &ParkObjectValues::BrickB_3_S);
    t.ReadOnly("BackOffset_S", &ParkObjectValues::BackOffset_S);
    t.ReadOnly("TreeL1_C", &ParkObjectValues::TreeL1_C);
    t.ReadOnly("TreeL2_C", &ParkObjectValues::TreeL2_C);
    t.ReadOnly("TreeL3_C", &ParkObjectValues::TreeL3_C);
    t.ReadOnly("TreeR1_C", &ParkObjectValues::TreeR1_C);
    t.ReadOnly("TreeR2_C", &ParkObjectValues::TreeR2_C);
    t.Op("ChairL", &ParkObjectValues::ChairL);
    t.Op("ChairR", &ParkObjectValues::ChairR);
    t.Op("RecalculateBackMat", &ParkObjectValues::RecalculateBackMat);
}

// One row per tree, so Awake and LateUpdate can treat them alike. Awake assigns through a row, so
// its materials and colour must refer to the members; with copies LateUpdate would not find what
// Awake stored.
std::array<ParkObjectValues::Tree, 5> ParkObjectValues::Trees() {
    return {{{TreeL1_M, TreeL1_S, TreeL1_C, TreeL1},
             {TreeL2_M, TreeL2_S, TreeL2_C, TreeL2},
             {TreeL3_M, TreeL3_S, TreeL3_C, TreeL3},
             {TreeR1_M, TreeR1_S, TreeR1_C, TreeR1},
             {TreeR2_M, TreeR2_S, TreeR2_C, TreeR2}}};
}

void ParkObjectValues::Awake() {
    ChairL1_S = OwnMaterial(ChairL1_M);
    ChairR1_S = OwnMaterial(ChairR1_M);
    BrickF_1_S = OwnMaterial(BrickF_1_M);
    BrickF_2_S = OwnMaterial(BrickF_2_M);
    BrickF_3_S = OwnMaterial(BrickF_3_M);
    BrickB_1_S = OwnMaterial(BrickB_1_M);
    BrickB_2_S = OwnMaterial(BrickB_2_M);
    BrickB_3_S = OwnMaterial(BrickB_3_M);
    BackOffset_S = OwnMaterial(BackOffset_M);
    for (Tree tree : Trees()) {
        if (!tree.renderer) continue;
        tree.materials = tree.renderer->materials();
        // The second material carries the tree's tint; a one-material tree keeps its only one.
        if (!tree.materials.empty()) {
            // Read once, so LateUpdate can change the alpha again and again without losing the
            // original red, green and blue.
            tree.colour = tree.materials[tree.materials.size() > 1 ? 1 : 0]->GetColor(engine::mainColorProperty);
        }
    }
    if (auto* park = object().GetBehaviourInParent<ParkScene>(true)) controller = park->handle();
}

void ParkObjectValues::Update() {
    // The ground value moves by half a unit while isOff is set: a BackOffset of 0.25 gives 0.75.
    // LateUpdate shows the same switch as a texture offset of 0.5 on the second axis.
    if (controller) controller->groundValues = isOff ? BackOffset + 0.5f : BackOffset;
}

void ParkObjectValues::LateUpdate() {
    for (Tree tree : Trees()) {
        // The one stored colour goes to all of the tree's materials, also to those that started
        // with another.
        const Color tinted{tree.colour.r, tree.colour.g, tree.colour.b, tree.alpha};
        for (const auto& material : tree.materials) material->SetColor(engine::mainColorProperty, tinted);
    }
    SetAlphaOnWhite(ChairL1_S, ChairL1);
    SetAlphaOnWhite(ChairR1_S, ChairR1);
    FadeSittingPerson();
    SetAlphaOnWhite(BrickF_1_S, BrickF_1);
    SetAlphaOnWhite(BrickF_2_S, BrickF_2);
    SetAlphaOnWhite(BrickF_3_S, BrickF_3);
    SetAlphaOnWhite(BrickB_1_S, BrickB_1);
    SetAlphaOnWhite(BrickB_2_S, BrickB_2);
    SetAlphaOnWhite(BrickB_3_S, BrickB_3);
    // Asks the renderer for its material on each frame and does not rely on BackOffset_S.
    if (BackOffset_M) BackOffset_M->material()->SetMainTextureOffset({BackOffset, isOff ? 0.5f : 0.0f});
}

void ParkObjectValues::FadeSittingPerson() {
    if (!benchPpl) return;
    // The person takes the alpha of the chair on its side, so both fade together. The shorter of
    // the two lists decides how many materials change.
    if (pplTick && benchPpl->activeSelf()) {
        const float alpha = checkIfRight ? ChairR1 : ChairL1;
        for (std::size_t j = 0; j < benchPplMat.size() && j < benchPplColor.size(); ++j) {
            const Color& c = benchPplColor[j];
            benchPplMat[j]->SetColor(engine::mainColorProperty, {c.r, c.g, c.b, alpha});
        }
    } else if (!pplTick && !checkActivation) {
        // Reached only with pplTick and checkActivation both off. With checkActivation on, the
        // person stays active and keeps its last alpha.
        benchPpl->SetActive(false);
    }
}

void ParkObjectValues::ChairL() { BenchCall(false); }

void ParkObjectValues::ChairR() { BenchCall(true); }

// With checkIfRight set, ChairL does nothing and ChairR flips pplTick: from off, the first call
// turns it on and the second off again. If checkActivation is off, the next LateUpdate then hides
// the person.
void ParkObjectValues::BenchCall(bool rightSide) {
    if (checkIfRight != rightSide) return;
    pplTick = !pplTick;
    // Activates the person on either flip, not only when pplTick turns on.
    if (checkActivation && benchPpl) benchPpl->SetActive(true);
}

// Takes the renderer's current material again, for when it has changed since Awake.
void ParkObjectValues::RecalculateBackMat() { BackOffset_S = OwnMaterial(BackOffset_M); }

}  // namespace app
