#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "runner/track/export_targets.h"
#include "runner/track/track_command.h"
#include "tests/unit/engine/ar_tracker/test_pictures.h"

namespace engine::testing {
namespace {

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
    cv::imwrite((frames / "0002.png").string(), FrameOf(0, p, 3));
    cv::imwrite((frames / "0000.png").string(), FrameOf(-1, p, 3));
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(runner::RunTrackCommand({"--dataset", (root / "AR_Test").string(), frames.string()}, out, err), 0)
        << err.str();
    const auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("{\"frame\": 0, \"ms\": ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("\"targets\": []}"), std::string::npos);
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
    EXPECT_EQ(runner::RunTrackCommand({"--dataset", (root / "AR_Test").string(), (root / "none.mp4").string()}, out, err), 1);
    EXPECT_EQ(runner::RunTrackCommand({"--dataset", (root / "AR_None").string(), root.string()}, out, err), 1);
    EXPECT_NE(err.str().find("AR_None"), std::string::npos);
    EXPECT_TRUE(out.str().empty());
}

TEST(ExportTargets, CopiesTheTargetPicturesAndTheBrochure) {
    const std::filesystem::path content = FreshFolder("export-content");
    WriteTestDataset(content / "AR_Kelvaro");
    std::ofstream(content / "ARBrochure.pdf") << "%PDF-1.5";
    ::setenv("KELVARO_CONTENT_DIR", content.c_str(), 1);
    const std::filesystem::path out = FreshFolder("export") / "nested";
    std::ostringstream log;
    std::ostringstream err;
    EXPECT_EQ(runner::RunExportTargets({out.string()}, log, err), 0) << err.str();
    for (const char* file : {"target_a.png", "target_b.png", "target_c.png", "ARBrochure.pdf"}) {
        EXPECT_TRUE(std::filesystem::exists(out / file)) << file;
    }
    EXPECT_EQ(std::filesystem::file_size(out / "target_b.png"), std::filesystem::file_size(content / "AR_Kelvaro" / "target_b.png"));
    EXPECT_EQ(runner::RunExportTargets({}, log, err), 2);
    std::filesystem::remove(content / "ARBrochure.pdf");
    EXPECT_EQ(runner::RunExportTargets({out.string()}, log, err), 1);
    ::unsetenv("KELVARO_CONTENT_DIR");
}

}  // namespace
}  // namespace engine::testing
