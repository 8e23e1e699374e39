#include "runner/headless/data_dir_check.h"

#include <system_error>

#include "engine/platform/file_io.h"

namespace runner {

std::string CheckDataFolder(const std::filesystem::path& dir) {
    const std::string shown = "'" + dir.string() + "'";
    std::error_code error;
    if (std::filesystem::exists(dir, error) && !std::filesystem::is_directory(dir, error)) {
        return shown + " exists but is not a folder";
    }
    // The app's private data: only its own user may look inside.
    if (std::string problem = engine::CreateFolders(dir, 0700); !problem.empty()) return problem;
    // Probe files of runs killed before they could remove them.
    engine::RemoveStaleTemporaries(dir);
    if (std::string problem = engine::ProbeWritable(dir); !problem.empty()) {
        return "cannot write into " + shown + " (" + problem + ")";
    }
    return {};
}

}  // namespace runner
