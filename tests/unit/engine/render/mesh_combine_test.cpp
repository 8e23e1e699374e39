/*
 * Checks that CombineMeshes bakes each part's transform into its vertices and joins the parts into
 * one mesh, grouped by submesh. The tests compare counts, bounds, normals and triangle winding
 * with values derived from the source meshes.
 */
#include "engine/render/mesh_combine.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/primitives.h"

namespace engine {

namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

}  // namespace

TEST(CombineMeshes, PlacesPartsAndSortsThemIntoSubmeshes) {
    const Mesh box = Primitives::Box();
    const Mesh quad = Primitives::Quad();
    // Two boxes go to submesh 0 and the quad to submesh 1. The entry with a null mesh must add
    // nothing, as the vertex count below confirms.
    const MeshPart parts[] = {
        {&box, glm::translate(Mat4{1.0f}, Vec3(0, 0.5f, 0)), 0},
        {&quad, glm::translate(Mat4{1.0f}, Vec3(3, 0, 0)), 1},
        {nullptr, Mat4{1.0f}, 0},
        {&box, glm::scale(glm::translate(Mat4{1.0f}, Vec3(0, 2, 0)), Vec3(0.5f)), 0},
    };
    const Mesh combined = CombineMeshes(parts, "house");

    EXPECT_EQ(combined.name(), "house");
    EXPECT_EQ(combined.vertexCount(), 2 * box.vertexCount() + quad.vertexCount());
    EXPECT_EQ(combined.subMeshCount(), 2);
    EXPECT_EQ(combined.triangles(0).size(), 2 * box.triangles().size());
    EXPECT_EQ(combined.triangles(1).size(), quad.triangles().size());
    // Indices of later parts are offset past the earlier parts' vertices.
    EXPECT_GE(combined.triangles(1).front(), box.vertexCount());
    ExpectNear(combined.bounds().min(), Vec3(-0.5f, -0.5f, -0.5f));
    // The quad at x = 3 reaches 3.5, and the half-size box at y = 2 reaches 2.25. The lowest y,
    // -0.5, also comes from the quad, since the first box is raised to span 0 to 1.
    ExpectNear(combined.bounds().max(), Vec3(3.5f, 2.25f, 0.5f));
}

TEST(CombineMeshes, NormalsAndWindingSurviveRotationAndMirroring) {
    const Mesh quad = Primitives::Quad();
    const Mat4 turned = glm::rotate(Mat4{1.0f}, glm::radians(90.0f), Vec3(0, 1, 0));
    const Mat4 mirrored = glm::scale(Mat4{1.0f}, Vec3(1, 1, -1));
    for (const Mat4& transform : {turned, mirrored, glm::scale(Mat4{1.0f}, Vec3(4, 1, 1))}) {
        const MeshPart part{&quad, transform, 0};
        const Mesh combined = CombineMeshes({&part, 1}, "q");
        // The inverse transpose keeps normals perpendicular to the surface under uneven scaling.
        // The mirrored case turns (0, 0, -1) into (0, 0, 1).
        const Vec3 expectedNormal = glm::normalize(glm::transpose(glm::inverse(glm::mat3(transform))) * Vec3(0, 0, -1));
        const auto& v = combined.vertices();
        const auto& indices = combined.triangles();
        for (std::size_t t = 0; t < indices.size(); t += 3) {
            const Vec3 face = glm::cross(v[indices[t + 1]] - v[indices[t]], v[indices[t + 2]] - v[indices[t]]);
            // The winding must agree with the normal. Mirroring reverses the turn of a triangle,
            // so its index order has to be swapped to pass.
            EXPECT_GT(glm::dot(face, expectedNormal), 0.0f);
        }
        for (const Vec3& n : combined.normals()) ExpectNear(n, expectedNormal);
    }
}

TEST(CombineMeshes, FillsMissingAttributes) {
    Mesh bare("bare");
    bare.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    bare.SetTriangles({0, 1, 2});
    const Mesh quad = Primitives::Quad();
    const MeshPart parts[] = {{&bare, Mat4{1.0f}, 0}, {&quad, Mat4{1.0f}, 0}};
    const Mesh combined = CombineMeshes(parts, "mixed");
    EXPECT_EQ(combined.normals().size(), combined.vertexCount());
    EXPECT_EQ(combined.uv().size(), combined.vertexCount());
    // The bare mesh has three vertices and no UVs, so its gap must be padded; otherwise the quad's
    // first UV would land at index 0 instead of 3.
    EXPECT_EQ(combined.uv()[3], quad.uv()[0]);
}

}  // namespace engine
