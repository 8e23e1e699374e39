#pragma once
// The holder between a plant's vegetable spot and the vegetable: keeps its first
// child at a fixed placement while the vegetable grows on the plant.

#include "engine/core/scene.h"

namespace app {

class VegiPositions : public engine::BehaviourOf<VegiPositions> {
public:
    engine::Vec3 childPosition{0.0f};
    engine::Vec3 childRotation{0.0f};

    static void Reflect(engine::TypeBuilder<VegiPositions>& t);

    void Update() override;
};

}  // namespace app
