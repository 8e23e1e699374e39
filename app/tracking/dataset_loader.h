#pragma once
// Loads the brochure's image-target dataset once the tracker has started and adopts
// the target objects the tracker creates for it: renamed, moved below this object
// (so they sit below the main controller), given a TrackableHandler and left
// inactive until scanning starts.

#include "engine/core/scene.h"

namespace app {

class DatasetLoader : public engine::BehaviourOf<DatasetLoader> {
public:
    static void Reflect(engine::TypeBuilder<DatasetLoader>& t);

    void Start() override;
    void OnDestroy() override;

    void LoadCallback();

private:
    bool loaded_ = false;
};

}  // namespace app
