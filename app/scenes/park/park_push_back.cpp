// The player's push-back: in dust the player drifts backwards out of the scene, fading out
// over the last unit before -7 and falling silent there; on a clear day it jogs back to 0,
// fading in over the first unit after -7. Runs on the frame time, so it holds during a pause.
#include <algorithm>

#include "app/core/main_controller.h"
#include "app/scenes/park/park_scene.h"
#include "engine/render/mesh_renderer.h"

namespace app {

using engine::Color;
using engine::Material;
using engine::NextFrame;

engine::Routine ParkScene::PlayerPushBack() {
    if (!playerAnim) co_return;
    engine::Transform& trans = playerAnim->object().transform();
    const engine::Ref<engine::GameObject> player = playerAnim->object().handle();
    std::vector<std::shared_ptr<Material>> playerMat;
    if (auto* body = player->GetBehaviourInChildren<engine::SkinnedMeshRenderer>(true)) playerMat = body->materials();
    std::shared_ptr<Material> maskMat;
    if (playerMask) {
        if (auto* mask = playerMask->GetBehaviourInChildren<engine::MeshRenderer>(true)) maskMat = mask->material();
    }
    const Color colorOrigin{1.0f, 1.0f, 1.0f, 1.0f};
    const Color colorTrans{1.0f, 1.0f, 1.0f, 0.0f};
    const float pushSpeed = 0.9f;
    const float speedMultiplier = fastSpeed / 1.8f;

    auto paint = [&](const Color& colour) {
        if (maskMat) maskMat->SetColor(engine::mainColorProperty, colour);
        for (const auto& m : playerMat) m->SetColor(engine::mainColorProperty, colour);
    };
    auto fade = [&](float z) { paint(engine::Lerp(colorOrigin, colorTrans, std::clamp(-6.0f - z, 0.0f, 1.0f))); };
    // Without a mask the player's first material tells whether the end colour is set.
    auto shows = [&](const Color& colour) {
        const std::shared_ptr<Material>& probe = maskMat ? maskMat : playerMat.empty() ? maskMat : playerMat.front();
        return probe != nullptr && probe->GetColor(engine::mainColorProperty) == colour;
    };

    for (;;) {
        if (!player) co_return;
        const float z = trans.localPosition().z;
        if (Paused()) {
            // The pause holds the player's animator itself.
        } else if (!Sunny() || z != 0.0f) {
            if (!Sunny()) {
                playerAnim->speed = speedMultiplier * 1.8f;
                if (z > -7.0f) {
                    if (z < -6.0f) fade(z);
                    trans.SetLocalPosition(trans.localPosition() +
                                           engine::Vec3{0.0f, 0.0f, -(pushSpeed * Time().deltaTime * speedMultiplier)});
                } else {
                    if (!shows(colorTrans)) {
                        paint(colorTrans);
                        if (audioSource) audioSource->volume = 0.0f;
                    }
                    trans.SetLocalPosition({0.0f, 0.0f, -7.0f});
                }
            } else {
                playerAnim->speed = speedMultiplier * 1.5f;
                if (audioSource) audioSource->volume = 0.5f;
                if (z < 0.0f) {
                    if (z < -6.0f) fade(z);
                    trans.SetLocalPosition(trans.localPosition() + engine::Vec3{0.0f, 0.0f, Time().deltaTime});
                } else {
                    if (!shows(colorOrigin)) paint(colorOrigin);
                    trans.SetLocalPosition({0.0f, 0.0f, 0.0f});
                }
            }
        } else {
            playerAnim->speed = speedMultiplier;
        }
        co_await NextFrame();
    }
}

}  // namespace app
