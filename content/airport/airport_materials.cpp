/*
 * Builds the diorama's look in code: flat-coloured materials plus two small textures drawn pixel
 * by pixel, with no image files read. BuildAirportMaterials runs everything through Make, and the
 * two pads go on through Pad, which adds a texture and an offset. That offset and
 * DistanceFromPadCentre are a matched pair: the pattern is drawn around v = 0.75 because the
 * offset moves the pad's middle there. Change one and the other has to follow.
 */
#include "content/airport/airport_materials.h"

#include <cmath>

#include "engine/render/texture.h"

namespace content {

namespace {

using engine::Color;
using engine::Material;
using engine::ShaderKind;
using engine::Texture;

std::shared_ptr<Material> Make(const char* name, Color colour, ShaderKind shader = ShaderKind::lit) {
    auto m = std::make_shared<Material>(name, shader);
    m->SetColor(colour);
    return m;
}

constexpr int padWidth = 64;
constexpr int padHeight = 16;

// The pads show at a vertical offset of -0.75, so the pattern is centred on
// v = 0.75 of the texture, where the middle of the pad samples it.
float DistanceFromPadCentre(int y) {
    // Measured at the texel's middle, so the rows lie symmetrically about the centre: rows 11 and
    // 12 are both 0.03125 away.
    const float v = (static_cast<float>(y) + 0.5f) / padHeight;
    float d = v - 0.75f;
    // The texture repeats in v, so the shorter way round counts. Row 0 has v = 0.03125 and d =
    // -0.71875, which becomes 0.28125. No upper wrap is needed, as d stays below 0.25.
    if (d < -0.5f) d += 1.0f;
    return std::fabs(d);
}

// Two chevrons per repeat pointing along u; the repeat wraps seamlessly.
std::shared_ptr<Texture> RunningPadTexture() {
    auto t = std::make_shared<Texture>(padWidth, padHeight, engine::TextureFormat::rgba32, "SignalPadRunning");
    const Color dark{0.05f, 0.08f, 0.06f, 1.0f};
    const Color lit{0.3f, 1.0f, 0.45f, 1.0f};
    for (int y = 0; y < padHeight; ++y) {
        const float d = DistanceFromPadCentre(y);
        for (int x = 0; x < padWidth; ++x) {
            // Doubling before the fmod gives two repeats of 32 texels each, both running u from 0
            // to 1.
            const float u = std::fmod((static_cast<float>(x) + 0.5f) / padWidth * 2.0f, 1.0f);
            // The band's middle lies at u = 0.5 + d, so it bends evenly to both sides of the
            // centre row. With d below 0.3 and a half-width of 0.12 it ends before u = 0.92 and
            // never crosses the seam.
            const float tip = std::fabs(u - 0.5f - d);
            t->SetPixel(x, y, d < 0.3f && tip < 0.12f ? lit : dark);
        }
    }
    t->SetWrapMode(engine::TextureWrapMode::repeat);
    return t;
}

std::shared_ptr<Texture> StoppedPadTexture() {
    auto t = std::make_shared<Texture>(padWidth, padHeight, engine::TextureFormat::rgba32, "SignalPadStopped");
    const Color dark{0.08f, 0.05f, 0.05f, 1.0f};
    const Color red{1.0f, 0.15f, 0.1f, 1.0f};
    for (int y = 0; y < padHeight; ++y) {
        // One colour for a whole row: rows 9 to 14 are red, the rest dark.
        const Color c = DistanceFromPadCentre(y) < 0.18f ? red : dark;
        for (int x = 0; x < padWidth; ++x) t->SetPixel(x, y, c);
    }
    t->SetWrapMode(engine::TextureWrapMode::repeat);
    return t;
}

std::shared_ptr<Material> Pad(const char* name, std::shared_ptr<Texture> texture) {
    auto m = Make(name, {1.0f, 1.0f, 1.0f, 1.0f}, ShaderKind::unlit);
    m->SetMainTexture(std::move(texture));
    // In v the pad's middle goes from 0.5 to -0.25, which the repeat wrap mode turns into 0.75.
    m->SetMainTextureOffset({-0.75f, -0.75f});
    return m;
}

}  // namespace

AirportMaterials BuildAirportMaterials() {
    AirportMaterials m;
    m.grass = Make("Grass", {0.45f, 0.68f, 0.35f, 1.0f});
    m.tarmac = Make("Tarmac", {0.3f, 0.31f, 0.33f, 1.0f});
    m.marking = Make("Marking", {0.95f, 0.95f, 0.9f, 1.0f});
    m.wall = Make("TerminalWall", {0.88f, 0.86f, 0.8f, 1.0f});
    m.glass = Make("Glass", {0.35f, 0.6f, 0.8f, 1.0f});
    m.roof = Make("Roof", {0.55f, 0.57f, 0.6f, 1.0f});
    m.planeBody = Make("PlaneBody", {0.97f, 0.97f, 0.98f, 1.0f}, ShaderKind::transparent);
    m.livery[0] = Make("LiveryBlue", {0.1f, 0.3f, 0.75f, 1.0f}, ShaderKind::transparent);
    m.livery[1] = Make("LiveryRed", {0.8f, 0.15f, 0.15f, 1.0f}, ShaderKind::transparent);
    m.livery[2] = Make("LiveryTeal", {0.05f, 0.6f, 0.55f, 1.0f}, ShaderKind::transparent);
    // The one colour here with an alpha below 1, so the ground shows through the shadow.
    m.shadow = Make("PlaneShadow", {0.0f, 0.0f, 0.0f, 0.35f}, ShaderKind::transparent);
    m.liftBody = Make("LiftBody", {0.95f, 0.75f, 0.1f, 1.0f}, ShaderKind::transparent);
    m.liftDeck = Make("LiftDeck", {0.4f, 0.4f, 0.42f, 1.0f}, ShaderKind::transparent);
    m.beacon = Make("Beacon", {1.0f, 0.5f, 0.0f, 1.0f}, ShaderKind::unlit);
    m.container = Make("Container", {0.2f, 0.45f, 0.7f, 1.0f}, ShaderKind::transparent);
    m.containerBand = Make("ContainerBand", {0.95f, 0.95f, 0.95f, 1.0f}, ShaderKind::unlit);
    m.edgeLight = Make("EdgeLight", {1.0f, 0.85f, 0.4f, 1.0f}, ShaderKind::unlit);
    m.padRunning = Pad("SignalPadRunning", RunningPadTexture());
    m.padStopped = Pad("SignalPadStopped", StoppedPadTexture());
    return m;
}

}  // namespace content
