/*
 * Opens the data folder on first request, using a fresh scratch folder when no path was set, and
 * cleans up at destruction.
 */
#include "engine/platform/data_folder_service.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

DataFolderService::~DataFolderService() {
    if (!scratch_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(scratch_, ignored);
    }
}

void DataFolderService::SetPath(const std::filesystem::path& path) {
    // Destroys any earlier DataFolder, so references already obtained from folder() dangle after
    // this call.
    folder_ = std::make_unique<DataFolder>(path, scene_.log());
}

DataFolder& DataFolderService::folder() {
    if (!folder_) {
        std::error_code error;
        std::filesystem::path base = std::filesystem::temp_directory_path(error);
        std::string pattern = ((error ? std::filesystem::path("/tmp") : base) / "kelvaro-data-XXXXXX").string();
        // When mkdtemp fails, DataFolder tries again to create the folder and logs why it cannot.
        mkdtemp(pattern.data());
        // Set only on this path, so the destructor never removes a folder given to SetPath.
        scratch_ = pattern;
        folder_ = std::make_unique<DataFolder>(scratch_, scene_.log());
    }
    return *folder_;
}

}  // namespace engine
