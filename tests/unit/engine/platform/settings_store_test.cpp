/*
 * Checks SettingsStore against real files: what it saves, what it refuses, and how it treats a
 * file it cannot use. Most tests put something at StoreFile(), open a store on it, and then
 * compare the values read, the lines logged and what is left in the folder. Reopening the same
 * path with a second store is how they tell saved values from values held only in memory.
 * ReadNew() is called between steps so that each count covers just the latest one, while lines()
 * covers the whole test.
 */
#include "engine/platform/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/unit/engine/platform/temp_folder.h"

namespace engine {
namespace {

// Gives each test its own folder and log. Stores are created in the test bodies, so they are
// destroyed before the log and folder they were given.
class SettingsStoreTest : public ::testing::Test {
protected:
    SettingsStoreTest() { log.SetEcho(false); }

    std::filesystem::path StoreFile() const { return folder.path() / "settings.txt"; }

    TempFolder folder;
    Log log;
};

TEST_F(SettingsStoreTest, ValuesSurviveReopeningAndMissingKeysReadZero) {
    {
        // The inner scope ends this store before the file is reopened, so the checks below can be
        // met only from disk.
        SettingsStore store(StoreFile(), log);
        EXPECT_EQ(store.GetInt("page1"), 0);
        EXPECT_FALSE(store.HasKey("page1"));
        store.SetInt("page1", 3);
        store.SetInt("page1", 4);
        store.SetInt("min", std::numeric_limits<std::int32_t>::min());
        store.SetInt("max", std::numeric_limits<std::int32_t>::max());
        // Spaces, quotes, '#' and ';' are ordinary key characters, so nothing in the file may
        // treat them as comments or quoting.
        store.SetInt("odd key: #;!\"' ~", -7);
        store.SetInt("gone", 9);
        store.DeleteKey("gone");
        // Deleting an absent key is no error; the empty log at the end of the test covers this
        // call too.
        store.DeleteKey("never there");
    }
    SettingsStore reopened(StoreFile(), log);
    EXPECT_EQ(reopened.GetInt("page1"), 4);
    EXPECT_EQ(reopened.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(reopened.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(reopened.GetInt("odd key: #;!\"' ~"), -7);
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_EQ(reopened.GetInt("gone"), 0);
    EXPECT_TRUE(log.lines().empty());
    // No temporary files are left next to the store.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(SettingsStoreTest, KeysThatCannotBeStoredAreRefusedWithALogLine) {
    SettingsStore store(StoreFile(), log);
    // The file holds one key=value line per key, so '=' and newline would break its format; the
    // empty key, control characters and non-ASCII bytes are refused as well. The NUL key passes
    // its length of 6, since a plain literal would stop at "nul" and be valid.
    for (std::string key : {std::string(""), std::string("a=b"), std::string("a\nb"), std::string("tab\there"),
                            std::string("nul\0in", 6), std::string("\xc3\xa9t\xc3\xa9")}) {
        store.SetInt(key, 1);
        EXPECT_FALSE(store.HasKey(key)) << key;
        EXPECT_EQ(log.ReadNew().size(), 1u) << key;
    }
    SettingsStore reopened(StoreFile(), log);
    // Reopening without a log line shows that the refused keys left nothing behind that would read
    // as damage.
    EXPECT_TRUE(log.ReadNew().empty());
}

struct CorruptCase {
    const char* label;
    std::string contents;
};

class SettingsStoreCorruptTest : public SettingsStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

// Damage anywhere discards the whole file: page1 reads as missing even in the cases where its own
// line is intact. The old bytes stay in the set-aside copy, and no new store file appears until
// the first SetInt.
TEST_P(SettingsStoreCorruptTest, IsSetAsideReportedAndReplacedByAnEmptyStore) {
    const std::string& contents = GetParam().contents;
    WriteText(StoreFile(), contents);
    SettingsStore store(StoreFile(), log);

    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("page1"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(AnyLineContains(log.lines(), "corrupt"));
    EXPECT_TRUE(AnyLineContains(log.lines(), "settings.txt.corrupt-1"));
    EXPECT_EQ(ReadText(folder.path() / "settings.txt.corrupt-1"), contents);
    EXPECT_FALSE(std::filesystem::exists(StoreFile()));

    store.SetInt("a", 5);
    EXPECT_EQ(SettingsStore(StoreFile(), log).GetInt("a"), 5);
}

// TruncatedValue shows why the last newline matters: without it, "page2=1" could be the start of
// "page2=12". OutOfRange is one above the largest 32-bit value, 2147483647. BinaryJunk passes its
// length of 16 because it contains NUL bytes. The labels become test names, so they must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Damage, SettingsStoreCorruptTest,
    ::testing::Values(CorruptCase{"TruncatedLine", "page1=12\npag"},
                      CorruptCase{"TruncatedValue", "page1=12\npage2=1"},
                      CorruptCase{"NoEquals", "page1\n"},
                      CorruptCase{"EmptyKey", "=3\n"},
                      CorruptCase{"NotANumber", "a=x\n"},
                      CorruptCase{"EmptyValue", "a=\n"},
                      CorruptCase{"TrailingJunk", "a=12abc\n"},
                      CorruptCase{"PlusSign", "a=+1\n"},
                      CorruptCase{"OutOfRange", "a=2147483648\n"},
                      CorruptCase{"WindowsLineEnd", "a=1\r\n"},
                      CorruptCase{"RepeatedKey", "a=1\na=2\n"},
                      CorruptCase{"BinaryJunk", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)}),
    [](const ::testing::TestParamInfo<CorruptCase>& testCase) { return testCase.param.label; });

TEST_F(SettingsStoreTest, EarlierSetAsideFilesAreNeverOverwritten) {
    WriteText(folder.path() / "settings.txt.corrupt-1", "first");
    WriteText(StoreFile(), "second");
    // The temporary lives for this statement only, since opening is enough to set the file aside.
    // The text has no '=', so it counts as corrupt; suffix 1 is taken, so it moves to 2, and
    // "third" then moves to 3.
    SettingsStore(StoreFile(), log);
    WriteText(StoreFile(), "third");
    SettingsStore(StoreFile(), log);

    EXPECT_EQ(ReadText(folder.path() / "settings.txt.corrupt-1"), "first");
    EXPECT_EQ(ReadText(folder.path() / "settings.txt.corrupt-2"), "second");
    EXPECT_EQ(ReadText(folder.path() / "settings.txt.corrupt-3"), "third");
}

TEST_F(SettingsStoreTest, UnwritableFolderKeepsValuesInMemoryAndLogsEachFailedWrite) {
    // A path below a regular file cannot be created even by root.
    WriteText(folder.path() / "plain", "");
    SettingsStore store(folder.path() / "plain" / "settings.txt", log);
    // A path with no file behind it opens as an empty store without a log line; trouble shows up
    // only on writing.
    EXPECT_TRUE(log.ReadNew().empty());

    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.DeleteKey("a");
    // Two sets and one delete make three failed writes, each with its own line, yet the values in
    // memory still follow all three.
    EXPECT_EQ(log.ReadNew().size(), 3u);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 2);
}

TEST_F(SettingsStoreTest, StoreThatCannotBeReadIsNeverWrittenOver) {
    // A loop of links fails to open even for root; whatever it hides must survive.
    std::filesystem::create_symlink("loop-b", StoreFile());
    // Each link names the other, relative to the folder they share, so following either one never
    // reaches a file.
    std::filesystem::create_symlink("settings.txt", folder.path() / "loop-b");
    SettingsStore store(StoreFile(), log);
    EXPECT_EQ(log.ReadNew().size(), 1u);

    // The value is kept in memory and the skipped save is logged, while the checks below find the
    // link itself unchanged.
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(log.ReadNew().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_symlink(StoreFile()));
    EXPECT_EQ(std::filesystem::read_symlink(StoreFile()), "loop-b");
}

// What sits where the store should be and is no store: each is set aside (the link itself,
// never what it points to), reported, and a plain file takes its place, without hanging or
// reading a device or a huge file into memory.
TEST_F(SettingsStoreTest, AnythingButASmallRegularFileIsSetAsideAndReplaced) {
    // One obstacle: make puts it at the given path, and reason is the text the log line must
    // contain. The makers return void because ASSERT_EQ can only be used in a function that does.
    struct Case {
        const char* label;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    // The two size cases sit far above and just above the limit: 8 << 30 bytes is 8 GiB, and (1 <<
    // 20) + 1 is 1048577, one byte more than the 1048576 allowed.
    const std::vector<Case> cases = {
        {"fifo", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        {"folder", [](const std::filesystem::path& p) {
             std::filesystem::create_directory(p);
             WriteText(p / "inside", "kept");
         }, "not a regular file"},
        {"link to /dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "not a regular file"},
        {"huge file", [](const std::filesystem::path& p) {
             WriteText(p, "a=1\n");
             std::filesystem::resize_file(p, std::uintmax_t{8} << 30);  // sparse: no disk used
         }, "larger than 1048576 bytes"},
        {"just over 1 MB", [](const std::filesystem::path& p) { WriteText(p, std::string((1 << 20) + 1, '\n')); },
         "larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Starting each case with an empty folder keeps the expected suffix at 1.
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directory(folder.path());
        c.make(StoreFile());
        // symlink_status does not follow links, so the /dev/zero case records a link here. Finding
        // the same type under the set-aside name later proves that the link was moved, not its
        // target.
        std::filesystem::file_type before = std::filesystem::symlink_status(StoreFile()).type();

        SettingsStore store(StoreFile(), log);
        const std::vector<std::string> lines = log.ReadNew();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(AnyLineContains(lines, c.reason)) << lines[0];
        EXPECT_TRUE(AnyLineContains(lines, "settings.txt.corrupt-1")) << lines[0];
        EXPECT_EQ(std::filesystem::symlink_status(folder.path() / "settings.txt.corrupt-1").type(), before);

        store.SetInt("a", 5);
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(StoreFile())));
        EXPECT_EQ(SettingsStore(StoreFile(), log).GetInt("a"), 5);
        EXPECT_TRUE(log.ReadNew().empty());
    }
}

TEST_F(SettingsStoreTest, StoreThatIsALinkIsWrittenThroughToItsTarget) {
    TempFolder elsewhere;
    const std::filesystem::path target = elsewhere.path() / "kelvaro-settings";
    WriteText(target, "a=1\n");
    std::filesystem::create_symlink(target, StoreFile());
    {
        SettingsStore store(StoreFile(), log);
        EXPECT_EQ(store.GetInt("a"), 1);
        store.SetInt("b", 2);
    }
    // Replacing the path itself with a new file would lose the link and leave the target stale, so
    // both the link and the target's contents are checked.
    EXPECT_TRUE(std::filesystem::is_symlink(StoreFile()));
    EXPECT_EQ(ReadText(target), "a=1\nb=2\n");
    // A link whose target is not there yet gets it created.
    std::filesystem::remove(target);
    SettingsStore(StoreFile(), log).SetInt("c", 3);
    EXPECT_TRUE(std::filesystem::is_symlink(StoreFile()));
    EXPECT_EQ(ReadText(target), "c=3\n");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsStoreTest, StoreIsPrivateToItsOwner) {
    // With the mask cleared, the permissions seen below are exactly those the store asked for, not
    // ones narrowed by the environment. The mask belongs to the whole process, so it is put back
    // straight after the write.
    const mode_t previous = umask(0);
    SettingsStore(StoreFile(), log).SetInt("a", 1);
    umask(previous);
    EXPECT_EQ(std::filesystem::status(StoreFile()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// A child process writes keys one after another and reports each finished write through a
// pipe; it is killed at some point after a given number of writes, most likely in the middle
// of the next one. Every reported value must be there when the store is reopened.
TEST_F(SettingsStoreTest, KilledWriterLeavesEveryCompletedWrite) {
    for (int round = 0; round < 12; ++round) {
        std::filesystem::remove(StoreFile());
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Each process closes the pipe end it does not use. The parent has to close the write
            // end, or its read would block forever instead of returning 0 if the child died early.
            close(report[0]);
            Log childLog;
            childLog.SetEcho(false);
            SettingsStore store(StoreFile(), childLog);
            for (std::int32_t i = 0;; ++i) {
                // The value is i * 7 + 1, so even key0 holds 1 and cannot be mistaken for a
                // missing key, which reads as 0.
                store.SetInt("key" + std::to_string(i), i * 7 + 1);
                if (write(report[1], &i, sizeof i) != sizeof i) {
                    // _exit skips the exit handlers and buffered output that the child inherited
                    // from the test process.
                    _exit(1);
                }
            }
        }
        close(report[1]);
        std::int32_t completed = -1;
        // Runs from 3 in the first round to 58 in the last, so the kill meets stores of different
        // sizes. The number is compared with a zero-based index, so 3 means that key0 to key3 were
        // reported.
        std::int32_t killAfter = 3 + round * 5;
        while (completed < killAfter) {
            ASSERT_EQ(read(report[0], &completed, sizeof completed), static_cast<ssize_t>(sizeof completed));
        }
        kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure the child is gone before the store is reopened; the status then
        // confirms that it died from a signal and did not leave through _exit.
        waitpid(child, &status, 0);
        close(report[0]);
        ASSERT_TRUE(WIFSIGNALED(status));

        SettingsStore reopened(StoreFile(), log);
        ASSERT_TRUE(log.ReadNew().empty()) << "round " << round;
        // The child may have finished more writes than the parent read from the pipe, so later
        // keys are allowed but not checked.
        for (std::int32_t i = 0; i <= completed; ++i) {
            ASSERT_EQ(reopened.GetInt("key" + std::to_string(i)), i * 7 + 1) << "round " << round << " key " << i;
        }
        // A write cut short leaves a temporary file; reopening clears it away.
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            ASSERT_EQ(entry.path().filename(), "settings.txt");
        }
    }
}

}  // namespace
}  // namespace engine
