/*
 * Runs the same geometric checks over a table of generated shapes: attribute sizes and ranges,
 * winding, texture orientation and closedness. Each parameterised test builds its mesh afresh from
 * the case's factory, so the tests share no mesh. Open shapes skip the checks that need an inside
 * and an outside. Separate tests at the end pin down exact values for the plane, the quad and the
 * sphere.
 */
#include "engine/render/primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

namespace engine {

namespace {

// One row of the table. The factory is stored instead of a mesh, so a shape is built only inside
// the test that uses it.
struct PrimitiveCase {
    const char* label;
    std::function<Mesh()> make;
    std::optional<Vec3> size;  // expected bounds, when the segments reach the extremes
    bool closed;               // a solid whose surface must have no holes
};

// GoogleTest finds this by argument-dependent lookup and prints the label in failures instead of
// the raw bytes of the struct.
void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.label; }

using PointKey = std::tuple<long, long, long>;

PointKey Key(const Vec3& p) { return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}; }

class PrimitiveTest : public testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, HasConsistentAttributes) {
    const Mesh mesh = GetParam().make();
    ASSERT_GT(mesh.triangleIndexCount(), 0u);
    ASSERT_EQ(mesh.normals().size(), mesh.vertexCount());
    ASSERT_EQ(mesh.uv().size(), mesh.vertexCount());
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
        EXPECT_NEAR(glm::length(mesh.normals()[i]), 1.0f, 1e-5f) << "vertex " << i;
        const Vec2 uv = mesh.uv()[i];
        EXPECT_TRUE(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f) << "vertex " << i;
    }
    if (GetParam().size) {
        const Vec3 size = mesh.bounds().size;
        const Vec3 expected = *GetParam().size;
        EXPECT_NEAR(size.x, expected.x, 1e-5f);
        EXPECT_NEAR(size.y, expected.y, 1e-5f);
        EXPECT_NEAR(size.z, expected.z, 1e-5f);
        EXPECT_NEAR(glm::length(mesh.bounds().center), 0.0f, 1e-5f);
    }
}

// Counter-clockwise seen from the side the normals point to, and for the solids (all convex,
// centred on the origin) that side is the outside.
TEST_P(PrimitiveTest, FrontFacesPointOutwards) {
    const Mesh mesh = GetParam().make();
    const auto& v = mesh.vertices();
    const auto& indices = mesh.triangles();
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        const Vec3 a = v[indices[t]], b = v[indices[t + 1]], c = v[indices[t + 2]];
        // For a = (0,0,0), b = (1,0,0), c = (0,1,0) the cross product is (0,0,1), towards a viewer
        // who sees them counter-clockwise. A zero length means the corners lie on a line and the
        // triangle has no front.
        const Vec3 face = glm::cross(b - a, c - a);
        ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << t / 3;
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_GT(glm::dot(face, mesh.normals()[indices[t + k]]), 0.0f) << "triangle " << t / 3;
        }
        if (GetParam().closed) {
            // The mean of the corners points from the origin to the triangle, which is outwards
            // for these solids.
            EXPECT_GT(glm::dot(face, (a + b + c) / 3.0f), 0.0f) << "triangle " << t / 3;
        }
    }
}

// Cameras see a left-handed frame, so a texture reads unmirrored from the front when its
// coordinates turn clockwise in texture space on a front face.
TEST_P(PrimitiveTest, TexturesReadUnmirroredFromOutside) {
    const Mesh mesh = GetParam().make();
    const auto& uv = mesh.uv();
    const auto& indices = mesh.triangles();
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        const Vec2 ab = uv[indices[t + 1]] - uv[indices[t]];
        const Vec2 ac = uv[indices[t + 2]] - uv[indices[t]];
        // Twice the signed area in texture space, negative when clockwise: (0,0), (0,1), (1,0)
        // gives 0 * 0 - 1 * 1 = -1. Being strict, it also rejects triangles whose coordinates
        // collapse to a line.
        EXPECT_LT(ab.x * ac.y - ab.y * ac.x, 0.0f) << "triangle " << t / 3;
    }
}

