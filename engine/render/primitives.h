#pragma once
// Procedural primitive meshes centred on the origin, with outward normals, front faces
// wound as Mesh describes, and texture coordinates that read unmirrored from outside; the
// defaults match the familiar unit primitives of scene editors. Segment counts below a
// shape's minimum are raised to it.

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

struct Primitives {
    // Box with the given edge lengths, one flat face per side with its own 0..1 texture square.
    static Mesh Box(Vec3 size = Vec3{1.0f});
    // Smooth sphere; latitude bands run from pole to pole (at least 2), longitude around y (at least 3).
    static Mesh Sphere(float diameter = 1.0f, int longitudeSegments = 24, int latitudeSegments = 16);
    // Upright cylinder along y with flat caps.
    static Mesh Cylinder(float diameter = 1.0f, float height = 2.0f, int segments = 24);
    // Upright cone along y, apex at +height/2, flat base at -height/2.
    static Mesh Cone(float diameter = 1.0f, float height = 1.0f, int segments = 24);
    // Cylinder with hemispherical ends, height measured tip to tip (never below the diameter).
    static Mesh Capsule(float diameter = 1.0f, float height = 2.0f, int segments = 24, int capRings = 8);
    // Flat grid in the XZ plane facing +Y.
    static Mesh Plane(float width = 10.0f, float depth = 10.0f, int widthSegments = 10, int depthSegments = 10);
    // Single rectangle in the XY plane facing -Z (towards a camera at -Z looking along +Z),
    // texture origin at its lower left corner (-width/2, -height/2).
    static Mesh Quad(float width = 1.0f, float height = 1.0f);
};

}  // namespace engine
