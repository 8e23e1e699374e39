/*
 * Checks that a mesh keeps bounds, triangle lists, normals and uv consistent with its vertices,
 * and that its revision grows with changes. Most tests start from one triangle in submesh 0,
 * change something and read the result back through getters. A refused setter call must leave the
 * earlier data in place.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

namespace engine {

namespace {

Mesh Triangle() {
    Mesh mesh("tri");
    mesh.SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 1, -3}});
    EXPECT_TRUE(mesh.SetTriangles({0, 1, 2}));
    return mesh;
}

}  // namespace

TEST(Mesh, SettingVerticesRecalculatesBounds) {
    Mesh mesh = Triangle();
    EXPECT_EQ(mesh.bounds().min(), Vec3(0, 0, -3));
    EXPECT_EQ(mesh.bounds().max(), Vec3(2, 1, 0));

    std::vector<Vec3> moved = mesh.vertices();
    // Vertex 1 holds the largest x, so moving it from 2 to 5 must move the bounds. The vertex
    // count stays three, so the indices survive.
    moved[1].x = 5.0f;
    mesh.SetVertices(moved);
    EXPECT_EQ(mesh.bounds().max().x, 5.0f);
    EXPECT_EQ(mesh.triangles(), (std::vector<std::uint32_t>{0, 1, 2}));
}

TEST(Mesh, RefusesTrianglesThatDoNotFit) {
    Mesh mesh = Triangle();
    // Two indices make no whole triangle, and index 3 is past the last of three vertices.
    EXPECT_FALSE(mesh.SetTriangles({0, 1}));
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 3}));
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 2}, -1));
    EXPECT_EQ(mesh.triangles(), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_FALSE(mesh.SetNormals({{0, 0, 1}}));
    EXPECT_FALSE(mesh.SetUv({{0, 0}, {1, 1}}));
}

TEST(Mesh, SubmeshesGrowOnDemandAndMissingOnesReadEmpty) {
    Mesh mesh = Triangle();
    // Writing submesh 2 also creates submesh 1, left empty, so the total is 3 + 0 + 3 = 6 indices.
    EXPECT_TRUE(mesh.SetTriangles({2, 1, 0}, 2));
    EXPECT_EQ(mesh.subMeshCount(), 3);
    EXPECT_TRUE(mesh.triangles(1).empty());
    EXPECT_TRUE(mesh.triangles(7).empty());
    EXPECT_EQ(mesh.triangleIndexCount(), 6u);
    mesh.SetSubMeshCount(1);
    EXPECT_EQ(mesh.triangleIndexCount(), 3u);
}

TEST(Mesh, ShrinkingTheVerticesDropsWhatNoLongerFits) {
    Mesh mesh = Triangle();
    ASSERT_TRUE(mesh.SetNormals({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}));
    ASSERT_TRUE(mesh.SetTriangles({0, 0, 1}, 1));
    // Submesh 0 uses index 2 and is emptied, while submesh 1 uses only 0 and 1 and stays.
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}});
    EXPECT_TRUE(mesh.normals().empty());
    EXPECT_TRUE(mesh.triangles(0).empty());
    EXPECT_EQ(mesh.triangles(1), (std::vector<std::uint32_t>{0, 0, 1}));
}

TEST(Mesh, RecalculatedNormalsFollowTheWinding) {
    Mesh mesh("quad");
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2, 0, 2, 3}));
    mesh.RecalculateNormals();
    for (const Vec3& n : mesh.normals()) EXPECT_EQ(n, Vec3(0, 0, 1));
}

TEST(Mesh, EveryChangeAdvancesTheRevision) {
    Mesh mesh = Triangle();
    std::uint64_t seen = mesh.revision();
    auto advanced = [&] {
        const bool changed = mesh.revision() > seen;
        seen = mesh.revision();
        return changed;
    };
    // Setting identical vertices still counts as a change.
    mesh.SetVertices(mesh.vertices());
    EXPECT_TRUE(advanced());
    mesh.SetUv({{0, 0}, {1, 0}, {0, 1}});
    EXPECT_TRUE(advanced());
    mesh.SetTriangles({0, 2, 1});
    EXPECT_TRUE(advanced());
    mesh.RecalculateNormals();
    EXPECT_TRUE(advanced());
    mesh.Clear();
    EXPECT_TRUE(advanced());
    EXPECT_EQ(mesh.vertexCount(), 0u);
    EXPECT_EQ(mesh.bounds(), Bounds{});
}

}  // namespace engine
