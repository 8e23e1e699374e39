#pragma once
// On a park person's template: gives each new person one of the material sets, or the
// second set with one of the colour variations over it, each with the same chance, so a
// crowd made from one template looks varied.

#include <memory>
#include <vector>

#include "app/scenes/park/colors.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"

namespace app {

class PeopleRandom : public engine::BehaviourOf<PeopleRandom> {
public:
    std::vector<std::shared_ptr<engine::Material>> matCase1;
    std::vector<std::shared_ptr<engine::Material>> matCase2;
    std::vector<Colors> colorVariations;

    static void Reflect(engine::TypeBuilder<PeopleRandom>& t);

    void Awake() override;
};

}  // namespace app
