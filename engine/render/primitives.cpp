#include "engine/render/primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Collects vertices and triangles; drops triangles with two coinciding corners, which appear
// where a ring collapses to a pole or a band has no height.
class MeshBuilder {
public:
    std::uint32_t AddVertex(const Vec3& position, const Vec3& normal, const Vec2& uv) {
        positions_.push_back(position);
        normals_.push_back(normal);
        uv_.push_back(uv);
        return static_cast<std::uint32_t>(positions_.size() - 1);
    }

    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3& pa = positions_[a];
        const Vec3& pb = positions_[b];
        const Vec3& pc = positions_[c];
        if (pa == pb || pb == pc || pa == pc) return;
        indices_.insert(indices_.end(), {a, b, c});
    }

    // A flat grid spanning origin + s*uAxis + t*vAxis for s, t in [0, 1], texture
    // coordinates (s, t), facing `normal`. For an unmirrored texture seen from the front,
    // cross(uAxis, vAxis) points against the normal (cameras see a left-handed frame).
    void AddGrid(const Vec3& origin, const Vec3& uAxis, const Vec3& vAxis, const Vec3& normal, int uSegments,
                 int vSegments) {
        const bool flip = glm::dot(glm::cross(uAxis, vAxis), normal) < 0.0f;
        const auto first = static_cast<std::uint32_t>(positions_.size());
        const auto rowLength = static_cast<std::uint32_t>(uSegments + 1);
        for (int j = 0; j <= vSegments; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(vSegments);
            for (int i = 0; i <= uSegments; ++i) {
                const float s = static_cast<float>(i) / static_cast<float>(uSegments);
                AddVertex(origin + s * uAxis + t * vAxis, normal, {s, t});
            }
        }
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(vSegments); ++j) {
            for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(uSegments); ++i) {
                const std::uint32_t a = first + j * rowLength + i;
                const std::uint32_t b = a + 1;
                const std::uint32_t c = a + rowLength + 1;
                const std::uint32_t d = a + rowLength;
                if (flip) {
                    AddTriangle(a, c, b);
                    AddTriangle(a, d, c);
                } else {
                    AddTriangle(a, b, c);
                    AddTriangle(a, c, d);
                }
            }
        }
    }

    // One point of a profile swept around the y axis: its distance from the axis, its height,
    // the outward normal in the (radial, y) plane and the texture v coordinate, which falls
    // along the profile.
    struct ProfilePoint {
        float radius;
        float y;
        Vec2 normal;
        float v;
    };

    // Sweeps a profile that runs from top to bottom around y; consecutive points form bands
    // sharing their vertices, so a band list is smooth along the profile. u grows to the
    // right seen from outside, as the texture of a globe reads.
    void AddRevolution(const std::vector<ProfilePoint>& profile, int segments) {
        const auto first = static_cast<std::uint32_t>(positions_.size());
        const auto ringLength = static_cast<std::uint32_t>(segments + 1);
        for (const ProfilePoint& p : profile) {
            for (int j = 0; j <= segments; ++j) {
                const float u = static_cast<float>(j) / static_cast<float>(segments);
                const float phi = u * glm::two_pi<float>();
                const float x = -std::sin(phi);
                const float z = std::cos(phi);
                AddVertex({p.radius * x, p.y, p.radius * z},
                          glm::normalize(Vec3{p.normal.x * x, p.normal.y, p.normal.x * z}), {u, p.v});
            }
        }
        for (std::uint32_t i = 0; i + 1 < static_cast<std::uint32_t>(profile.size()); ++i) {
            for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
                // Around the axis, then down the profile: its cross product points outwards.
                const std::uint32_t a = first + i * ringLength + j;
                const std::uint32_t below = a + ringLength;
                AddTriangle(a, a + 1, below);
                AddTriangle(a + 1, below + 1, below);
            }
        }
    }

    Mesh Finish(std::string name) {
        Mesh mesh(std::move(name));
        mesh.SetVertices(std::move(positions_));
        mesh.SetNormals(std::move(normals_));
        mesh.SetUv(std::move(uv_));
        mesh.SetTriangles(std::move(indices_));
        return mesh;
    }

private:
    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uv_;
    std::vector<std::uint32_t> indices_;
};

using ProfilePoint = MeshBuilder::ProfilePoint;

// Direction at angle theta from +y in the (radial, y) plane. Float sine and cosine miss 0 at
// the poles and the equator by a hair; snapping makes a pole ring collapse exactly instead
// of becoming a tiny inside-out ring.
Vec2 ProfileDirection(float theta) {
    auto snap = [](float v) { return std::abs(v) < 1e-6f ? 0.0f : v; };
    return {snap(std::sin(theta)), snap(std::cos(theta))};
}

