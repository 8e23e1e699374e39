/*
 * Makes one soft-edged look and places it as often as needed. BuildContactShadowLook is called
 * once for the mesh and material, and ContactShadow then adds an object that points to both and
 * differs only in position and scale.
 */
#include "content/contact_shadow.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/texture.h"

namespace content {

namespace {

// Dark in the middle, fading out over the outer third, with rounded corners: a shadow
// under boxes and round things alike.
std::shared_ptr<engine::Texture> ShadowTexture() {
    // The colour stays white and only alpha varies, which leaves the tint to the material.
    constexpr int size = 64;
    auto texture = std::make_shared<engine::Texture>(size, size, engine::TextureFormat::rgba32, "ContactShadow");
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance of the pixel's centre from the middle, 0 to 1, folded so that both halves
            // match: x = 0 and x = 63 both give 0.984.
            const float u = std::abs((static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f);
            const float v = std::abs((static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f);
            // A superellipse: between a disc and a square.
            const float d = std::pow(std::pow(u, 4.0f) + std::pow(v, 4.0f), 0.25f);
            // Alpha is full up to d = 0.55 and zero from d = 1. The smoothstep below eases both
            // ends: d = 0.775 gives t = 0.5 and alpha 0.5.
            const float t = std::clamp((1.0f - d) / 0.45f, 0.0f, 1.0f);
            texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, t * t * (3.0f - 2.0f * t)});
        }
    }
    texture->SetWrapMode(engine::TextureWrapMode::clamp);
    return texture;
}

}  // namespace

ContactShadowLook BuildContactShadowLook() {
    ContactShadowLook look;
    // The side length of 1 is what lets ContactShadow use width and depth directly as scale
    // factors.
    look.mesh = std::make_shared<engine::Mesh>(engine::Primitives::Plane(1.0f, 1.0f, 1, 1));
    look.material = std::make_shared<engine::Material>("ContactShadow", engine::ShaderKind::transparent);
    look.material->SetColor({0.12f, 0.16f, 0.2f, 0.45f});
    look.material->SetMainTexture(ShadowTexture());
    return look;
}

// The size is local, so a scaled parent scales its shadow too.
engine::GameObject& ContactShadow(engine::Scene& scene, engine::GameObject& parent, const ContactShadowLook& look,
                                  engine::Vec3 position, float width, float depth) {
    engine::GameObject& o = scene.CreateObject("ContactShadow", &parent);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalScale({width, 1.0f, depth});
    o.AddBehaviour<engine::MeshFilter>().sharedMesh = look.mesh;
    o.AddBehaviour<engine::MeshRenderer>().SetSharedMaterial(look.material);
    return o;
}

}  // namespace content
