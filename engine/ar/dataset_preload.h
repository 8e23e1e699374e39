#pragma once
// A dataset loaded, and the tracker on its targets built, on a worker of its own, so that
// the slow part of loading and activating it is done before the app asks for it. The worker
// reads only the dataset's folder and logs into a log of its own; those lines go into the
// taker's log when the result is taken, on the taker's thread and in the order written, so
// the log reads as if the dataset had been loaded then.
//
//   DataSetPreload preload("Cards", contentFolder / "Cards");
//   ...
//   DataSetPreload::Result r = preload.Take(scene.log());  // waits if the worker still runs

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ar/vision/planar_tracker.h"
#include "engine/ar/vision/target_model.h"
#include "engine/core/log.h"

namespace engine {

class DataSetPreload {
public:
    struct Result {
        // Nothing when the dataset cannot be loaded; the log lines say why.
        std::optional<std::vector<vision::TargetModel>> models;
        // Built on `models` when they loaded.
        std::unique_ptr<vision::PlanarTracker> tracker;
    };

    DataSetPreload(std::string name, std::filesystem::path folder);
    DataSetPreload(const DataSetPreload&) = delete;
    DataSetPreload& operator=(const DataSetPreload&) = delete;
    // Waits for the worker; one still loading skips building the tracker.
    ~DataSetPreload();

    const std::string& name() const { return name_; }

    // Waits for the worker, writes what it logged into `log` and hands over the result.
    // Once only: a second call gives an empty result and logs nothing.
    Result Take(Log& log);

private:
    std::string name_;
    Log log_;
    Result result_;
    // Last, so that it stops before what it fills is destroyed.
    std::jthread worker_;
};

}  // namespace engine
