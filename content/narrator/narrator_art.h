#pragma once
// The narrator's pictures, drawn in memory in the app's palette: a round sky-blue
// figure with a face, its mouth (scaled open and shut as it speaks) and its waving
// hand. Same pixels on every run.

#include <memory>

#include "engine/render/sprite.h"

namespace content {

struct NarratorArt {
    std::shared_ptr<engine::Sprite> body;
    std::shared_ptr<engine::Sprite> mouth;
    std::shared_ptr<engine::Sprite> hand;
};

NarratorArt DrawNarratorArt();

}  // namespace content
