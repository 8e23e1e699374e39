/*
 * Runs the track and export commands in-process, with argument lists and string streams in place
 * of a shell, and checks exit codes, output text and the files left on disk. In these tests 0
 * means success, 2 a command line that makes no sense and 1 a sensible one that could not be
 * carried out. Each test builds its own dataset in a fresh folder; the export tests share a
 * fixture that points an environment variable at such a folder.
 */
#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "runner/track/export_targets.h"
#include "runner/track/track_command.h"
#include "tests/unit/engine/ar_tracker/test_pictures.h"

namespace engine::testing {
namespace {

// A final newline adds no empty line, so the size is the number of lines printed.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(TrackCommand, PrintsOneJsonLinePerImageInNameOrder) {
    const std::filesystem::path root = FreshFolder("track");
    WriteTestDataset(root / "AR_Test");
    const std::filesystem::path frames = root / "frames";
    std::filesystem::create_directories(frames);
    vision::ViewPlacement p;
    p.areaFraction = 0.4;
    p.tiltDegrees = 20;
    cv::imwrite((frames / "0001.png").string(), FrameOf(0, p, 3));
    // The same picture, placement and seed as 0001, so the two results can differ only by what the
    // tracker remembers between frames.
    cv::imwrite((frames / "0002.png").string(), FrameOf(0, p, 3));
    // Written last though its name sorts first, so that creation order cannot pass for name order.
    cv::imwrite((frames / "0000.png").string(), FrameOf(-1, p, 3));
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(runner::RunTrackCommand({"--dataset", (root / "AR_Test").string(), frames.string()}, out, err), 0)
        << err.str();
    const auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 3u);
    // Only the start is compared, because the milliseconds that follow differ from run to run.
    EXPECT_EQ(lines[0].rfind("{\"frame\": 0, \"ms\": ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("\"targets\": []}"), std::string::npos);
    // Status 2 comes with the frame where the page first appears; the identical next frame gives
    // 3, as the page is then already being followed.
    EXPECT_NE(lines[1].find("{\"name\": \"target_a\", \"status\": 2, \"corners\": [["), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("\"status\": 3"), std::string::npos) << lines[2];
    EXPECT_EQ(lines[2].substr(0, 12), "{\"frame\": 2,");
}

TEST(TrackCommand, RefusesBadCommandLinesAndUnreadableSources) {
    const std::filesystem::path root = FreshFolder("track-bad");
    WriteTestDataset(root / "AR_Test");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runner::RunTrackCommand({}, out, err), 2);
    EXPECT_EQ(runner::RunTrackCommand({"--dataset"}, out, err), 2);
    EXPECT_EQ(runner::RunTrackCommand({"a", "b"}, out, err), 2);
    // From here on the arguments are well formed but name something that does not exist, which
    // gives 1 instead of 2.
    EXPECT_EQ(runner::RunTrackCommand({"--dataset", (root / "AR_Test").string(), (root / "none.mp4").string()}, out, err), 1);
    EXPECT_EQ(runner::RunTrackCommand({"--dataset", (root / "AR_None").string(), root.string()}, out, err), 1);
    EXPECT_NE(err.str().find("AR_None"), std::string::npos);
    // The stream is shared by all five runs, so this shows that none of them printed a result.
    EXPECT_TRUE(out.str().empty());
}

class ExportTargets : public ::testing::Test {
protected:
    ExportTargets() : content(FreshFolder("export-content")) {
        WriteTestDataset(content / "AR_Kelvaro");
        std::ofstream(content / "ARBrochure.pdf") << "%PDF-1.5";
        ::setenv("KELVARO_CONTENT_DIR", content.c_str(), 1);
    }
    ~ExportTargets() override { ::unsetenv("KELVARO_CONTENT_DIR"); }

    // Empties both streams first, so that a check after a run sees the text of that run alone.
    int Run(std::vector<std::string> args) {
        log.str({});
        err.str({});
        return runner::RunExportTargets(args, log, err);
    }

