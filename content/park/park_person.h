#pragma once
// A park person: a simple rounded figure (ball head, capsule limbs) as one skinned mesh
// whose eleven bones the person's clips move. The figure stands on y = 0 facing +z, 1.8
// units tall. Material slots: 0 skin, 1 shirt, 2 trousers, 3 shoes, 4 hair.

#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/skin.h"

namespace content {

inline constexpr int personSlots = 5;

// Bone paths below the person's root, in the skin's bone order.
inline constexpr const char* personBones[] = {
    "Hips",
    "Hips/Spine",
    "Hips/Spine/Head",
    "Hips/Spine/ArmL",
    "Hips/Spine/ArmL/ForearmL",
    "Hips/Spine/ArmR",
    "Hips/Spine/ArmR/ForearmR",
    "Hips/LegL",
    "Hips/LegL/ShinL",
    "Hips/LegR",
    "Hips/LegR/ShinR",
};
inline constexpr float personHipsHeight = 0.95f;

struct PersonModel {
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<const engine::SkinData> skin;
};

PersonModel BuildPersonModel();

// A person under `parent` (nullptr: a new template): the root (named `name`) with the bones
// and a child "Body" carrying the skinned mesh renderer with `materials`. Returns the root.
engine::GameObject& BuildPerson(engine::Scene& scene, engine::GameObject* parent, const char* name,
                                const PersonModel& model, std::vector<std::shared_ptr<engine::Material>> materials);

}  // namespace content
