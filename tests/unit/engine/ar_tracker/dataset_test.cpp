/*
 * Checks the reading of a dataset's manifest and the loading of its target models, with the
 * feature cache kept beside the pictures. The log tells what a load did: silence means that the
 * cache served every target, and a quoted target name means that its features were rebuilt or its
 * picture refused. The loading tests change files on disk between loads, so their steps build on
 * one another and cannot be reordered.
 */
#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>

#include <fstream>
#include <iterator>

#include "engine/ar/vision/target_dataset.h"
#include "engine/core/log.h"
#include "tests/unit/engine/ar_tracker/test_pictures.h"

namespace engine::testing {
namespace {

bool Mentions(const Log& log, const std::string& words) {
    for (const std::string& line : log.lines()) {
        if (line.find(words) != std::string::npos) return true;
    }
    return false;
}

TEST(DatasetManifest, RejectsMalformedLines) {
    const std::filesystem::path folder = FreshFolder("manifest");
    // Each text breaks one rule: no width, a width of zero, an unknown keyword, a word too many, a
    // path leading out of the folder, and no target at all.
    for (const char* text : {"target a a.png\n", "target a a.png 0\n", "object a a.png 0.2\n",
                             "target a a.png 0.2 extra\n", "target a ../a.png 0.2\n", "# only a comment\n"}) {
        // The unnamed stream closes at the end of the statement, so the text is on disk before it
        // is read. Opening it also discards the previous case's text.
        std::ofstream(folder / vision::kManifestFile) << text;
        std::string problem;
        EXPECT_FALSE(vision::ReadManifest(folder, problem)) << text;
        EXPECT_FALSE(problem.empty());
    }
    // The comment and the blank line yield no entries, which leaves two in file order, with b at
    // index 1.
    std::ofstream(folder / vision::kManifestFile) << "# targets\ntarget a a.png 0.2\n\ntarget b b.png 0.15\n";
    std::string problem;
    const auto entries = vision::ReadManifest(folder, problem);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[1].name, "b");
    EXPECT_DOUBLE_EQ((*entries)[1].printedWidthMetres, 0.15);
}

TEST(DatasetLoading, CachesFeaturesAndRebuildsThoseOfAChangedPicture) {
    const std::filesystem::path folder = FreshFolder("cache") / "AR_Test";
    WriteTestDataset(folder);
    Log log;
    log.SetEcho(false);
    const auto first = vision::LoadTargetModels(folder, log);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->size(), 3u);
    EXPECT_TRUE(std::filesystem::exists(folder / vision::kFeatureCacheFile));
    EXPECT_GT((*first)[0].features.size(), 500u);
    EXPECT_DOUBLE_EQ((*first)[0].printedWidthMetres, 0.2);

    // A log of its own, since the first load has already written to the other one.
    Log again;
    again.SetEcho(false);
    const auto cached = vision::LoadTargetModels(folder, again);
    ASSERT_TRUE(cached);
    EXPECT_TRUE(again.lines().empty());
    EXPECT_EQ((*cached)[1].features.size(), (*first)[1].features.size());
    EXPECT_EQ((*cached)[1].pictureSize, (*first)[1].pictureSize);

    // A different picture under the same name must not inherit the old features.
    cv::imwrite((folder / "target_b.png").string(), TestPictures()[0]);
    Log changed;
    changed.SetEcho(false);
    const auto rebuilt = vision::LoadTargetModels(folder, changed);
    ASSERT_TRUE(rebuilt);
    EXPECT_TRUE(Mentions(changed, "\"target_b\" are missing or older than its picture"));
    // Only the changed picture is rebuilt; target_a still comes from the cache and goes
    // unmentioned.
    EXPECT_FALSE(Mentions(changed, "\"target_a\""));
    // target_b now shows the first test picture, so its feature count must equal the one first
    // found for model 0, not its own old count.
    EXPECT_EQ((*rebuilt)[1].features.size(), (*first)[0].features.size());
}

TEST(DatasetLoading, FailsWithAReasonWhenFilesAreMissingOrCorrupt) {
    const std::filesystem::path folder = FreshFolder("broken") / "AR_Test";
    Log log;
    log.SetEcho(false);
    // AR_Test has not been created yet, so there is no manifest to read.
    EXPECT_FALSE(vision::LoadTargetModels(folder, log));
    EXPECT_TRUE(Mentions(log, "no dataset.txt"));

    WriteTestDataset(folder);
    std::ofstream(folder / "target_c.png", std::ios::trunc) << "not a picture";
    // A garbled cache is no reason to fail: it is rebuilt.
    std::ofstream(folder / vision::kFeatureCacheFile, std::ios::trunc) << "KVFEAT1\ngarbage";
    EXPECT_FALSE(vision::LoadTargetModels(folder, log));
    EXPECT_TRUE(Mentions(log, "\"target_c\""));
    cv::imwrite((folder / "target_c.png").string(), TestPictures()[2]);
    EXPECT_TRUE(vision::LoadTargetModels(folder, log));

    // A folder named as a target's picture is no picture.
    std::ofstream(folder / vision::kManifestFile, std::ios::app) << "target d . 0.2\n";
    EXPECT_FALSE(vision::LoadTargetModels(folder, log));
    EXPECT_TRUE(Mentions(log, "\"d\""));
    std::string problem;
    const auto entries = vision::ReadManifest(folder, problem);
    ASSERT_TRUE(entries);
    // Drops the entry for d, appended last, so that the load below can fail only because of the
    // damaged picture.
    vision::WriteManifest(folder, {entries->begin(), entries->end() - 1}, problem);

    // Cached features do not vouch for a picture damaged since: it is decoded, and refused.
    std::string bytes;
    {
        std::ifstream in(folder / "target_c.png", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // XOR with a nonzero value is certain to change the byte. The file's length and opening bytes
    // stay the same, so neither gives the damage away.
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5A);
    std::ofstream(folder / "target_c.png", std::ios::binary | std::ios::trunc) << bytes;
    // The earlier log already names target_c from the first refusal, so only a new one can prove
    // this refusal.
    Log damaged;
    damaged.SetEcho(false);
    EXPECT_FALSE(vision::LoadTargetModels(folder, damaged));
    EXPECT_TRUE(Mentions(damaged, "\"target_c\""));
}

}  // namespace
}  // namespace engine::testing
