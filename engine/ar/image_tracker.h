#pragma once
// The tracker behind the tracker service: the simulated one driven by scenario scripts, or
// one that finds the targets in camera images. The service turns what it reports into
// scene objects, placements and notifications, so a tracker never touches the scene itself.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Where a target lies as seen from the AR camera: position in metres along the camera's own
// axes, and the target's rotation relative to the camera. A target's up axis is the normal
// of its printed page.
struct TrackablePose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class ImageTracker {
public:
    virtual ~ImageTracker() = default;

    // The names of the dataset's targets, or nothing when it cannot be loaded; the tracker
    // logs why.
    virtual std::optional<std::vector<std::string>> LoadDataSet(std::string_view name) = 0;
    // Starts the work of loading and activating the named dataset in the background, so that
    // LoadDataSet and ActivateDataSet of that name find it done; they give the same results
    // and log the same lines either way. A tracker whose datasets load quickly ignores it.
    virtual void PreloadDataSet(std::string_view /*name*/) {}
    // Makes a loaded dataset's targets the ones looked for.
    virtual bool ActivateDataSet(std::string_view name) = 0;
    virtual bool Start() = 0;
    // Once per frame, in the tracker-notification phase before notifications go out: look at the newest
    // camera image and report statuses and poses to the TrackerService.
    virtual void ProcessFrame() = 0;
};

}  // namespace engine
