#include "runner/windowed/picture_warmup.h"

#include "engine/core/scene.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"

namespace runner {

PictureWarmup::PictureWarmup(const engine::Scene& scene) {
    for (const engine::Image* image : scene.FindAll<engine::Image>()) {
        if (image->sprite != nullptr && image->sprite->texture() != nullptr) pictures_.push_back(image->sprite->texture());
    }
    worker_ = std::thread([this] {
        for (const auto& picture : pictures_) picture->rawData();
    });
}

PictureWarmup::~PictureWarmup() { worker_.join(); }

}  // namespace runner
