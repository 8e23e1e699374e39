/*
 * Makes the park's meshes and materials in code, with no asset files read. BuildParkScenery is the
 * hub: it calls one builder per model, paints the textures pixel by pixel and wraps them in
 * materials. Models of several boxes, balls or cylinders go through Assembly, which gathers placed
 * primitives and merges them into a single mesh. The grain comes from fixed seeds, and the person
 * and player materials are made apart from the scenery, in the slot order the person mesh uses.
 */
#include "content/park/park_scenery.h"

#include <cmath>
#include <cstdint>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_combine.h"
#include "engine/render/primitives.h"
#include "engine/render/texture.h"

namespace content {

namespace {

using engine::Color;
using engine::Mat4;
using engine::Material;
using engine::Mesh;
using engine::Primitives;
using engine::ShaderKind;
using engine::Texture;
using engine::Vec3;

// Scales first and translates second, so a part is stretched about its own origin and `p` is not
// scaled.
Mat4 At(Vec3 p, Vec3 scale = Vec3{1.0f}) { return glm::scale(glm::translate(Mat4(1.0f), p), scale); }

// Collects primitives for one merged mesh. Build reads the stored parts without using them up, and
// the merged mesh is a separate object, so the Assembly may go once Build returns.
class Assembly {
public:
    Assembly& Add(Mesh mesh, Mat4 placement, int subMesh) {
        // Each mesh gets its own heap allocation because parts_ keeps raw pointers to them; stored
        // by value, they would move when the vector grows.
        meshes_.push_back(std::make_unique<Mesh>(std::move(mesh)));
        parts_.push_back({meshes_.back().get(), placement, subMesh});
        return *this;
    }
    Assembly& Box(Vec3 size, Vec3 centre, int subMesh = 0) { return Add(Primitives::Box(size), At(centre), subMesh); }
    std::shared_ptr<Mesh> Build(const char* name) const {
        return std::make_shared<Mesh>(engine::CombineMeshes(parts_, name));
    }

private:
    std::vector<std::unique_ptr<Mesh>> meshes_;
    std::vector<engine::MeshPart> parts_;
};

std::shared_ptr<Material> Make(const char* name, Color colour, ShaderKind shader = ShaderKind::lit) {
    auto m = std::make_shared<Material>(name, shader);
    m->SetColor(colour);
    return m;
}

// A small hash for texture grain, so every build draws the same pixels.
float Grain(int x, int y, std::uint32_t seed) {
    // Unsigned arithmetic wraps by definition, so the mixing is the same everywhere. The low 16
    // bits divided by 65535 give 0 to 1, both ends included.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Alpha is left out of the scaling, so darkening a colour does not make it more transparent.
Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// The lawn (u along the path, one repeat over its length; v across it): grass with mown
// stripes and tufts, a sandy path with edging stones down the middle, flower beds by the path.
std::shared_ptr<Texture> GroundTexture() {
    constexpr int w = 128, h = 64;
    auto t = std::make_shared<Texture>(w, h, engine::TextureFormat::rgba32, "ParkGround");
    const Color grass{0.42f, 0.72f, 0.36f, 1.0f};
    const Color path{0.86f, 0.78f, 0.6f, 1.0f};
    const Color stone{0.72f, 0.7f, 0.66f, 1.0f};
    for (int y = 0; y < h; ++y) {
        // The half pixel measures from row centres, which makes both sides equal. A row is 10 / 64
        // = 0.156 units: rows 23 to 40 become path, two rows on each side stone, and the rest
        // lawn.
        const float across = std::fabs((static_cast<float>(y) + 0.5f) / h - 0.5f) * 10.0f;  // units from the middle
        for (int x = 0; x < w; ++x) {
            const float g = Grain(x, y, 17u);
            Color c;
            if (across < 1.45f) {
                c = Shade(path, 0.93f + 0.1f * g);
                if ((x / 4 + y / 3) % 7 == 0) c = Shade(path, 0.85f);  // gravel
            } else if (across < 1.65f) {
                // Light and dark stones alternate every 4 pixels. Their 8-pixel period, like the
                // 32-pixel one of the mown stripes, divides 128, so both patterns join up where
                // the texture repeats.
                c = Shade(stone, ((x / 4) % 2 == 0 ? 1.0f : 0.88f));
            } else {
                const bool stripe = (x / 16) % 2 == 0;
                c = Shade(grass, (stripe ? 1.0f : 0.9f) * (0.92f + 0.12f * g));
                // Replaces the stripe colour on the roughly 7 % of pixels with the highest grain,
                // giving dark tufts.
                if (g > 0.93f) c = Shade(grass, 0.72f);
            }
            t->SetPixel(x, y, c);
        }
    }
    // Scrolling pushes u outside 0 to 1, and only a repeating texture then continues the lawn.
    t->SetWrapMode(engine::TextureWrapMode::repeat);
    return t;
}

std::shared_ptr<Texture> Solid(const char* name, Color colour, Color speck, std::uint32_t seed) {
    constexpr int size = 16;
    auto t = std::make_shared<Texture>(size, size, engine::TextureFormat::rgba32, name);
    for (int y = 0; y < size; ++y) {
        // About one pixel in five exceeds 0.8 and takes the speck colour.
        for (int x = 0; x < size; ++x) t->SetPixel(x, y, Grain(x, y, seed) > 0.8f ? speck : colour);
    }
    t->SetWrapMode(engine::TextureWrapMode::repeat);
    return t;
}

// Bricks in running bond with light mortar; the wall's box maps one texture per face.
std::shared_ptr<Texture> BrickTexture() {
    constexpr int w = 64, h = 32;
    auto t = std::make_shared<Texture>(w, h, engine::TextureFormat::rgba32, "ParkBrick");
    for (int y = 0; y < h; ++y) {
        const int row = y / 8;
        for (int x = 0; x < w; ++x) {
            // Odd rows move by half a brick: upright joints fall at x = 0, 16, 32 in row 0, but at
            // x = 8, 24, 40 in row 1.
            const int shifted = x + (row % 2) * 8;
            const bool mortar = y % 8 == 0 || shifted % 16 == 0;
            // Hashes the brick's index and row instead of the pixel, so one brick has one even
            // shade.
            const float g = Grain(shifted / 16, row, 5u);
            const Color c = mortar ? Color{0.85f, 0.82f, 0.76f, 1.0f}
                                   : Color{0.68f + 0.12f * g, 0.3f + 0.06f * g, 0.22f, 1.0f};
            t->SetPixel(x, y, c);
        }
    }
    t->SetWrapMode(engine::TextureWrapMode::repeat);
    return t;
}

std::shared_ptr<Material> Textured(const char* name, std::shared_ptr<Texture> texture, ShaderKind shader) {
    // White leaves the texture's own colours as they are; callers may tint afterwards, as the tree
    // crowns do.
    auto m = Make(name, {1.0f, 1.0f, 1.0f, 1.0f}, shader);
    m->SetMainTexture(std::move(texture));
    return m;
}

// A flat grid of 11 by 31 vertices. Rows run from z = 7.5, where u = 0, to z = -7.5, where u = 1,
// so the texture spans the path's length exactly once.
std::shared_ptr<Mesh> Ground() {
    constexpr int across = 10, along = 30;
    Mesh m("ParkGround");
    std::vector<Vec3> v;
    std::vector<engine::Vec2> uv;
    for (int j = 0; j <= along; ++j) {
        for (int i = 0; i <= across; ++i) {
            const float x = -5.0f + 10.0f * static_cast<float>(i) / across;
            const float z = 7.5f - 15.0f * static_cast<float>(j) / along;
            v.push_back({x, 0.0f, z});
            uv.push_back({(7.5f - z) / 15.0f, (x + 5.0f) / 10.0f});
        }
    }
    std::vector<std::uint32_t> tri;
    for (int j = 0; j < along; ++j) {
        for (int i = 0; i < across; ++i) {
            // A row holds across + 1 = 11 vertices, so `c` lies one row further towards -z: the
            // first quad uses 0, 1, 11 and 12.
            const auto a = static_cast<std::uint32_t>(j * (across + 1) + i);
            const std::uint32_t b = a + 1, c = a + across + 1, d = c + 1;
            // Facing +y: counter-clockwise seen from above.
            tri.insert(tri.end(), {a, b, c, b, d, c});
        }
    }
    m.SetVertices(std::move(v));
    m.SetUv(std::move(uv));
    m.SetTriangles(std::move(tri));
    // Comes after SetVertices because the number of normals is read back from the mesh.
    m.SetNormals(std::vector<Vec3>(m.vertexCount(), Vec3{0.0f, 1.0f, 0.0f}));
    return std::make_shared<Mesh>(std::move(m));
}

std::shared_ptr<Mesh> Tree() {
    Assembly a;
    // A trunk 1.6 tall centred at 0.8 stands on y = 0. Trunk and crown are separate submeshes so
    // that each can take its own material.
    a.Add(Primitives::Cylinder(0.28f, 1.6f, 8), At({0.0f, 0.8f, 0.0f}), 0);
    a.Add(Primitives::Sphere(1.7f, 10, 7), At({0.0f, 2.3f, 0.0f}), 1);
    a.Add(Primitives::Sphere(1.2f, 10, 7), At({0.45f, 2.0f, 0.3f}), 1);
    a.Add(Primitives::Sphere(1.1f, 10, 7), At({-0.4f, 2.9f, -0.2f}), 1);
    return a.Build("ParkTree");
}

std::shared_ptr<Mesh> Bench() {
    Assembly a;
    // The seat slats are 0.14 wide and 0.16 apart, leaving gaps of 0.02. The legs end at 0.43,
    // just inside slats that begin at 0.425, so no light shows between them.
    for (int i = 0; i < 3; ++i) a.Box({0.14f, 0.05f, 1.7f}, {0.05f + 0.16f * static_cast<float>(i), 0.45f, 0.0f});
    for (int i = 0; i < 2; ++i) a.Box({0.04f, 0.12f, 1.7f}, {-0.1f, 0.62f + 0.16f * static_cast<float>(i), 0.0f});
    for (float z : {-0.7f, 0.7f}) {
        a.Box({0.42f, 0.43f, 0.07f}, {0.12f, 0.215f, z});
        a.Box({0.05f, 0.48f, 0.07f}, {-0.1f, 0.66f, z});
    }
    return a.Build("ParkBench");
}

std::shared_ptr<Mesh> Wall() {
    Assembly a;
    a.Box({0.3f, 0.45f, 2.5f}, {0.0f, 0.225f, 0.0f});
    // The coping starts where the wall ends, at 0.49 - 0.04 = 0.45, and juts out 0.04 at the sides
    // and 0.05 at the ends.
    a.Box({0.38f, 0.08f, 2.6f}, {0.0f, 0.49f, 0.0f});
    return a.Build("ParkWall");
}

// A rounded surgical mask over the mouth and nose, in front of the head (head bone space).
std::shared_ptr<Mesh> Mask() {
    Assembly a;
    // Fitted to the head ball of BuildPersonModel, whose centre is 0.15 above the head bone: the
    // mask sits 0.05 lower and 0.075 further forward. If that ball moves or changes size, this has
    // to follow.
    a.Add(Primitives::Sphere(0.22f, 12, 8), At({0.0f, 0.1f, 0.075f}, {1.05f, 0.55f, 0.6f}), 0);
    a.Box({0.3f, 0.012f, 0.012f}, {0.0f, 0.13f, 0.0f});
    return a.Build("ParkMask");
}

}  // namespace

ParkScenery BuildParkScenery() {
    ParkScenery s;
    s.ground = Ground();
    // Juts out 0.2 beyond the lawn at the sides and 0.1 at the ends. The box is centred on its
    // origin, so its top lies 0.25 above wherever it is placed.
    s.base = std::make_shared<Mesh>(Primitives::Box({10.4f, 0.5f, 15.2f}));
    s.tree = Tree();
    s.bench = Bench();
    s.wall = Wall();
    s.mask = Mask();
    s.groundMaterial = Textured("ParkGround", GroundTexture(), ShaderKind::lit);
    s.baseMaterial = Make("ParkEarth", {0.47f, 0.34f, 0.22f, 1.0f});
    s.trunk = Textured("ParkTrunk", Solid("ParkBark", {0.45f, 0.3f, 0.18f, 1.0f}, {0.35f, 0.22f, 0.13f, 1.0f}, 3u),
                       ShaderKind::transparent);
    const Color tints[] = {{1.0f, 1.0f, 1.0f, 1.0f},
                           {0.85f, 1.0f, 0.8f, 1.0f},
                           {1.0f, 0.95f, 0.75f, 1.0f},
                           {0.9f, 1.0f, 0.9f, 1.0f},
                           {0.8f, 0.95f, 0.85f, 1.0f}};
    auto leaves = Solid("ParkLeaves", {0.36f, 0.7f, 0.32f, 1.0f}, {0.28f, 0.58f, 0.26f, 1.0f}, 11u);
    for (int i = 0; i < 5; ++i) {
        const std::string name = "ParkCrown" + std::to_string(i + 1);
        // The crowns share one leaf texture but have a material each, so tinting or fading one
        // tree leaves the others alone.
        auto crown = Textured(name.c_str(), leaves, ShaderKind::transparent);
        crown->SetColor(tints[i]);
        s.crowns.push_back(crown);
    }
    s.wood = Textured("ParkWood", Solid("ParkWood", {0.62f, 0.42f, 0.24f, 1.0f}, {0.5f, 0.33f, 0.19f, 1.0f}, 7u),
                      ShaderKind::transparent);
    s.brick = Textured("ParkBrick", BrickTexture(), ShaderKind::transparent);
    s.maskMaterial = Textured("ParkMask", Solid("ParkMask", {0.7f, 0.88f, 0.96f, 1.0f}, {0.62f, 0.8f, 0.9f, 1.0f}, 9u),
                              ShaderKind::transparent);
    return s;
}

// The array reference accepts exactly five colours; any other count fails to compile. The colour
// sits in the material itself, so writing "_Color" later replaces it, unlike with PlayerMaterials.
std::vector<std::shared_ptr<Material>> PersonMaterials(const char* name, const Color (&colours)[5]) {
    static const char* const slots[] = {"Skin", "Shirt", "Trousers", "Shoes", "Hair"};
    std::vector<std::shared_ptr<Material>> m;
    for (int i = 0; i < 5; ++i) {
        const std::string full = std::string(name) + slots[i];
        m.push_back(Make(full.c_str(), colours[i], ShaderKind::transparent));
    }
    return m;
}

std::vector<std::shared_ptr<Material>> PlayerMaterials() {
    // A sky-blue running shirt and deep-sky shorts stand out against the lawn.
    const Color colours[] = {{0.96f, 0.78f, 0.62f, 1.0f},
                             {0.31f, 0.66f, 0.88f, 1.0f},
                             {0.12f, 0.37f, 0.55f, 1.0f},
                             {0.95f, 0.95f, 0.95f, 1.0f},
                             {0.3f, 0.2f, 0.12f, 1.0f}};
    static const char* const slots[] = {"PlayerSkin", "PlayerShirt", "PlayerShorts", "PlayerShoes", "PlayerHair"};
    std::vector<std::shared_ptr<Material>> m;
    for (int i = 0; i < 5; ++i) {
        // Each slot has its own seed, 21 to 25, so the specks, 10 % darker than the cloth, do not
        // line up between slots.
        m.push_back(Textured(slots[i], Solid(slots[i], colours[i], Shade(colours[i], 0.9f), 21u + static_cast<std::uint32_t>(i)),
                             ShaderKind::transparent));
    }
    return m;
}

}  // namespace content
