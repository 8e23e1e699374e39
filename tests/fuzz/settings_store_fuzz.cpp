// Fuzz target: any bytes as the settings store's file. Opening must never crash or hang;
// whatever the store keeps, it writes back in a form it reads again without complaint, and
// writing it once more changes nothing.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/settings_store.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvaro-fuzz-settings-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        if (made == nullptr) std::abort();
        return std::filesystem::path(made);
    }();
    return folder;
}

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Empties the folder after each input, so set-aside copies do not pile up.
void Clear() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = Folder() / "settings.txt";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Log log;
    log.SetEcho(false);
    {
        engine::SettingsStore store(file, log);
        // Forces a write of what was kept.
        store.SetInt("fuzz_marker", 1);
        store.DeleteKey("fuzz_marker");
    }
    const std::string written = Contents(file);
    log.ReadNew();
    {
        engine::SettingsStore reopened(file, log);
        if (!log.ReadNew().empty()) std::abort();
        reopened.SetInt("fuzz_marker", 1);
        reopened.DeleteKey("fuzz_marker");
    }
    if (Contents(file) != written) std::abort();
    Clear();
    return 0;
}
