/*
 * Checks turning file URLs into paths and loading PNG files through a queue. A load only hands
 * back a pending request; the following poll reads and decodes the file, then fills in either a
 * texture or an error, and writes a log line for a failure. The fixture gives each test real files
 * in a temporary folder of its own.
 */
#include "engine/render/texture_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/render/png_codec.h"

namespace engine {

namespace {

class TextureLoaderTest : public testing::Test {
protected:
    TextureLoaderTest() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The test's name keeps the folders of different tests apart, and the space in the last
        // part makes every path here exercise a character that URLs escape.
        folder = std::filesystem::path(testing::TempDir()) / (std::string("loader_") + info->name()) / "data dir";
        // Clears what an aborted earlier run may have left, so a file expected to be missing
        // really is.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        log.SetEcho(false);
    }
    // The per-test folder is the parent; removing just the inner one would leave it behind.
    ~TextureLoaderTest() override { std::filesystem::remove_all(folder.parent_path()); }

    std::string WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const auto path = folder / name;
        // The stream is a temporary, closed at the end of this statement, so the bytes are on file
        // before the path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    std::string WritePicture(const std::string& name) {
        Texture picture(3, 2, TextureFormat::rgb24);
        // Marks the last pixel of a picture that is not square, so swapped axes or a flipped row
        // would show.
        picture.SetPixel(2, 1, {1, 0, 0, 1});
        return WriteFile(name, EncodePng(picture).bytes);
    }

    std::filesystem::path folder;
    Log log;
    // Declared after the log it points to, so it is destroyed first.
    TextureLoader loader{&log};
};

}  // namespace

TEST(FilePathFromUrl, DecodesFileUrls) {
    struct Case {
        const char* url;
        std::optional<std::string> path;
    };
    // The scheme matches in any letter case, a localhost host is dropped, and hex digits may be of
    // either case. Cut-off or non-hex escapes, an empty path, another scheme and a plain path all
    // give no value.
    const Case cases[] = {
        {"file:///data/TempScreen.png", "/data/TempScreen.png"},
        {"FILE:///a/b.png", "/a/b.png"},
        {"file://localhost/a/b.png", "/a/b.png"},
        {"file:///my%20pics/%c3%a9t%C3%A9.png", "/my pics/\xc3\xa9t\xc3\xa9.png"},
        {"file://relative/x.png", "relative/x.png"},
        {"file:///bad%2", std::nullopt},
        {"file:///bad%zz.png", std::nullopt},
        {"file://", std::nullopt},
        {"http://example.org/a.png", std::nullopt},
        {"/plain/path.png", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(FilePathFromUrl(c.url), c.path) << c.url;
}

TEST_F(TextureLoaderTest, CompletesAtTheNextPollNotBefore) {
    const std::string path = WritePicture("TempScreen.png");
    auto byPath = loader.Load(path);
    // The folder's space goes in unescaped here and is accepted as it stands.
    auto byUrl = loader.Load("file://" + (folder / "TempScreen.png").string());
    EXPECT_FALSE(byPath->done);
    EXPECT_FALSE(byUrl->done);
    // Two requests for the same file are counted separately, not merged.
    EXPECT_EQ(loader.pendingCount(), 2u);

    loader.Poll();
    for (const auto& request : {byPath, byUrl}) {
        EXPECT_TRUE(request->done);
        ASSERT_TRUE(request->texture) << request->error;
        EXPECT_EQ(request->texture->name(), "TempScreen");
        EXPECT_EQ(request->texture->width(), 3);
        EXPECT_EQ(request->texture->GetPixel(2, 1), (Color{1, 0, 0, 1}));
    }
    EXPECT_EQ(loader.pendingCount(), 0u);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TextureLoaderTest, DecodesPercentEscapesOfTheFolder) {
    WritePicture("shot 1.png");
    // The folder name holds a space, as the escaped URL shows it.
    std::string url = "file://" + (folder / "shot%201.png").string();
    // Replaces the eight characters of the folder name; the file name already carries its own
    // escape.
    url.replace(url.find("data dir"), 8, "data%20dir");
    auto request = loader.Load(url);
    loader.Poll();
    ASSERT_TRUE(request->texture) << request->error;
}

TEST_F(TextureLoaderTest, FailuresCompleteWithAnErrorAndALogLine) {
    // Readable but cut short after seven bytes, so it fails in decoding and not in reading.
    WriteFile("broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
    const std::string missing = (folder / "missing.png").string();
    const std::string sources[] = {
        missing,
        "file://" + missing,
        (folder / "broken.png").string(),
        "https://example.org/picture.png",
        "file:///bad%zzname.png",
    };
    std::vector<std::shared_ptr<TextureLoadRequest>> requests;
    for (const std::string& source : sources) requests.push_back(loader.Load(source));
    // Even a malformed URL is not reported by the load call itself; every outcome waits for the
    // poll.
    EXPECT_TRUE(log.lines().empty());

    loader.Poll();
    for (const auto& request : requests) {
        EXPECT_TRUE(request->done) << request->source;
        EXPECT_EQ(request->texture, nullptr) << request->source;
        EXPECT_FALSE(request->error.empty()) << request->source;
    }
    EXPECT_NE(requests[0]->error.find("cannot read"), std::string::npos);
    EXPECT_NE(requests[2]->error.find("PNG"), std::string::npos);
    EXPECT_NE(requests[3]->error.find("scheme"), std::string::npos);
    EXPECT_NE(requests[4]->error.find("malformed"), std::string::npos);
    ASSERT_EQ(log.lines().size(), std::size(sources));
    EXPECT_NE(log.lines()[3].find("https://example.org/picture.png"), std::string::npos);
}

}  // namespace engine
