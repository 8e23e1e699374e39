/*
 * Puts together each of the diorama's meshes from boxes, cylinders and other primitives. Every
 * builder collects parts in an Assembly, gives each part a submesh number and ends with Build,
 * which names the mesh. The submesh numbers are a contract with whoever assigns materials, so
 * renumbering a part changes what it is painted with. Parts are placed by their centres, which is
 * why half heights turn up throughout. Ground and Terminal take their x positions from the shared
 * stand constants, so the markings and jet bridges follow if a stand moves.
 */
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
    // Two thin layers stacked on the grass: tarmac from 0.004 to 0.0044, markings from 0.0044 to
    // 0.0048. Tops at different heights keep the layers from flickering through each other.
    const float tarmacY = airportGroundTop + paint / 2.0f;
    const float markY = airportGroundTop + paint * 1.5f;
    a.Box({0.18f, paint, 0.052f}, {-0.01f, tarmacY, 0.026f}, 1);  // apron
    for (float x : airportStandsX) {
        // The plane's own runway from the apron to the south edge, its centre line,
        // threshold bars and the lead-in line to its stand.
        a.Box({0.026f, paint, 0.096f}, {x, tarmacY, -0.048f}, 1);
        for (int i = 0; i < 5; ++i) {
            // Dashes 0.01 long every 0.016, centred from z = -0.074 to -0.01, which leaves gaps of
            // 0.006.
            a.Box({0.0012f, paint, 0.01f}, {x, markY, -0.074f + 0.016f * static_cast<float>(i)}, 2);
        }
        for (int i = 0; i < 4; ++i) {
            // Offsets of -0.0087, -0.0029, 0.0029 and 0.0087 keep the four bars symmetrical about
            // the centre line.
            a.Box({0.0025f, paint, 0.007f}, {x - 0.0087f + 0.0058f * static_cast<float>(i), markY, -0.09f}, 2);
        }
        a.Box({0.0008f, paint, 0.03f}, {x, markY, 0.026f}, 2);
    }
    return a.Build("AirportGround");
}

std::shared_ptr<Mesh> Terminal() {
    Assembly a;
    a.Box({0.16f, 0.022f, 0.03f}, {0.0f, 0.011f, 0.0f}, 0);
    // Slightly larger than the walls in x and z, so the glass stands proud of them instead of
    // lying in the same plane.
    a.Box({0.161f, 0.008f, 0.0305f}, {0.0f, 0.013f, 0.0f}, 1);  // a glass band all round
    a.Box({0.166f, 0.002f, 0.036f}, {0.0f, 0.023f, 0.0f}, 2);
    for (float x : airportStandsX) {  // jet bridges towards the stands
        // Stand positions are in diorama space, the mesh is centred on the terminal. The stand at
        // -0.07 becomes -0.05, which lines up only if the terminal is placed at airportTerminalX.
        // The bridge's inner end sits 0.001 inside the wall, so no gap shows.
        a.Box({0.005f, 0.005f, 0.016f}, {x - airportTerminalX, 0.009f, -0.022f}, 0);
    }
    return a.Build("Terminal");
}

// The parts stack by height: shaft to 0.055, cab to 0.065, roof above that. A change to one height
// means moving everything over it.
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
    // The quarter turn about x lays the capsule along z, the direction of flight.
    a.Add(Primitives::Capsule(0.005f, 0.032f, 8, 3), At({0.0f, body, 0.0f}, {90.0f, 0.0f, 0.0f}), 0);
    a.Add(Primitives::Box({0.034f, 0.0008f, 0.007f}), At({0.0f, body - 0.001f, 0.001f}, {0.0f, 0.0f, 0.0f}), 0);
    a.Add(Primitives::Box({0.012f, 0.0006f, 0.0035f}), At({0.0f, body + 0.001f, -0.0135f}), 0);
    // The negative angle leans the fin's top back towards the tail.
    a.Add(Primitives::Box({0.0008f, 0.0065f, 0.005f}), At({0.0f, body + 0.0045f, -0.0125f}, {-15.0f, 0.0f, 0.0f}), 1);
    for (float side : {-0.0075f, 0.0075f}) {
        a.Add(Primitives::Cylinder(0.0028f, 0.006f, 8), At({side, body - 0.0025f, 0.003f}, {90.0f, 0.0f, 0.0f}), 1);
    }
    a.Box({0.0052f, 0.0009f, 0.026f}, {0.0f, body + 0.0005f, 0.0f}, 1);  // the livery stripe along the windows
    // The legs' length and centre both derive from the body height, so their feet stay on y = 0 if
    // it changes.
    for (float side : {-0.003f, 0.003f}) a.Box({0.0008f, body - 0.0015f, 0.0008f}, {side, (body - 0.0015f) / 2, 0.0f}, 0);
    a.Box({0.0008f, body - 0.0015f, 0.0008f}, {0.0f, (body - 0.0015f) / 2, 0.011f}, 0);
    return a.Build("Plane");
}

// Centred on its own origin, because the plane's clips scale the shadow: full size on the ground,
// smaller with height and zero beyond the ground's edge.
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
            // Turned about z so the wheel's axle runs across the truck.
            a.Add(Primitives::Cylinder(0.003f, 0.0015f, 8), At({x, 0.0015f, z}, {0.0f, 0.0f, 90.0f}), 0);
        }
    }
    for (float z : {-0.007f, 0.003f}) {  // the scissor arms, crossed
        a.Box({0.0008f, 0.0008f, 0.012f}, {-0.004f, 0.0065f, z + 0.002f}, 0);
        a.Box({0.0008f, 0.0008f, 0.012f}, {0.004f, 0.0065f, z + 0.002f}, 0);
    }
    return a.Build("LiftTruck");
}

// A mesh of its own, built around its middle, since a clip moves the deck up and down separately
// from the truck. The rails start at 0.0006, the deck's top, and end flush with its sides.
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
    // Wider than the container by 0.0002 on each side so that it shows. It has to share the
    // container's origin to sit at the right height.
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
    // Filled by position, in the order of the struct's fields. All have the same type, so two
    // swapped entries would still compile and show the wrong model.
    return {Ground(),    Terminal(),   Tower(),     Plane(),     Shadow(),        LiftTruck(),
            LiftDeck(),  Beacon(),     Container(), ContainerBand(), EdgeLight(), SignalPad()};
}

}  // namespace content