    // Read in binary, so that comparing two strings compares the files byte for byte.
    static std::string Text(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static std::vector<std::string> Names(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
        // Directory iteration has no defined order; sorting makes the list comparable with a fixed
        // one.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path content;
    std::ostringstream log;
    std::ostringstream err;
};

TEST_F(ExportTargets, CopiesTheTargetPicturesAndTheBrochure) {
    const std::filesystem::path out = FreshFolder("export") / "nested";
    EXPECT_EQ(Run({out.string()}), 0) << err.str();
    // The full listing also shows that the dataset's manifest is not copied along.
    EXPECT_EQ(Names(out), (std::vector<std::string>{"ARBrochure.pdf", "target_a.png", "target_b.png", "target_c.png"}));
    EXPECT_EQ(Text(out / "target_b.png"), Text(content / "AR_Kelvaro" / "target_b.png"));
    EXPECT_EQ(Run({}), 2);
    EXPECT_EQ(Run({"--force"}), 2);
    std::filesystem::remove(content / "ARBrochure.pdf");
    // The earlier run has filled the folder, so --force is needed to make the missing brochure the
    // only reason to fail.
    EXPECT_EQ(Run({"--force", out.string()}), 1);
    EXPECT_NE(err.str().find("ARBrochure.pdf"), std::string::npos) << err.str();
}

TEST_F(ExportTargets, KeepsWhatIsThereUnlessForcedAndNeverWritesThroughALink) {
    const std::filesystem::path out = FreshFolder("export-links");
    const std::filesystem::path elsewhere = FreshFolder("export-elsewhere") / "precious.png";
    std::ofstream(elsewhere) << "precious";
    std::filesystem::create_directories(out);
    // Writing to target_a.png by simply opening it would follow this link and overwrite the file
    // in the other folder.
    std::filesystem::create_symlink(elsewhere, out / "target_a.png");
    std::ofstream(out / "ARBrochure.pdf") << "mine";

    EXPECT_EQ(Run({out.string()}), 1);
    // Both conflicts must be reported in one run, not just the first one met.
    EXPECT_NE(err.str().find("target_a.png exists; give --force to replace it"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("ARBrochure.pdf exists"), std::string::npos) << err.str();
    // Refused as a whole: nothing was written.
    EXPECT_EQ(Names(out), (std::vector<std::string>{"ARBrochure.pdf", "target_a.png"}));
    EXPECT_EQ(Text(out / "ARBrochure.pdf"), "mine");

    EXPECT_EQ(Run({"--force", out.string()}), 0) << err.str();
    // Forced, the export replaces the link itself with a regular file, and the file it pointed to
    // keeps its text.
    EXPECT_EQ(Text(elsewhere), "precious");
    EXPECT_FALSE(std::filesystem::is_symlink(out / "target_a.png"));
    EXPECT_EQ(Text(out / "target_a.png"), Text(content / "AR_Kelvaro" / "target_a.png"));
    EXPECT_EQ(Text(out / "ARBrochure.pdf"), "%PDF-1.5");
}

TEST_F(ExportTargets, AFailedExportLeavesTheFolderAsItWas) {
    const std::filesystem::path out = FreshFolder("export-fails");
    // The brochure's place is a folder with something in it, which no rename can replace.
    std::filesystem::create_directories(out / "ARBrochure.pdf");
    std::ofstream(out / "ARBrochure.pdf" / "kept") << "kept";
    // An old picture that --force may replace, beside target_a and target_c, which are new to the
    // folder; the two kinds are treated differently when the export fails.
    std::ofstream(out / "target_b.png") << "old";

    EXPECT_EQ(Run({"--force", out.string()}), 1);
    EXPECT_NE(err.str().find("ARBrochure.pdf"), std::string::npos) << err.str();
    EXPECT_TRUE(log.str().empty());
    // The pictures it had written are gone again, no temporary file is left, the rest is kept;
    // the one it replaced stays replaced, whole.
    EXPECT_EQ(Names(out), (std::vector<std::string>{"ARBrochure.pdf", "target_b.png"}));
    EXPECT_EQ(Text(out / "target_b.png"), Text(content / "AR_Kelvaro" / "target_b.png"));
    EXPECT_EQ(Text(out / "ARBrochure.pdf" / "kept"), "kept");
}

}  // namespace
}  // namespace engine::testing
