/*
 * Assembles the field's meshes from simple primitives. Each builder fills a local Assembly,
 * placing parts with At and naming the submesh each lands in, and Build then merges them into one
 * mesh. BuildFieldModels gathers the fixed models, while VegetableMesh takes its proportions from
 * the caller. Submesh numbers must agree with the order of the materials, so changing one moves a
 * part to another slot.
 */
#include "content/field/field_models.h"

#include <cmath>

#include "content/model_assembly.h"

namespace content {

namespace {

using engine::Mesh;
using engine::Primitives;
using engine::Vec3;

std::shared_ptr<Mesh> Ground() {
    Assembly a;
    const float w = 2.0f * fieldHalfWidth;
    const float d = 2.0f * fieldHalfDepth;
    const float t = fieldGroundThickness;
    const float border = 0.06f;
    // Centred at -t/2, the slab runs from z = -0.06 to 0. The border boxes are 0.004 thicker and
    // centred 0.002 higher, so their tops reach 0.004 while their undersides stay level with the
    // soil's.
    a.Box({w - 2.0f * border, d - 2.0f * border, t}, {0.0f, 0.0f, -t / 2.0f}, 0);
    // The grass border round the bed, a hair higher than the soil.
    a.Box({w, border, t + 0.004f}, {0.0f, fieldHalfDepth - border / 2.0f, -t / 2.0f + 0.002f}, 1);
    a.Box({w, border, t + 0.004f}, {0.0f, -fieldHalfDepth + border / 2.0f, -t / 2.0f + 0.002f}, 1);
    a.Box({border, d - 2.0f * border, t + 0.004f}, {fieldHalfWidth - border / 2.0f, 0.0f, -t / 2.0f + 0.002f}, 1);
    a.Box({border, d - 2.0f * border, t + 0.004f}, {-fieldHalfWidth + border / 2.0f, 0.0f, -t / 2.0f + 0.002f}, 1);
    // Darker furrow lines across the bed.
    for (int i = 0; i < 9; ++i) {
        const float y = -0.44f + 0.11f * static_cast<float>(i);
        // Each line spans z = 0 to 0.002, so its top clears the soil but stays below the grass.
        // The nine lines run from y = -0.44 to 0.44, inside the bed's edge at 0.54.
        a.Box({w - 2.0f * border - 0.02f, 0.018f, 0.002f}, {0.0f, y, 0.001f}, 2);
    }
    return a.Build("FieldGround");
}

// A bush of broad leaves round the stem: a low ring fanning outwards, a higher ring
// standing up, and a rounded crown.
std::shared_ptr<Mesh> PlantLeaves() {
    Assembly a;
    auto leaf = [&](float yaw, float y, float tilt, float reach, Vec3 size) {
        const float r = glm::radians(yaw);
        // The matrices apply right to left: the sphere is first flattened into a leaf longest in
        // z, then tilted, turned by yaw and moved. The offset uses the same yaw, so the leaf's
        // length points away from the stem.
        a.Add(Primitives::Sphere(1.0f, 8, 5),
              At({reach * std::sin(r), y, reach * std::cos(r)}, {tilt, yaw, 0.0f}) * glm::scale(engine::Mat4(1.0f), size),
              0);
    };
    for (int i = 0; i < 8; ++i) {
        const float yaw = 45.0f * static_cast<float>(i);
        leaf(yaw, plantBase + 0.06f, 62.0f, 0.05f, {0.07f, 0.014f, 0.11f});
        // 22.5 is half the 45-degree step, which puts the upper leaves over the gaps in the lower
        // ring.
        leaf(yaw + 22.5f, plantBase + 0.14f, 35.0f, 0.035f, {0.06f, 0.012f, 0.09f});
    }
    a.Add(Primitives::Sphere(1.0f, 10, 6),
          At({0.0f, plantBase + 0.21f, 0.0f}) * glm::scale(engine::Mat4(1.0f), Vec3(0.08f, 0.06f, 0.08f)), 0);
    return a.Build("PlantLeaves");
}

std::shared_ptr<Mesh> PlantStem() {
    Assembly a;
    a.Add(Primitives::Cylinder(0.022f, 0.22f, 6), At({0.0f, plantBase + 0.11f, 0.0f}), 0);
    for (int i = 0; i < 3; ++i) {  // the twigs the vegetables hang from
        const float yaw = 120.0f * static_cast<float>(i) + 20.0f;
        const float r = glm::radians(yaw);
        // Tilting by 75 degrees about x lays the upright cylinder outwards, 15 degrees above
        // level.
        a.Add(Primitives::Cylinder(0.008f, 0.07f, 5),
              At({0.055f * std::sin(r), plantBase + 0.16f, 0.055f * std::cos(r)}, {75.0f, yaw, 0.0f}), 0);
    }
    return a.Build("PlantStem");
}

std::shared_ptr<Mesh> CarrotLeaves() {
    Assembly a;
    for (int i = 0; i < 5; ++i) {
        const float yaw = 72.0f * static_cast<float>(i);
        a.Add(Primitives::Cone(0.035f, 0.13f, 5), At({0.0f, plantBase + 0.075f, 0.0f}, {20.0f, yaw, 0.0f}), 0);
    }
    return a.Build("CarrotLeaves");
}

std::shared_ptr<Mesh> CarrotShoulder() {
    Assembly a;
    // Half a turn about x points the cone down into the soil, wide end up.
    a.Add(Primitives::Cone(0.06f, 0.04f, 10), At({0.0f, plantBase + 0.008f, 0.0f}, {180.0f, 0.0f, 0.0f}), 0);
    return a.Build("CarrotShoulder");
}

}  // namespace

FieldModels BuildFieldModels() {
    FieldModels m;
    m.ground = Ground();
    m.plantLeaves = PlantLeaves();
    m.plantStem = PlantStem();
    m.carrotLeaves = CarrotLeaves();
    m.carrotShoulder = CarrotShoulder();
    return m;
}

std::shared_ptr<Mesh> VegetableMesh(const char* name, VegetableShape shape) {
    Assembly a;
    a.Add(Primitives::Capsule(shape.diameter, shape.length, 12, 4), At(Vec3(0.0f)), 0);
    const float top = shape.length / 2.0f;
    // Cap and stalk are sized from the diameter alone, so a longer vegetable of the same thickness
    // keeps the same cap.
    a.Add(Primitives::Cone(shape.diameter * 0.75f, shape.diameter * 0.3f, 6), At({0.0f, top - 0.002f, 0.0f}), 1);
    a.Add(Primitives::Cylinder(shape.diameter * 0.18f, shape.diameter * 0.5f, 5),
          At({0.0f, top + shape.diameter * 0.2f, 0.0f}), 1);
    return a.Build(name);
}

}  // namespace content
