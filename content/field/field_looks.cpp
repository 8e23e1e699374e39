/*
 * Paints the field's surfaces in code and packs them into one FieldLooks. BuildFieldLooks gives
 * the ground, plant and carrot parts plain lit colours, and sends each vegetable through
 * Vegetable, which pairs two textured materials with two rotten textures. Both painters work texel
 * by texel, taking patterns from Noise, which blends corner values from Hash, and colours from
 * Mix. Nothing is cached, so a second call builds a separate set.
 */
#include "content/field/field_looks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace content {

namespace {

using engine::Color;
using engine::Material;
using engine::Texture;

constexpr int textureSize = 32;

std::shared_ptr<Material> Lit(const char* name, Color colour) {
    auto m = std::make_shared<Material>(name, engine::ShaderKind::lit);
    m->SetColor(colour);
    return m;
}

// A value in [0, 1) per cell, the same on every run.
float Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Only the low 24 bits are kept because a float holds them exactly: the largest result is
    // 16777215 / 16777216, still below 1.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

// Smooth noise over cells of `cell` pixels, wrapping round the texture in u.
float Noise(int x, int y, int cell, int seed) {
    const int cells = textureSize / cell;
    const float fx = static_cast<float>(x) / static_cast<float>(cell);
    const float fy = static_cast<float>(y) / static_cast<float>(cell);
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    // Wrapping the column makes the right edge blend into the left: with cell 8, x = 31 gives x0 =
    // 3 and tx = 0.875, and the corner to its right, column 4, becomes column 0. Rows are not
    // wrapped.
    auto at = [&](int cx, int cy) { return Hash(cx % cells, cy, seed); };
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
    return a + (b - a) * ty;
}

Color Mix(Color a, Color b, float t) {
    // Rotten relies on this clamp: its weight (n - 0.45) * 4 is negative for n below 0.45 and
    // passes 1 above 0.7.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

// A glossy skin: the colour with a soft lighter streak along the length and faint grain.
std::shared_ptr<Texture> Fresh(const std::string& name, Color colour, int seed) {
    auto t = std::make_shared<Texture>(textureSize, textureSize, engine::TextureFormat::rgba32, name);
    const Color shine = Mix(colour, {1.0f, 1.0f, 1.0f, 1.0f}, 0.45f);
    for (int y = 0; y < textureSize; ++y) {
        for (int x = 0; x < textureSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / textureSize;
            // A bell curve centred at u = 0.3, down to 1/e at 0.06 (about two texels) either side.
            // It has faded to almost nothing at both edges, so the streak leaves no seam where the
            // texture repeats.
            const float streak = std::exp(-std::pow((u - 0.3f) / 0.06f, 2.0f));
            const float grain = 0.06f * (Noise(x, y, 4, seed) - 0.5f);
            Color c = Mix(colour, shine, streak);
            c = {c.r + grain, c.g + grain, c.b + grain, 1.0f};
            t->SetPixel(x, y, c);
        }
    }
    t->SetWrapMode(engine::TextureWrapMode::repeat);
    return t;
}

// Rot: the skin gone dull olive-brown, sunken black-brown blotches and pale grey
// mould spreading from them.
std::shared_ptr<Texture> Rotten(const std::string& name, Color colour, int seed) {
    auto t = std::make_shared<Texture>(textureSize, textureSize, engine::TextureFormat::rgba32, name);
    const Color dull = Mix(colour, {0.33f, 0.27f, 0.14f, 1.0f}, 0.75f);
    const Color blotch{0.12f, 0.08f, 0.04f, 1.0f};
    const Color mould{0.78f, 0.79f, 0.72f, 1.0f};
    for (int y = 0; y < textureSize; ++y) {
        for (int x = 0; x < textureSize; ++x) {
            const float n = Noise(x, y, 8, seed);
            const float fine = Noise(x, y, 2, seed + 7);
            Color c = Mix(dull, blotch, (n - 0.45f) * 4.0f);
            // Where n passes 0.62 the blotch is already at least 68% mixed in, so mould grows only
            // inside the dark patches. It is at full strength once fine reaches 0.8.
            if (n > 0.62f && fine > 0.55f) c = Mix(c, mould, (fine - 0.55f) * 4.0f);
            const float grain = 0.08f * (Hash(x, y, seed + 3) - 0.5f);
            t->SetPixel(x, y, {c.r + grain, c.g + grain, c.b + grain, 1.0f});
        }
    }
    t->SetWrapMode(engine::TextureWrapMode::repeat);
    return t;
}

std::shared_ptr<Material> Textured(const std::string& name, std::shared_ptr<Texture> texture) {
    auto m = Lit(name.c_str(), {1.0f, 1.0f, 1.0f, 1.0f});
    m->SetMainTexture(std::move(texture));
    return m;
}

VegetableLook Vegetable(const std::string& name, Color skin, int seed) {
    const Color capGreen{0.3f, 0.55f, 0.2f, 1.0f};
    VegetableLook look;
    // Index 0 is the body and 1 the cap, matching VegetableMesh's submeshes. The rotten textures
    // are pushed in the same order, so one index fits both lists.
    look.materials.push_back(Textured(name + "Skin", Fresh(name + "Skin", skin, seed)));
    look.materials.push_back(Textured(name + "Cap", Fresh(name + "Cap", capGreen, seed + 1)));
    look.rottenTextures.push_back(Rotten(name + "SkinRotten", skin, seed));
    look.rottenTextures.push_back(Rotten(name + "CapRotten", {0.2f, 0.25f, 0.1f, 1.0f}, seed + 1));
    return look;
}

}  // namespace

FieldLooks BuildFieldLooks() {
    FieldLooks l;
    l.soil = Lit("Soil", {0.47f, 0.33f, 0.2f, 1.0f});
    l.grass = Lit("FieldGrass", {0.42f, 0.68f, 0.33f, 1.0f});
    l.furrow = Lit("Furrow", {0.34f, 0.23f, 0.14f, 1.0f});
    l.leaves = Lit("PlantLeaves", {0.36f, 0.73f, 0.39f, 1.0f});
    l.stem = Lit("PlantStem", {0.27f, 0.5f, 0.22f, 1.0f});
    l.carrotLeaves = Lit("CarrotLeaves", {0.35f, 0.7f, 0.25f, 1.0f});
    l.carrotShoulder = Lit("CarrotShoulder", {0.95f, 0.5f, 0.1f, 1.0f});
    // Painting a vegetable uses seeds from its own up to 8 above it, so these are spaced wider
    // than that to keep the patterns apart.
    l.eggplant = Vegetable("Eggplant", {0.33f, 0.13f, 0.4f, 1.0f}, 11);
    l.redPepper = Vegetable("RedPepper", {0.85f, 0.12f, 0.08f, 1.0f}, 23);
    l.goldenPepper = Vegetable("GoldenPepper", {1.0f, 0.78f, 0.1f, 1.0f}, 37);
    return l;
}

}  // namespace content
