#include "runner/track/export_targets.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "content/brochure_files.h"
#include "engine/ar/content_folder.h"
#include "engine/ar/vision/target_dataset.h"

namespace runner {

namespace {

bool Copy(const std::filesystem::path& from, const std::filesystem::path& to, std::ostream& out, std::ostream& err) {
    std::error_code error;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        err << "kelvaro export-targets: cannot copy " << from.string() << " to " << to.string() << " (" << error.message()
            << ")\n";
        return false;
    }
    out << to.string() << '\n';
    return true;
}

}  // namespace

int RunExportTargets(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1 || args[0].empty()) {
        err << "usage: kelvaro export-targets DIR\n";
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
    const std::filesystem::path target = args[0];
    std::error_code error;
    std::filesystem::create_directories(target, error);
    if (error) {
        err << "kelvaro export-targets: cannot create " << target.string() << " (" << error.message() << ")\n";
        return 1;
    }
    bool ok = true;
    for (const engine::vision::DatasetEntry& e : *entries) {
        ok = Copy(dataset / e.file, target / (e.name + ".png"), out, err) && ok;
    }
    ok = Copy(*content / "ARBrochure.pdf", target / "ARBrochure.pdf", out, err) && ok;
    return ok ? 0 : 1;
}

}  // namespace runner
