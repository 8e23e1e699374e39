/*
 * Lists the scene's distinct textures, then starts threads that share the list through one atomic
 * index and ask each texture for its pixels. The list is complete before the first thread starts
 * and is not changed afterwards, so it needs no lock.
 */
#include "runner/windowed/picture_warmup.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/registry_walk.h"
#include "engine/core/scene.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_type.h"

namespace runner {

namespace {

// The first screen's pictures take a few tens of milliseconds each to decode; more workers
// than this would mostly wait for memory.
constexpr unsigned kMostWorkers = 3;

}  // namespace

PictureWarmup::PictureWarmup(const engine::Scene& scene) {
    std::unordered_set<const engine::Texture*> listed;
    const auto list = [&](const std::shared_ptr<engine::Sprite>& sprite) {
        // The set keeps a texture shared by several sprites, or met again in the second pass, from
        // being listed twice.
        if (sprite == nullptr || sprite->texture() == nullptr || !listed.insert(sprite->texture().get()).second) return;
        pictures_.push_back(sprite->texture());
    };
    for (const engine::Image* image : scene.FindAll<engine::Image>()) list(image->sprite);
    const engine::TypeDesc& spriteType = engine::TypeOf<std::shared_ptr<engine::Sprite>>();
    for (engine::Behaviour* behaviour : scene.FindAll<engine::Behaviour>(true)) {
        engine::ForEachValueOf(behaviour->Type(), engine::RegistryAddress(*behaviour), spriteType,
                               [&](void* address) { list(*static_cast<std::shared_ptr<engine::Sprite>*>(address)); });
    }
    // One thread is left for the caller: 8 cores give 3 workers, 2 give 1, and an unknown count,
    // reported as 0, also gives 1.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 2u, kMostWorkers + 1) - 1;
    for (unsigned i = 0; i < workers; ++i) {
        workers_.emplace_back([this] {
            for (std::size_t at; (at = next_.fetch_add(1)) < pictures_.size();) pictures_[at]->rawData();
        });
    }
}

PictureWarmup::~PictureWarmup() {
    // Waits until the workers have gone through the whole list; they use this object's members.
    for (std::thread& worker : workers_) worker.join();
}

}  // namespace runner
