/*
 * Checks where the brochure's address comes from. A brochureUrl line in the settings text gives it
 * directly, FileUrl turns a local path into an encoded address, and BrochureAddress reads the
 * settings file from a scene's data folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/ui/brochure_address.h"
#include "content/ui/menu_builder.h"
#include "engine/platform/data_folder_service.h"
#include "tests/unit/app/app_fixture.h"

namespace content {
namespace {

TEST(BrochureAddressTest, TheSettingsLineGivesTheAddress) {
    EXPECT_EQ(BrochureUrlSetting("brochureUrl=https://example.com/ARBrochure.pdf\n"),
              "https://example.com/ARBrochure.pdf");
    // Other keys are skipped, and blanks around the key and the value are dropped together with
    // the carriage return.
    EXPECT_EQ(BrochureUrlSetting("other=1\r\n  brochureUrl= file:///a/ARBrochure.pdf \r\n"), "file:///a/ARBrochure.pdf");
    // When the key is repeated, the last line wins.
    EXPECT_EQ(BrochureUrlSetting("brochureUrl=a\nbrochureUrl=b"), "b");
    // A key with an empty value counts as not set, just like a commented line or a missing one.
    EXPECT_FALSE(BrochureUrlSetting("brochureUrl=\n"));
    EXPECT_FALSE(BrochureUrlSetting("# brochureUrl=x\nurl=y"));
    EXPECT_FALSE(BrochureUrlSetting(""));
}

TEST(BrochureAddressTest, FileUrlsEncodeWhatIsNotPlain) {
    EXPECT_EQ(FileUrl("/home/a b/ARBrochure.pdf"), "file:///home/a%20b/ARBrochure.pdf");
    // The percent sign must be encoded as well, or it would read as the start of an escape; # and
    // ? would begin a fragment and a query.
    EXPECT_EQ(FileUrl("/x/%#?.pdf"), "file:///x/%25%23%3F.pdf");
}

TEST(BrochureAddressTest, TheMenuTakesTheAddressFromTheDataFolder) {
    app::testing::AppFixture app;
    const std::string text = "brochureUrl=https://example.com/b.pdf\n";
    // This second scene has the settings file in its data folder, while the app's own scene is
    // used below for the case without it.
    engine::Scene scene;
    scene.log().SetEcho(false);
    scene.Service<engine::DataFolderService>().folder().WriteFile(
        appSettingsFile, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    EXPECT_EQ(BrochureAddress(scene), "https://example.com/b.pdf");
    // Without the file: the built brochure, or the placeholder where it was not built.
    const std::string url = app.scene.FindFirst<app::UIController>()->brochureUrl;
    EXPECT_TRUE(url == placeholderBrochureUrl || (url.starts_with("file:///") && url.ends_with("/ARBrochure.pdf")))
        << url;
}

}  // namespace
}  // namespace content
