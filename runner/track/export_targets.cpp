#include "runner/track/export_targets.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "content/brochure_files.h"
#include "engine/ar/content_folder.h"
#include "engine/ar/vision/target_dataset.h"
#include "engine/platform/file_io.h"

namespace runner {

namespace {

constexpr std::string_view kUsage = "usage: kelvaro export-targets DIR [--force]\n";

struct Export {
    std::filesystem::path from;
    std::filesystem::path to;
};

// What is at `path` itself, a link not followed.
bool Occupied(const std::filesystem::path& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// Writes every file whole or not at all. On a failure the files this run created are removed
// again, so the folder is left as it was found (files replaced under --force stay new).
bool WriteAll(const std::vector<Export>& exports, bool force, std::ostream& out, std::ostream& err) {
    std::vector<std::filesystem::path> created;
    auto undo = [&] {
        for (const std::filesystem::path& file : created) std::filesystem::remove(file);
    };
    for (const Export& e : exports) {
        std::string error;
        int errorNumber = 0;
        const std::optional<std::string> bytes = engine::ReadFileContents(e.from, error, errorNumber);
        if (!bytes) {
            err << "kelvaro export-targets: " << error << '\n';
            undo();
            return false;
        }
        const bool replacing = Occupied(e.to);
        // A new file replaces a link at the destination; the link's target is never written.
        if (!engine::WriteFileAtomically(e.to, *bytes, error, 0666, force)) {
            err << "kelvaro export-targets: " << error << '\n';
            undo();
            return false;
        }
        if (!replacing) created.push_back(e.to);
    }
    for (const Export& e : exports) out << e.to.string() << '\n';
    return true;
}

}  // namespace

int RunExportTargets(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool force = false;
    std::optional<std::filesystem::path> target;
    for (const std::string& arg : args) {
        if (arg == "--force") {
            force = true;
        } else if (!target && !arg.empty()) {
            target = arg;
        } else {
            err << kUsage;
            return 2;
        }
    }
    if (!target) {
        err << kUsage;
        return 2;
    }
    const std::optional<std::filesystem::path> content = engine::FindContentFolder(content::brochureBuildFolder);
    if (!content) {
        err << "kelvaro export-targets: no content folder next to the program; set " << engine::kContentFolderVariable
            << '\n';
        return 1;
    }
    const std::filesystem::path dataset = *content / "AR_Kelvaro";
    std::string problem;
    const std::optional<std::vector<engine::vision::DatasetEntry>> entries = engine::vision::ReadManifest(dataset, problem);
    if (!entries) {
        err << "kelvaro export-targets: cannot read the dataset in " << dataset.string() << ": " << problem << '\n';
        return 1;
    }
    std::vector<Export> exports;
    for (const engine::vision::DatasetEntry& e : *entries) exports.push_back({dataset / e.file, *target / (e.name + ".png")});
    exports.push_back({*content / "ARBrochure.pdf", *target / "ARBrochure.pdf"});
    // Checked before anything is written, so a refusal leaves no half export behind.
    if (!force) {
        bool clear = true;
        for (const Export& e : exports) {
            if (!Occupied(e.to)) continue;
            err << "kelvaro export-targets: " << e.to.string() << " exists; give --force to replace it\n";
            clear = false;
        }
        if (!clear) return 1;
    }
    std::error_code error;
    std::filesystem::create_directories(*target, error);
    if (error) {
        err << "kelvaro export-targets: cannot create " << target->string() << " (" << error.message() << ")\n";
        return 1;
    }
    return WriteAll(exports, force, out, err) ? 0 : 1;
}

}  // namespace runner