// Every edge of a closed, consistently wound surface is used once in each direction.
TEST_P(PrimitiveTest, SolidsAreWatertight) {
    if (!GetParam().closed) GTEST_SKIP() << "open surface";
    const Mesh mesh = GetParam().make();
    // Edges are keyed by position, not by vertex index, because vertices that share a place but
    // differ in normal or uv have separate indices.
    std::map<std::pair<PointKey, PointKey>, int> edges;
    const auto& indices = mesh.triangles();
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        for (std::size_t k = 0; k < 3; ++k) {
            // The modulo closes the loop, so the third edge runs from corner 2 back to corner 0.
            ++edges[{Key(mesh.vertices()[indices[t + k]]), Key(mesh.vertices()[indices[t + (k + 1) % 3]])}];
        }
    }
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1);
        const auto reverse = edges.find({edge.second, edge.first});
        EXPECT_TRUE(reverse != edges.end() && reverse->second == 1);
    }
}

// Labels become part of the test names, so they must be unique and free of spaces. The coarse
// sphere and the triangular cone ask for too few segments to enclose a volume, yet must still come
// out closed. The short capsule asks for a height of 0.5 but must measure 1, as its width does.
INSTANTIATE_TEST_SUITE_P(
    Primitives, PrimitiveTest,
    testing::Values(
        PrimitiveCase{"unitBox", [] { return Primitives::Box(); }, Vec3(1, 1, 1), true},
        PrimitiveCase{"box234", [] { return Primitives::Box({2, 3, 4}); }, Vec3(2, 3, 4), true},
        PrimitiveCase{"sphere", [] { return Primitives::Sphere(); }, Vec3(1, 1, 1), true},
        PrimitiveCase{"coarseSphere", [] { return Primitives::Sphere(2.0f, 1, 1); }, std::nullopt, true},
        PrimitiveCase{"cylinder", [] { return Primitives::Cylinder(); }, Vec3(1, 2, 1), true},
        PrimitiveCase{"cone", [] { return Primitives::Cone(); }, Vec3(1, 1, 1), true},
        PrimitiveCase{"triangularCone", [] { return Primitives::Cone(1.0f, 3.0f, 2); }, std::nullopt, true},
        PrimitiveCase{"capsule", [] { return Primitives::Capsule(); }, Vec3(1, 2, 1), true},
        PrimitiveCase{"shortCapsule", [] { return Primitives::Capsule(1.0f, 0.5f); }, Vec3(1, 1, 1), true},
        PrimitiveCase{"plane", [] { return Primitives::Plane(); }, Vec3(10, 0, 10), false},
        PrimitiveCase{"quad", [] { return Primitives::Quad(); }, Vec3(1, 1, 0), false}),
    [](const testing::TestParamInfo<PrimitiveCase>& param) { return std::string(param.param.label); });

TEST(Primitives, FlatShapesFaceTheirAxis) {
    const Mesh plane = Primitives::Plane(10.0f, 10.0f, 10, 10);
    // Ten segments a side need eleven vertices a side, and 11 * 11 = 121.
    EXPECT_EQ(plane.vertexCount(), 121u);
    for (const Vec3& n : plane.normals()) EXPECT_EQ(n, Vec3(0, 1, 0));

    const Mesh quad = Primitives::Quad();
    for (const Vec3& n : quad.normals()) EXPECT_EQ(n, Vec3(0, 0, -1));
    for (std::size_t i = 0; i < quad.vertexCount(); ++i) {
        // Positions run from -0.5 to 0.5, so adding 0.5 maps them onto 0 to 1.
        EXPECT_EQ(quad.uv()[i], Vec2(quad.vertices()[i].x + 0.5f, quad.vertices()[i].y + 0.5f));
    }
}

TEST(Primitives, SphereNormalsPointFromTheCentre) {
    const Mesh sphere = Primitives::Sphere(3.0f);
    for (std::size_t i = 0; i < sphere.vertexCount(); ++i) {
        // The argument is the diameter, so 3 gives a radius of 1.5.
        EXPECT_NEAR(glm::length(sphere.vertices()[i]), 1.5f, 1e-5f);
        EXPECT_NEAR(glm::dot(sphere.normals()[i], glm::normalize(sphere.vertices()[i])), 1.0f, 1e-5f);
    }
}

}  // namespace

}  // namespace engine
