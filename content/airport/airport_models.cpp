#include "content/airport/airport_models.h"

#include <vector>

#include "content/model_assembly.h"

namespace content {

namespace {

using engine::Mat4;
using engine::Mesh;
using engine::MeshPart;
using engine::Primitives;
using engine::Vec3;

constexpr float groundThickness = airportGroundTop;
constexpr float paint = 0.0004f;  // tarmac and markings sit this far above what they cover

std::shared_ptr<Mesh> Ground() {
    Assembly a;
    a.Box({0.28f, groundThickness, 0.2f}, {0.0f, groundThickness / 2.0f, 0.0f}, 0);
    const float tarmacY = airportGroundTop + paint / 2.0f;
    a.Box({0.26f, paint, 0.04f}, {0.0f, tarmacY, -0.055f}, 1);           // runway
    a.Box({0.24f, paint, 0.014f}, {0.0f, tarmacY, -0.015f}, 1);          // taxiway
    a.Box({0.014f, paint, 0.04f}, {-0.12f, tarmacY, -0.035f}, 1);        // links to the runway's ends
    a.Box({0.014f, paint, 0.04f}, {0.12f, tarmacY, -0.035f}, 1);
    a.Box({0.17f, paint, 0.045f}, {-0.02f, tarmacY, 0.03f}, 1);          // apron
    const float markY = airportGroundTop + paint * 1.5f;
    for (int i = 0; i < 9; ++i) {
        a.Box({0.014f, paint, 0.0012f}, {-0.112f + 0.028f * static_cast<float>(i), markY, -0.055f}, 2);
    }
    for (float end : {-0.124f, 0.124f}) {  // threshold bars
        for (int i = 0; i < 4; ++i) {
            a.Box({0.006f, paint, 0.0025f}, {end, markY, -0.068f + 0.0087f * static_cast<float>(i)}, 2);
        }
    }
    for (int i = 0; i < 3; ++i) {  // stands on the apron
        a.Box({0.0008f, paint, 0.03f}, {-0.095f + 0.04f * static_cast<float>(i), markY, 0.03f}, 2);
    }
    return a.Build("AirportGround");
}

std::shared_ptr<Mesh> Terminal() {
    Assembly a;
    a.Box({0.16f, 0.022f, 0.03f}, {0.0f, 0.011f, 0.0f}, 0);
    a.Box({0.161f, 0.008f, 0.0305f}, {0.0f, 0.013f, 0.0f}, 1);  // a glass band all round
    a.Box({0.166f, 0.002f, 0.036f}, {0.0f, 0.023f, 0.0f}, 2);
    for (int i = 0; i < 3; ++i) {  // jet bridges towards the stands
        a.Box({0.005f, 0.005f, 0.016f}, {-0.055f + 0.04f * static_cast<float>(i), 0.009f, -0.022f}, 0);
    }
    return a.Build("Terminal");
}

std::shared_ptr<Mesh> Tower() {
    Assembly a;
    a.Add(Primitives::Cylinder(0.01f, 0.055f, 8), At({0.0f, 0.0275f, 0.0f}), 0);
    a.Add(Primitives::Cylinder(0.02f, 0.01f, 8), At({0.0f, 0.06f, 0.0f}), 1);
    a.Add(Primitives::Cone(0.024f, 0.006f, 8), At({0.0f, 0.068f, 0.0f}), 2);
    a.Add(Primitives::Cylinder(0.016f, 0.003f, 8), At({0.0f, 0.0535f, 0.0f}), 0);
    return a.Build("Tower");
}

std::shared_ptr<Mesh> Plane() {
    Assembly a;
    const float body = 0.0045f;  // fuselage centre height above the wheels
    a.Add(Primitives::Capsule(0.005f, 0.032f, 8, 3), At({0.0f, body, 0.0f}, {90.0f, 0.0f, 0.0f}), 0);
    a.Add(Primitives::Box({0.034f, 0.0008f, 0.007f}), At({0.0f, body - 0.001f, 0.001f}, {0.0f, 0.0f, 0.0f}), 0);
    a.Add(Primitives::Box({0.012f, 0.0006f, 0.0035f}), At({0.0f, body + 0.001f, -0.0135f}), 0);
    a.Add(Primitives::Box({0.0008f, 0.0065f, 0.005f}), At({0.0f, body + 0.0045f, -0.0125f}, {-15.0f, 0.0f, 0.0f}), 1);
    for (float side : {-0.0075f, 0.0075f}) {
        a.Add(Primitives::Cylinder(0.0028f, 0.006f, 8), At({side, body - 0.0025f, 0.003f}, {90.0f, 0.0f, 0.0f}), 1);
    }
    a.Box({0.0052f, 0.0009f, 0.026f}, {0.0f, body + 0.0005f, 0.0f}, 1);  // the livery stripe along the windows
    for (float side : {-0.003f, 0.003f}) a.Box({0.0008f, body - 0.0015f, 0.0008f}, {side, (body - 0.0015f) / 2, 0.0f}, 0);
    a.Box({0.0008f, body - 0.0015f, 0.0008f}, {0.0f, (body - 0.0015f) / 2, 0.011f}, 0);
    return a.Build("Plane");
}

std::shared_ptr<Mesh> Shadow() {
    Assembly a;
    a.Add(Primitives::Cylinder(0.022f, 0.0002f, 10), Mat4(1.0f), 0);
    return a.Build("PlaneShadow");
}

std::shared_ptr<Mesh> LiftTruck() {
    Assembly a;
    a.Box({0.012f, 0.003f, 0.026f}, {0.0f, 0.0025f, 0.0f}, 0);    // chassis
    a.Box({0.011f, 0.006f, 0.006f}, {0.0f, 0.007f, 0.0095f}, 0);  // cab
    for (float x : {-0.006f, 0.006f}) {
        for (float z : {-0.009f, 0.009f}) {
            a.Add(Primitives::Cylinder(0.003f, 0.0015f, 8), At({x, 0.0015f, z}, {0.0f, 0.0f, 90.0f}), 0);
        }
    }
    for (float z : {-0.007f, 0.003f}) {  // the scissor arms, crossed
        a.Box({0.0008f, 0.0008f, 0.012f}, {-0.004f, 0.0065f, z + 0.002f}, 0);
        a.Box({0.0008f, 0.0008f, 0.012f}, {0.004f, 0.0065f, z + 0.002f}, 0);
    }
    return a.Build("LiftTruck");
}

std::shared_ptr<Mesh> LiftDeck() {
    Assembly a;
    a.Box({0.013f, 0.0012f, 0.018f}, {0.0f, 0.0f, 0.0f}, 0);
    a.Box({0.0006f, 0.002f, 0.018f}, {-0.0062f, 0.0016f, 0.0f}, 0);  // rails
    a.Box({0.0006f, 0.002f, 0.018f}, {0.0062f, 0.0016f, 0.0f}, 0);
    return a.Build("LiftDeck");
}

std::shared_ptr<Mesh> Beacon() {
    Assembly a;
    a.Add(Primitives::Sphere(0.002f, 8, 4), Mat4(1.0f), 0);
    return a.Build("Beacon");
}

std::shared_ptr<Mesh> Container() {
    Assembly a;
    a.Box({0.011f, 0.009f, 0.014f}, {0.0f, 0.0045f, 0.0f}, 0);
    return a.Build("Container");
}

std::shared_ptr<Mesh> ContainerBand() {
    Assembly a;
    a.Box({0.0114f, 0.0016f, 0.0144f}, {0.0f, 0.006f, 0.0f}, 0);
    return a.Build("ContainerBand");
}

std::shared_ptr<Mesh> EdgeLight() {
    Assembly a;
    a.Add(Primitives::Cylinder(0.0008f, 0.002f, 6), At({0.0f, 0.001f, 0.0f}), 0);
    a.Add(Primitives::Sphere(0.0022f, 8, 4), At({0.0f, 0.0025f, 0.0f}), 0);
    return a.Build("EdgeLight");
}

std::shared_ptr<Mesh> SignalPad() {
    Assembly a;
    a.Add(Primitives::Plane(0.05f, 0.008f, 1, 1), Mat4(1.0f), 0);
    return a.Build("SignalPad");
}

}  // namespace

AirportModels BuildAirportModels() {
    return {Ground(),    Terminal(),   Tower(),     Plane(),     Shadow(),        LiftTruck(),
            LiftDeck(),  Beacon(),     Container(), ContainerBand(), EdgeLight(), SignalPad()};
}

}  // namespace content
