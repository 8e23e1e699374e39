#pragma once
// A scene stepping 1/60 s frames with helpers that build grounds and bodies.

#include <string>

#include "engine/core/scene.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine::testing {

class PhysicsFixture {
public:
    PhysicsFixture() { scene.log().SetEcho(false); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(1.0f / 60.0f);
    }

    PhysicsWorld& physics() { return scene.Service<PhysicsWorld>(); }

    // A square of two triangles in the x-z plane at height `y`, facing up, 2 * half wide.
    MeshCollider& Ground(float half = 10.0f, float y = 0.0f, const std::string& name = "Ground") {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetPosition({0.0f, y, 0.0f});
        auto& mesh = o.AddBehaviour<MeshCollider>();
        mesh.SetMesh({{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}}, {0, 2, 1, 0, 3, 2});
        return mesh;
    }

    SphereCollider& Sphere(Vec3 at, float radius, const std::string& name = "Sphere") {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetPosition(at);
        auto& sphere = o.AddBehaviour<SphereCollider>();
        sphere.radius = radius;
        return sphere;
    }

    Rigidbody& Ball(Vec3 at, float radius, const std::string& name = "Ball") {
        return Sphere(at, radius, name).object().AddBehaviour<Rigidbody>();
    }

    Scene scene;
};

}  // namespace engine::testing
