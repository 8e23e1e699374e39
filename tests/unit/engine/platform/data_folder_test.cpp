/*
 * Checks the folder in which the program keeps its files: where it lies by default, how it is
 * created, and how files in it are written, read and deleted by plain name. Each test opens a
 * DataFolder on or below its own temporary folder and counts log lines, because problems are
 * reported there and through return values. ReadNew takes the lines added since the last call, so
 * its place among the calls decides what a count covers.
 */
#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/unit/engine/platform/env_override.h"
#include "tests/unit/engine/platform/temp_folder.h"

namespace engine {
namespace {

class DataFolderTest : public ::testing::Test {
protected:
    DataFolderTest() { log.SetEcho(false); }

    TempFolder temp;
    Log log;
};

TEST_F(DataFolderTest, DefaultPathFollowsXdgDataHomeElseHome) {
    EnvOverride env;
    env.Set("HOME", "/home/someone");
    // With both variables set, XDG_DATA_HOME wins; HOME is used only when the other is unset or
    // not absolute.
    env.Set("XDG_DATA_HOME", "/data/home");
    EXPECT_EQ(DataFolder::DefaultPath(), "/data/home/kelvaro");
    // Relative values are not valid XDG paths.
    env.Set("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(DataFolder::DefaultPath(), "/home/someone/.local/share/kelvaro");
    env.Unset("XDG_DATA_HOME");
    EXPECT_EQ(DataFolder::DefaultPath(), "/home/someone/.local/share/kelvaro");
}

TEST_F(DataFolderTest, CreatesAPrivateFolderWithItsParents) {
    std::filesystem::path path = temp.path() / "a" / "b" / "kelvaro";
    DataFolder folder(path, log);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask strips the file type bits from st_mode and leaves the permissions, which must admit
    // the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(folder.IsWritable());
    EXPECT_TRUE(log.lines().empty());
    // The probe leaves nothing behind.
    EXPECT_TRUE(std::filesystem::is_empty(path));
}

TEST_F(DataFolderTest, FilesCanBeWrittenReplacedReadAndDeleted) {
    DataFolder folder(temp.path(), log);
    // The zero and 0xff bytes would be lost or changed if contents were handled as C strings or
    // text.
    std::vector<std::uint8_t> first{0x89, 'P', 'N', 'G', 0, 0xff};
    std::vector<std::uint8_t> second{1, 2};

    EXPECT_FALSE(folder.Exists("TempScreen.png"));
    ASSERT_TRUE(folder.WriteFile("TempScreen.png", first));
    EXPECT_TRUE(folder.Exists("TempScreen.png"));
    EXPECT_EQ(folder.PathOf("TempScreen.png"), temp.path() / "TempScreen.png");
    EXPECT_EQ(folder.ReadFile("TempScreen.png"), first);
    ASSERT_TRUE(folder.WriteFile("TempScreen.png", second));
    EXPECT_EQ(folder.ReadFile("TempScreen.png"), second);

    EXPECT_TRUE(folder.DeleteFile("TempScreen.png"));
    EXPECT_FALSE(folder.Exists("TempScreen.png"));
    // Deleting a file that is already gone counts as success and logs nothing, as the next check
    // confirms.
    EXPECT_TRUE(folder.DeleteFile("TempScreen.png"));
    EXPECT_TRUE(log.lines().empty());

    // Reading a missing file is different: it returns nullopt and logs one line.
    EXPECT_EQ(folder.ReadFile("TempScreen.png"), std::nullopt);
    EXPECT_EQ(log.ReadNew().size(), 1u);
    // An empty file is a file.
    ASSERT_TRUE(folder.WriteFile("empty", {}));
    EXPECT_EQ(folder.ReadFile("empty"), std::vector<std::uint8_t>{});
}

TEST_F(DataFolderTest, NamesThatAreNotOnePlainComponentAreRefused) {
    // The folder lies one level below temp, so "../outside" names a file that really exists and
    // could be damaged.
    std::filesystem::path inner = temp.path() / "inner";
    DataFolder folder(inner, log);
    WriteText(temp.path() / "outside", "untouched");
    std::vector<std::uint8_t> bytes{1};

    for (const char* name : {"", ".", "..", "../outside", "sub/file", "/tmp/absolute", "line\nbreak"}) {
        EXPECT_FALSE(folder.WriteFile(name, bytes)) << name;
        EXPECT_EQ(folder.ReadFile(name), std::nullopt) << name;
        EXPECT_FALSE(folder.DeleteFile(name)) << name;
        EXPECT_FALSE(folder.Exists(name)) << name;
        EXPECT_TRUE(folder.PathOf(name).empty()) << name;
        // Each of the five calls above logs its own line, even Exists and PathOf.
        EXPECT_EQ(log.ReadNew().size(), 5u) << name;
    }
    EXPECT_EQ(ReadText(temp.path() / "outside"), "untouched");
    EXPECT_TRUE(std::filesystem::is_empty(inner));
    // Dots inside a name are fine.
    EXPECT_TRUE(folder.WriteFile("..hidden.png", bytes));
}

TEST_F(DataFolderTest, UnusableFolderIsReportedAndWritesFailWithoutCrashing) {
    // Below a regular file nothing can be created, not even by root.
    WriteText(temp.path() / "plain", "");
    DataFolder folder(temp.path() / "plain" / "kelvaro", log);
    // The constructor does not throw on an unusable folder; it logs one line and leaves an object
    // whose calls fail.
    EXPECT_EQ(log.ReadNew().size(), 1u);

    EXPECT_FALSE(folder.IsWritable());
    EXPECT_FALSE(folder.WriteFile("a", std::vector<std::uint8_t>{1}));
    EXPECT_FALSE(folder.Exists("a"));
    // The constructor's line was already taken, so these two come from the three calls just above.
    EXPECT_EQ(log.ReadNew().size(), 2u);
}

TEST_F(DataFolderTest, OpeningClearsTemporariesOfWritersThatDied) {
    // The child exits at once and is reaped below, which yields the id of a process that no longer
    // runs. _exit keeps the child from running the test program's exit handlers.
    pid_t dead = fork();
    if (dead == 0) {
        _exit(0);
    }
    waitpid(dead, nullptr, 0);
    // A temporary is named after its target, then ".tmp-", the writer's process id and a number.
    // The id tells whether the writer still lives: this one is removed, while the one carrying our
    // own id must stay.
    std::string deadTemporary = "settings.txt.tmp-" + std::to_string(dead) + "-0";
    std::string liveTemporary = "photo.png.tmp-" + std::to_string(getpid()) + "-7";
    // The third name ends in "x" instead of a number and has to be left alone.
    for (const std::string& name : {deadTemporary, liveTemporary, std::string("notes.tmp-1-x")}) {
        WriteText(temp.path() / name, "partial");
    }
    DataFolder folder(temp.path(), log);
    EXPECT_FALSE(folder.Exists(deadTemporary));
    EXPECT_TRUE(folder.Exists(liveTemporary));
    EXPECT_TRUE(folder.Exists("notes.tmp-1-x"));
}

TEST_F(DataFolderTest, PathThatIsAFileIsReported) {
    WriteText(temp.path() / "kelvaro", "");
    DataFolder folder(temp.path() / "kelvaro", log);
    EXPECT_EQ(log.ReadNew().size(), 1u);
    EXPECT_FALSE(folder.IsWritable());
}

TEST_F(DataFolderTest, ReadOnlyFolderIsNotWritable) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    DataFolder folder(temp.path(), log);
    // Write permission is taken away after the folder was opened, so IsWritable must test the
    // present state and not repeat what held at construction.
    std::filesystem::permissions(temp.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(folder.IsWritable());
    EXPECT_FALSE(folder.WriteFile("a", std::vector<std::uint8_t>{1}));
}

}  // namespace
}  // namespace engine
