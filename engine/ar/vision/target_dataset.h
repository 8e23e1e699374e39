#pragma once
// An image-target dataset on disk: a folder named after the dataset holding
//   dataset.txt    one line per target: "target NAME FILE PRINTED_WIDTH_METRES"
//   FILE           each target's picture (PNG)
//   features.bin   the targets' precomputed features, each tagged with a hash of the
//                  picture file it came from
// Loading uses the cached features of every picture whose hash still matches and computes
// the others afresh (writing the cache back when the folder allows), so an edited picture
// never meets stale features.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/ar/vision/target_model.h"

namespace engine {
class Log;
}

namespace engine::vision {

struct DatasetEntry {
    std::string name;
    std::string file;
    double printedWidthMetres = 0.0;
};

inline constexpr const char* kManifestFile = "dataset.txt";
inline constexpr const char* kFeatureCacheFile = "features.bin";

bool WriteManifest(const std::filesystem::path& folder, const std::vector<DatasetEntry>& entries, std::string& problem);

// Nothing, with `problem` saying what is wrong, when the manifest is missing or malformed.
std::optional<std::vector<DatasetEntry>> ReadManifest(const std::filesystem::path& folder, std::string& problem);

// Loads every target of the dataset in `folder`. Nothing when the manifest or any picture is
// missing or unreadable; the log says which and why.
std::optional<std::vector<TargetModel>> LoadTargetModels(const std::filesystem::path& folder, Log& log);

// Computes all features and writes the cache; used at build time.
bool BuildFeatureCache(const std::filesystem::path& folder, Log& log);

}  // namespace engine::vision
