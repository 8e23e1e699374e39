/*
 * Checks how pictures are saved into an album below a gallery folder, and how the user's pictures
 * folder is found. Saving joins root, album and file name, creates what is missing and replaces a
 * file of the same name; a refused or failed save returns false and logs a line. The folder search
 * is tested in two parts: first the parser for one user-dirs entry, on plain text, then the order
 * in which file, environment and home folder are asked.
 */
#include "engine/platform/gallery_saver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/pictures_folder.h"
#include "tests/unit/engine/platform/env_override.h"
#include "tests/unit/engine/platform/temp_folder.h"

namespace engine {
namespace {

class GallerySaverTest : public ::testing::Test {
protected:
    GallerySaverTest() { log.SetEcho(false); }

    TempFolder temp;
    Log log;
    // Only the start of a PNG signature and a zero byte, enough because these tests compare bytes
    // and need no real picture.
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', 0};
};

TEST_F(GallerySaverTest, SavesIntoTheAlbumCreatingItAndReplacesSameName) {
    GallerySaver saver(temp.path() / "gallery", log);
    ASSERT_TRUE(saver.SaveImage(png, "ARKelvaro", "20240203-070509.png"));
    std::filesystem::path file = temp.path() / "gallery" / "ARKelvaro" / "20240203-070509.png";
    // The length is given explicitly because a string made from the bare literal would end before
    // the zero byte.
    EXPECT_EQ(ReadText(file), std::string("\x89PNG\0", 5));

    // The new content is shorter than the old, so any rest of the first file would show in the
    // comparison.
    ASSERT_TRUE(saver.SaveImage(std::vector<std::uint8_t>{'x'}, "ARKelvaro", "20240203-070509.png"));
    EXPECT_EQ(ReadText(file), "x");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(GallerySaverTest, RefusesAlbumsAndNamesThatLeaveTheGallery) {
    GallerySaver saver(temp.path() / "gallery", log);
    struct Case {
        const char* album;
        const char* fileName;
    };
    // Album and file name must each be one plain, non-empty component; a separator or ".." in
    // either refuses the save.
    for (Case bad : {Case{"..", "a.png"}, Case{"ARKelvaro", "../a.png"}, Case{"a/b", "a.png"},
                     Case{"ARKelvaro", ""}, Case{"", "a.png"}, Case{"ARKelvaro", "/tmp/a.png"}}) {
        EXPECT_FALSE(saver.SaveImage(png, bad.album, bad.fileName)) << bad.album << " " << bad.fileName;
        EXPECT_EQ(log.ReadNew().size(), 1u);
    }
    // The refusal comes before any folder is made, so not even the gallery root exists. With album
    // "..", the picture would have landed at the path checked next.
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "gallery"));
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "a.png"));
}

TEST_F(GallerySaverTest, SaveIntoAnUnwritableFolderFailsWithALogLine) {
    // A root below a regular file fails even for root.
    WriteText(temp.path() / "plain", "");
    GallerySaver saver(temp.path() / "plain" / "Pictures", log);
    EXPECT_FALSE(saver.SaveImage(png, "ARKelvaro", "a.png"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(AnyLineContains(log.lines(), "a.png not saved"));

    // Root is not held back by permission bits, so this part would not fail as expected for that
    // user.
    if (geteuid() != 0) {
        std::filesystem::create_directories(temp.path() / "locked" / "ARKelvaro");
        std::filesystem::permissions(temp.path() / "locked" / "ARKelvaro", std::filesystem::perms::owner_read |
                                                                             std::filesystem::perms::owner_exec);
        GallerySaver locked(temp.path() / "locked", log);
        EXPECT_FALSE(locked.SaveImage(png, "ARKelvaro", "a.png"));
        // lines() still holds the line from the first failed save, so the second one brings the
        // count to two.
        EXPECT_EQ(log.lines().size(), 2u);
        std::filesystem::permissions(temp.path() / "locked" / "ARKelvaro", std::filesystem::perms::owner_all);
    }
}

TEST(PicturesFolder, UserDirsEntriesAreReadLikeTheShellSourcesThem) {
    std::filesystem::path home = "/home/u";
    struct Case {
        const char* text;
        std::optional<std::filesystem::path> expected;
    };
    // A leading $HOME is replaced by the given home, escaped quotes are unescaped and the last
    // assignment wins. Comments and longer names such as XDG_PICTURES_DIRS do not match, and a
    // relative or unterminated value gives no result.
    for (const Case& c : {
             Case{"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home / "Bilder"},
             Case{"# XDG_PICTURES_DIR=\"/commented\"\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", std::nullopt},
             Case{"XDG_PICTURES_DIR=\"/srv/photos\"", std::filesystem::path("/srv/photos")},
             Case{"XDG_PICTURES_DIR=\"$HOME/\"\n", home},
             Case{"XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n", home / "My \"Pics\""},
             Case{"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", home / "b"},
             Case{"XDG_PICTURES_DIRS=\"/wrong\"\nXDG_PICTURES_DIR=relative\n", std::nullopt},
             Case{"XDG_PICTURES_DIR=\"relative/path\"\n", std::nullopt},
             Case{"XDG_PICTURES_DIR=\"$HOME/unterminated\n", std::nullopt},
         }) {
        EXPECT_EQ(ParseUserDirsEntry(c.text, "XDG_PICTURES_DIR", home), c.expected) << c.text;
    }
}

TEST(PicturesFolder, DefaultIsUserDirsThenEnvironmentThenHomePictures) {
    TempFolder temp;
    EnvOverride env;
    env.Set("HOME", (temp.path() / "home").string());
    env.Set("XDG_CONFIG_HOME", (temp.path() / "config").string());
    env.Set("XDG_PICTURES_DIR", "/from/environment");
    std::filesystem::create_directories(temp.path() / "config");

    // There is no user-dirs.dirs yet, so the environment variable decides.
    EXPECT_EQ(DefaultPicturesFolder(), "/from/environment");
    WriteText(temp.path() / "config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    // Once the file exists it beats the variable, which is still set.
    EXPECT_EQ(DefaultPicturesFolder(), temp.path() / "home" / "Bilder");
    // Without XDG_CONFIG_HOME the file written above is no longer found, and with the other
    // variable gone as well only Pictures below HOME remains. The home folder was never created,
    // so the result does not depend on its existence.
    env.Unset("XDG_CONFIG_HOME");
    env.Unset("XDG_PICTURES_DIR");
    EXPECT_EQ(DefaultPicturesFolder(), temp.path() / "home" / "Pictures");
}

}  // namespace
}  // namespace engine
