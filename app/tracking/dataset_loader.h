#pragma once
// Loads the brochure's image-target dataset once the tracker has started and adopts
// the target objects the tracker creates for it: renamed, moved below this object
// (so they sit below the main controller), given a TrackableHandler and left
// inactive until scanning starts.

#include "engine/core/scene.h"

namespace app {

class DatasetLoader : public engine::BehaviourOf<DatasetLoader> {
public:
    // Scene-configured: the scale given to each target object, so that a diorama authored
    // larger than its printed picture stands on the picture rather than beyond it (off the
    // page it takes its own size again).
    float targetScale = 1.0f;

    static void Reflect(engine::TypeBuilder<DatasetLoader>& t);

    void Start() override;
    void OnDestroy() override;

    void LoadCallback();

private:
    bool loaded_ = false;
};

}  // namespace app
