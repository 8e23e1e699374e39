#pragma once
// The field diorama's low-poly models, in field units (the diorama's root scales them
// to the page: one unit is fieldUnit metres). The ground is a slab in its own x-y
// plane with its top at z = 0; plants and carrots stand with their base 0.1 above
// their origin, which the set-up sinks 0.1 below the ground's surface.

#include <memory>

#include "engine/render/mesh.h"

namespace content {

inline constexpr float fieldUnit = 0.15f;
inline constexpr float fieldHalfWidth = 0.85f;  // the ground's x extent either side
inline constexpr float fieldHalfDepth = 0.6f;   // its y extent
inline constexpr float fieldGroundThickness = 0.06f;
inline constexpr float plantBase = 0.1f;

// Size of a vegetable: a capsule along y, tip to tip.
struct VegetableShape {
    float length;
    float diameter;
};

struct FieldModels {
    // Submeshes: 0 soil, 1 grass border, 2 furrows.
    std::shared_ptr<engine::Mesh> ground;
    // The plant's leaves and its stem, separate so each can change colour.
    std::shared_ptr<engine::Mesh> plantLeaves;
    std::shared_ptr<engine::Mesh> plantStem;
    // The carrot's leafy top and the orange shoulder that shows above the soil.
    std::shared_ptr<engine::Mesh> carrotLeaves;
    std::shared_ptr<engine::Mesh> carrotShoulder;
};

FieldModels BuildFieldModels();

// Submeshes: 0 the body, 1 the green cap at its top (+y).
std::shared_ptr<engine::Mesh> VegetableMesh(const char* name, VegetableShape shape);

}  // namespace content
