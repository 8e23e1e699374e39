#pragma once
// The field diorama's materials, and the vegetables' textures fresh and rotten.
// Textures are drawn here, deterministically, from a small integer hash.

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace content {

// A vegetable's two material slots (body, cap) and the rotten textures that replace theirs.
struct VegetableLook {
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::vector<std::shared_ptr<engine::Texture>> rottenTextures;
};

struct FieldLooks {
    std::shared_ptr<engine::Material> soil, grass, furrow;
    std::shared_ptr<engine::Material> leaves, stem;
    std::shared_ptr<engine::Material> carrotLeaves, carrotShoulder;
    VegetableLook eggplant, redPepper, goldenPepper;
};

FieldLooks BuildFieldLooks();

}  // namespace content
