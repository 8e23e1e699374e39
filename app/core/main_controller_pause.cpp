// Pause and resume of the shown diorama: its animators, sounds and particles, the sound
// controller's clips and, on the field, the falling vegetables, which keep their motion.

#include "app/core/main_controller.h"
#include "app/scenes/field/field_scene.h"
#include "app/scenes/field/plant_controller.h"
#include "app/sound/sound_controller.h"
#include "engine/audio/audio_player.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/image.h"

namespace app {

namespace {

void ForParticles(engine::GameObject* root, void (engine::ParticleSystem::*action)(bool)) {
    if (root == nullptr) return;
    for (engine::ParticleSystem* system : root->GetBehavioursInChildren<engine::ParticleSystem>()) (system->*action)(true);
}

}  // namespace

void MainController::PauseProgress(bool status) {
    if (status) {
        Resume();
    } else {
        Pause();
    }
}

void MainController::Pause() {
    pauseBtn->object().GetBehaviour<engine::Image>()->sprite = resumeSpr;
    sController->PauseAllClip();
    if (characterAnimator && !characterHeld_) {
        characterSpeed_ = characterAnimator->speed;
        characterAnimator->speed = 0.0f;
        characterHeld_ = true;
    }
    if (!pageCell) {
        isPaused = true;
        return;
    }

    pageAnims.clear();
    animSpeeds.clear();
    for (engine::Animator* animator : pageCell->GetBehavioursInChildren<engine::Animator>()) {
        pageAnims.push_back(animator->handle());
        animSpeeds.push_back(animator->speed);
        animator->speed = 0.0f;
    }
    for (engine::AudioPlayer* player : pageCell->GetBehavioursInChildren<engine::AudioPlayer>()) player->Pause();
    ForParticles(&*pageCell, &engine::ParticleSystem::Pause);
    ForParticles(effectCell ? &*effectCell : nullptr, &engine::ParticleSystem::Pause);

    saveVelo.clear();
    saveAngVelo.clear();
    savedBodies_.clear();
    for (engine::Rigidbody* body : VegetableBodies()) {
        saveVelo.push_back(body->velocity());
        saveAngVelo.push_back(body->angularVelocity());
        savedBodies_.push_back(body->handle());
        body->SetIsKinematic(true);
    }
    isPaused = true;
}

void MainController::Resume() {
    pauseBtn->object().GetBehaviour<engine::Image>()->sprite = pauseSpr;
    sController->ResumeAllClip();
    if (characterHeld_) {
        if (characterAnimator) characterAnimator->speed = characterSpeed_;
        characterHeld_ = false;
    }
    // What went in between is skipped; what came in between was never frozen.
    for (std::size_t i = 0; i < pageAnims.size() && i < animSpeeds.size(); ++i) {
        if (pageAnims[i]) pageAnims[i]->speed = animSpeeds[i];
    }
    if (pageCell) {
        for (engine::AudioPlayer* player : pageCell->GetBehavioursInChildren<engine::AudioPlayer>()) player->Resume();
        ForParticles(&*pageCell, &engine::ParticleSystem::Play);
    }
    ForParticles(effectCell ? &*effectCell : nullptr, &engine::ParticleSystem::Play);
    for (std::size_t i = 0; i < savedBodies_.size() && i < saveVelo.size() && i < saveAngVelo.size(); ++i) {
        engine::Rigidbody* body = savedBodies_[i].Get();
        if (body == nullptr) continue;
        body->SetIsKinematic(false);
        body->AddForce(saveVelo[i], engine::ForceMode::velocityChange);
        body->AddTorque(saveAngVelo[i], engine::ForceMode::velocityChange);
    }
    savedBodies_.clear();
    isPaused = false;
}

std::vector<engine::Rigidbody*> MainController::VegetableBodies() const {
    std::vector<engine::Rigidbody*> bodies;
    if (!pageCell || pageCell->GetBehaviour<FieldScene>() == nullptr) return bodies;
    // The plants in hierarchy order, each plant's vegetables in list order; a vegetable's body is
    // the first among it and its descendants. One already held still is not the pause's to free.
    for (PlantController* plant : pageCell->GetBehavioursInChildren<PlantController>()) {
        for (const engine::Ref<engine::GameObject>& vegetable : plant->vegis) {
            if (!vegetable) continue;
            engine::Rigidbody* body = vegetable->GetBehaviourInChildren<engine::Rigidbody>();
            if (body != nullptr && !body->isKinematic()) bodies.push_back(body);
        }
    }
    return bodies;
}

}  // namespace app
