#pragma once
// The narration of one paper of the brochure preview book: clips played back to back.

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/type_builder.h"

namespace app {

struct SoundList {
    std::vector<engine::ClipPtr> audios;

    static void Reflect(engine::TypeBuilder<SoundList>& t) { t.Field("audios", &SoundList::audios); }
};

}  // namespace app
