/*
 * Draws one number when the person awakes and dresses the first skinned mesh renderer found below
 * it accordingly.
 */
#include "app/scenes/park/people_random.h"

#include "engine/render/skinned_mesh_renderer.h"

namespace app {

void PeopleRandom::Reflect(engine::TypeBuilder<PeopleRandom>& t) {
    t.Field("matCase1", &PeopleRandom::matCase1);
    t.Field("matCase2", &PeopleRandom::matCase2);
    t.Field("colorVariations", &PeopleRandom::colorVariations);
}

void PeopleRandom::Awake() {
    // The upper bound must be exclusive for the index k - 2 to fit: with 3 variations k runs from
    // 0 to 4, and 4 - 2 = 2 is the last entry.
    const int k = scene().random().Range(0, static_cast<int>(colorVariations.size()) + 2);
    auto* body = object().GetBehaviourInChildren<engine::SkinnedMeshRenderer>();
    if (body == nullptr) return;
    if (k == 0) {
        body->SetSharedMaterials(matCase1);
        return;
    }
    body->SetSharedMaterials(matCase2);
    if (k < 2) return;
    const Colors& variation = colorVariations[static_cast<std::size_t>(k - 2)];
    const auto& materials = body->materials();
    // A variation shorter than the body's slots leaves the remaining slots as they are.
    for (std::size_t i = 0; i < materials.size() && i < variation.colors.size(); ++i) {
        // An alpha of exactly 1 marks a colour to apply; with another alpha the slot keeps its
        // colour from matCase2.
        if (variation.colors[i].a == 1.0f) materials[i]->SetColor(engine::mainColorProperty, variation.colors[i]);
    }
}

}  // namespace app
