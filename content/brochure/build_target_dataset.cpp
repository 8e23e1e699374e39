// Build-time generator of the tracker dataset: writes the manifest for the brochure's target
// pictures in DATASET_DIR and computes their features cache.
//   build_target_dataset DATASET_DIR

#include <iostream>
#include <string>
#include <vector>

#include "content/brochure/brochure_document.h"
#include "engine/ar/vision/target_dataset.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: build_target_dataset DATASET_DIR\n";
        return 2;
    }
    std::vector<engine::vision::DatasetEntry> entries;
    for (const content::BrochureTarget& target : content::BrochureTargets()) {
        entries.push_back({target.name, target.name + ".png", content::kPrintedTargetWidth});
    }
    std::string problem;
    if (!engine::vision::WriteManifest(argv[1], entries, problem)) {
        std::cerr << "build_target_dataset: " << problem << '\n';
        return 1;
    }
    engine::Log log;
    return engine::vision::BuildFeatureCache(argv[1], log) ? 0 : 1;
}
