// Reading whole files and their two ends: what is read, and what is refused without
// blocking or reading on past a limit.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <string>

#include "engine/platform/file_io.h"
#include "tests/unit/engine/platform/temp_folder.h"

namespace engine {
namespace {

// Gives text that repeats every 23 letters, from a to w. As 23 does not divide the usual block
// sizes, a block lost or read twice shifts the letters: offset 4096 holds 'c', not 'a'.
std::string Pattern(std::size_t size) {
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 23);
    return text;
}

TEST(FileReading, WholeFilesAreReadAndWhatCannotBeIsRefusedWithItsReason) {
    TempFolder folder;
    const std::string big = Pattern(200000);  // more than one read's worth
    WriteText(folder.path() / "big", big);
    WriteText(folder.path() / "empty", "");
    WriteText(folder.path() / "ten", "0123456789");
    ASSERT_EQ(mkfifo((folder.path() / "fifo").c_str(), 0600), 0);
    struct Case {
        const char* file;
        std::size_t maxBytes;
        // No contents means that the read must be refused, with errorNumber giving the reason.
        std::optional<std::string> contents;
        int errorNumber;
    };
    // The limit is inclusive: ten bytes pass with a limit of 10 and fail with 9. An empty file
    // yields an empty string, not a refusal, and "." stands for the folder itself.
    const Case cases[] = {
        {"big", std::numeric_limits<std::size_t>::max(), big, 0},
        {"empty", std::numeric_limits<std::size_t>::max(), "", 0},
        {"ten", 10, "0123456789", 0},
        {"ten", 9, std::nullopt, EFBIG},
        {"big", 199999, std::nullopt, EFBIG},
        {"absent", 100, std::nullopt, ENOENT},
        {".", 100, std::nullopt, EINVAL},
        {"fifo", 100, std::nullopt, EINVAL},  // never opened: opening would block
    };
    for (const Case& c : cases) {
        // Both outputs start fresh for each case, so a value left by an earlier one cannot satisfy
        // the checks.
        std::string error;
        int errorNumber = 0;
        const std::optional<std::string> read = ReadFileContents(folder.path() / c.file, error, errorNumber, c.maxBytes);
        EXPECT_EQ(read, c.contents) << c.file << " " << c.maxBytes;
        EXPECT_EQ(errorNumber, c.errorNumber) << c.file << " " << c.maxBytes;
        // The error text must be filled exactly when nothing was read.
        EXPECT_EQ(error.empty(), c.contents.has_value()) << c.file << ": " << error;
    }
}

TEST(FileReading, TheEndsOfAFileAreReadWithoutItsMiddle) {
    TempFolder folder;
    const std::string big = Pattern(100000);
    WriteText(folder.path() / "big", big);
    WriteText(folder.path() / "small", "abcdef");
    std::string error;
    int errorNumber = 0;
    const std::optional<FileEnds> ends = ReadFileEnds(folder.path() / "big", 33, 12, error, errorNumber);
    ASSERT_TRUE(ends) << error;
    // The size is that of the whole file, although only 33 + 12 bytes of it are returned.
    EXPECT_EQ(ends->size, big.size());
    EXPECT_EQ(ends->head, big.substr(0, 33));
    EXPECT_EQ(ends->tail, big.substr(big.size() - 12));
    // A file shorter than either end gives what it has; both ends overlap.
    const std::optional<FileEnds> small = ReadFileEnds(folder.path() / "small", 33, 4, error, errorNumber);
    ASSERT_TRUE(small) << error;
    EXPECT_EQ(small->head, "abcdef");
    // Of six bytes, the last four are "cdef", which the head also contains.
    EXPECT_EQ(small->tail, "cdef");
    // The same refusals as a whole read.
    EXPECT_FALSE(ReadFileEnds(folder.path() / "big", 33, 12, error, errorNumber, 99999));
    // The limit applies to the file's size and not to the bytes asked for: 100000 exceeds 99999,
    // though just 45 are wanted.
    EXPECT_EQ(errorNumber, EFBIG);
    EXPECT_FALSE(ReadFileEnds(folder.path(), 33, 12, error, errorNumber));
    EXPECT_EQ(errorNumber, EINVAL);
}

}  // namespace
}  // namespace engine