// A flat disc at height y facing up (+1) or down (-1), as a profile from the centre outwards
// (facing up) or from the rim inwards (facing down), so that the sweep stays top to bottom.
std::vector<ProfilePoint> CapProfile(float radius, float y, float facing) {
    if (facing > 0.0f) return {{0.0f, y, {0.0f, 1.0f}, 1.0f}, {radius, y, {0.0f, 1.0f}, 0.0f}};
    return {{radius, y, {0.0f, -1.0f}, 1.0f}, {0.0f, y, {0.0f, -1.0f}, 0.0f}};
}

}  // namespace

Mesh Primitives::Box(Vec3 size) {
    struct Face {
        Vec3 normal;
        Vec3 u;  // the right of a viewer facing this side, with v up
        Vec3 v;
    };
    const std::array<Face, 6> faces = {{
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    }};
    MeshBuilder builder;
    for (const Face& face : faces) {
        const Vec3 origin = (face.normal - face.u - face.v) * 0.5f * size;
        builder.AddGrid(origin, face.u * size, face.v * size, face.normal, 1, 1);
    }
    return builder.Finish("Box");
}

Mesh Primitives::Sphere(float diameter, int longitudeSegments, int latitudeSegments) {
    const int latitudes = std::max(latitudeSegments, 2);
    const float radius = diameter * 0.5f;
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= latitudes; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(latitudes);
        const Vec2 normal = ProfileDirection(t * glm::pi<float>());
        profile.push_back({radius * normal.x, radius * normal.y, normal, 1.0f - t});
    }
    MeshBuilder builder;
    builder.AddRevolution(profile, std::max(longitudeSegments, 3));
    return builder.Finish("Sphere");
}

Mesh Primitives::Cylinder(float diameter, float height, int segments) {
    const int around = std::max(segments, 3);
    const float radius = diameter * 0.5f;
    const float top = height * 0.5f;
    MeshBuilder builder;
    builder.AddRevolution(CapProfile(radius, top, 1.0f), around);
    builder.AddRevolution({{radius, top, {1.0f, 0.0f}, 1.0f}, {radius, -top, {1.0f, 0.0f}, 0.0f}}, around);
    builder.AddRevolution(CapProfile(radius, -top, -1.0f), around);
    return builder.Finish("Cylinder");
}

Mesh Primitives::Cone(float diameter, float height, int segments) {
    const int around = std::max(segments, 3);
    const float radius = diameter * 0.5f;
    const float top = height * 0.5f;
    // The side's outward normal is perpendicular to the slope (radius, -height).
    const Vec2 sideNormal = glm::normalize(Vec2{height, radius});
    MeshBuilder builder;
    builder.AddRevolution({{0.0f, top, sideNormal, 1.0f}, {radius, -top, sideNormal, 0.0f}}, around);
    builder.AddRevolution(CapProfile(radius, -top, -1.0f), around);
    return builder.Finish("Cone");
}

Mesh Primitives::Capsule(float diameter, float height, int segments, int capRings) {
    const int rings = std::max(capRings, 1);
    const float radius = diameter * 0.5f;
    const float halfHeight = std::max(height, diameter) * 0.5f;
    const float centreOffset = halfHeight - radius;
    std::vector<ProfilePoint> profile;
    auto addHemisphere = [&](float centreY, float fromAngle) {
        for (int i = 0; i <= rings; ++i) {
            const float theta = fromAngle + glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
            const Vec2 normal = ProfileDirection(theta);
            const float y = centreY + radius * normal.y;
            const float v = halfHeight > 0.0f ? (y + halfHeight) / (2.0f * halfHeight) : 0.5f;
            profile.push_back({radius * normal.x, y, normal, v});
        }
    };
    addHemisphere(centreOffset, 0.0f);
    addHemisphere(-centreOffset, glm::half_pi<float>());
    MeshBuilder builder;
    builder.AddRevolution(profile, std::max(segments, 3));
    return builder.Finish("Capsule");
}

Mesh Primitives::Plane(float width, float depth, int widthSegments, int depthSegments) {
    MeshBuilder builder;
    builder.AddGrid({-width * 0.5f, 0.0f, -depth * 0.5f}, {width, 0.0f, 0.0f}, {0.0f, 0.0f, depth}, {0.0f, 1.0f, 0.0f},
                    std::max(widthSegments, 1), std::max(depthSegments, 1));
    return builder.Finish("Plane");
}

Mesh Primitives::Quad(float width, float height) {
    MeshBuilder builder;
    builder.AddGrid({-width * 0.5f, -height * 0.5f, 0.0f}, {width, 0.0f, 0.0f}, {0.0f, height, 0.0f},
                    {0.0f, 0.0f, -1.0f}, 1, 1);
    return builder.Finish("Quad");
}

}  // namespace engine
