#pragma once
// The park stage's models and materials, in stage units (the path is 15 units long along
// z, the lawn 10 wide). Colours that fade or are painted over by the park's behaviours come
// from textures, so the "_Color" the code writes only tints and fades them.

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace content {

struct ParkScenery {
    // The lawn with the path down its middle; u runs along the path over one repeat.
    std::shared_ptr<engine::Mesh> ground;
    // The earth block the stage stands on.
    std::shared_ptr<engine::Mesh> base;
    // Submeshes: 0 trunk, 1 crown.
    std::shared_ptr<engine::Mesh> tree;
    // Along z, its seat facing +x, the backrest on the -x side.
    std::shared_ptr<engine::Mesh> bench;
    // A low brick wall along z.
    std::shared_ptr<engine::Mesh> wall;
    // The player's face mask, in the head bone's space.
    std::shared_ptr<engine::Mesh> mask;

    std::shared_ptr<engine::Material> groundMaterial, baseMaterial;
    std::shared_ptr<engine::Material> trunk;
    // One crown per tree, each with its own tint.
    std::vector<std::shared_ptr<engine::Material>> crowns;
    std::shared_ptr<engine::Material> wood, brick, maskMaterial;
};

ParkScenery BuildParkScenery();

// The person materials of one look: skin, shirt, trousers, shoes, hair.
std::vector<std::shared_ptr<engine::Material>> PersonMaterials(const char* name, const engine::Color (&colours)[5]);
// The player's: the same slots drawn from textures under a white "_Color".
std::vector<std::shared_ptr<engine::Material>> PlayerMaterials();

}  // namespace content
