/*
 * Loads a dataset on a worker and hands it over once. The worker alone fills log_ and result_
 * after the constructor starts it, and Take joins it before reading either, so they need no lock.
 */
#include "engine/ar/dataset_preload.h"

#include "engine/ar/vision/target_dataset.h"

namespace engine {

DataSetPreload::DataSetPreload(std::string name, std::filesystem::path folder) : name_(std::move(name)) {
    log_.SetEcho(false);
    worker_ = std::jthread([this, folder = std::move(folder)](std::stop_token stop) {
        result_.models = vision::LoadTargetModels(folder, log_);
        if (result_.models && !stop.stop_requested()) {
            result_.tracker = std::make_unique<vision::PlanarTracker>(*result_.models);
        }
    });
}

DataSetPreload::~DataSetPreload() = default;

DataSetPreload::Result DataSetPreload::Take(Log& log) {
    // A joined thread is no longer joinable, which marks the result as taken.
    if (!worker_.joinable()) return {};
    worker_.join();
    for (const std::string& line : log_.lines()) log.Write(line);
    return std::move(result_);
}

}  // namespace engine
