/*
 * Two helpers create named objects under a parent at a local position; Model builds on Child and
 * adds the mesh filter and renderer.
 */
#pragma once
// Placing a diorama's objects: plain children of a parent, and children that show a mesh.

#include <memory>
#include <utility>
#include <vector>

#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/core/scene.h"

namespace content {

// The position is relative to the parent and defaults to its origin.
inline engine::GameObject& Child(engine::Scene& scene, engine::GameObject& parent, const char* name,
                                 engine::Vec3 position = engine::Vec3(0.0f)) {
    engine::GameObject& o = scene.CreateObject(name, &parent);
    o.transform().SetLocalPosition(position);
    return o;
}

// Mesh and materials are taken by value and moved on: a caller that passes a copy of its pointer
// keeps sharing the mesh with the new object.
inline engine::GameObject& Model(engine::Scene& scene, engine::GameObject& parent, const char* name,
                                 std::shared_ptr<engine::Mesh> mesh,
                                 std::vector<std::shared_ptr<engine::Material>> materials,
                                 engine::Vec3 position = engine::Vec3(0.0f)) {
    engine::GameObject& o = Child(scene, parent, name, position);
    o.AddBehaviour<engine::MeshFilter>().sharedMesh = std::move(mesh);
    o.AddBehaviour<engine::MeshRenderer>().SetSharedMaterials(std::move(materials));
    return o;
}

}  // namespace content
