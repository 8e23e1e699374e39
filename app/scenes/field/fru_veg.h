#pragma once
// One vegetable a plant may bear: its template and how rare it is.

#include "engine/core/scene.h"

namespace app {

KELVARO_ENUM(fruVagRarity, normal, rare, unique)

struct FruVeg {
    using fruVagRarity = app::fruVagRarity;

    engine::Ref<engine::GameObject> fruVeg;
    fruVagRarity rarity = fruVagRarity::normal;

    static void Reflect(engine::TypeBuilder<FruVeg>& t) {
        t.Field("fruVeg", &FruVeg::fruVeg);
        t.Field("rarity", &FruVeg::rarity);
    }
};

}  // namespace app
