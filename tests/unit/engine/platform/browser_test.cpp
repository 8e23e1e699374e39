/*
 * Checks which addresses may be opened and what two kinds of browser do with them: one writes the
 * address to a Log, the other starts a launcher program. For the second kind the fixture puts a
 * shell script in the launcher's place, so a test opens an address, waits for the script to end
 * and then compares the file it wrote. Opening returns before the launcher has finished, so the
 * record may be read only after WaitForLaunchers. Refusals and failed launches show up as lines in
 * the log.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/logging_browser.h"
#include "engine/platform/system_browser.h"
#include "tests/unit/engine/platform/env_override.h"
#include "tests/unit/engine/platform/temp_folder.h"

namespace engine {
namespace {

TEST(Browser, OnlyHttpHttpsAndFileUrlsAreOpenable) {
    // The scheme is compared without regard to case, and shell characters after it are no reason
    // to refuse.
    for (const char* url : {"http://example.org/ARBrochure.pdf", "https://x/y", "HTTPS://X/Y", "File:///tmp/a.pdf",
                            "http://x/a;touch /tmp/pwned$(id)"}) {
        EXPECT_TRUE(IsOpenableUrl(url)) << url;
    }
    // The scheme must stand at the very start and be complete: a leading space, "httpx" or a bare
    // "http" fails. A line break further on refuses the address too.
    for (const char* url : {"javascript:alert(1)", "JavaScript:alert(1)", "data:text/html,hi", "ftp://x/",
                            "--help", "", "example.org/a.pdf", "http", "httpx://x", " http://x", "http://x/\nrm",
                            "mailto:a@b"}) {
        EXPECT_FALSE(IsOpenableUrl(url)) << url;
    }
}

TEST(Browser, LoggingBrowserWritesTheUrlToTheLog) {
    Log log;
    log.SetEcho(false);
    LoggingBrowser browser(log);
    EXPECT_TRUE(browser.OpenUrl("https://example.org/ARBrochure.pdf"));
    EXPECT_EQ(log.ReadNew(), std::vector<std::string>{"open URL: https://example.org/ARBrochure.pdf"});
    EXPECT_FALSE(browser.OpenUrl("javascript:alert(1)"));
    std::vector<std::string> refused = log.ReadNew();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_FALSE(AnyLineContains(refused, "open URL: "));
}

// Points the system browser at a script that records its arguments, NUL-separated.
class SystemBrowserTest : public ::testing::Test {
protected:
    SystemBrowserTest() {
        log.SetEcho(false);
        // The script writes to a ".part" file and renames it at the end, so the record appears
        // under its final name only when complete. EXIT_WITH sets the exit status, 0 if unset.
        WriteText(script, "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + record.string() + ".part'\nmv '" +
                              record.string() + ".part' '" + record.string() + "'\nexit \"${EXIT_WITH:-0}\"\n");
        chmod(script.c_str(), 0755);
    }

    // Waits for every launcher to finish; the browser itself never waits.
    static void WaitForLaunchers(SystemBrowser& browser) {
        // ReapFinished returns how many launchers are still running. 1000 rounds of 10 ms give
        // them about ten seconds.
        for (int i = 0; i < 1000 && browser.ReapFinished() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(browser.ReapFinished(), 0u);
    }

    // Members are built in this order, and script and record take their paths from temp, so temp
    // must stay first.
    TempFolder temp;
    std::filesystem::path script = temp.path() / "record-args";
    std::filesystem::path record = temp.path() / "args";
    Log log;
};

TEST_F(SystemBrowserTest, UrlWithShellMetacharactersArrivesAsExactlyOneArgument) {
    SystemBrowser browser(log, script.string());
    const std::string url = "http://x/a;touch /tmp/pwned$(id)";
    ASSERT_TRUE(browser.OpenUrl(url));
    WaitForLaunchers(browser);
    // The script ends each argument with a NUL. The unchanged address plus a single NUL therefore
    // proves that nothing split or expanded it.
    EXPECT_EQ(ReadText(record), url + std::string(1, '\0'));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SystemBrowserTest, RefusedUrlsStartNothing) {
    SystemBrowser browser(log, script.string());
    EXPECT_FALSE(browser.OpenUrl("javascript:alert(document.cookie)"));
    EXPECT_EQ(browser.ReapFinished(), 0u);
    EXPECT_FALSE(std::filesystem::exists(record));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SystemBrowserTest, MissingOrFailingLauncherIsLogged) {
    EnvOverride env;
    // A PATH entry the user may not search would turn "not found" into "permission denied".
    env.Set("PATH", temp.path().string());
    // One launcher is given by its full path, the other by a bare name that has to be looked up in
    // PATH.
    for (std::string launcher : {(temp.path() / "no-such-xdg-open").string(), std::string("kelvaro-no-such-launcher")}) {
        SystemBrowser missing(log, launcher);
        EXPECT_FALSE(missing.OpenUrl("https://example.org/"));
        std::vector<std::string> lines = log.ReadNew();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(AnyLineContains(lines, "not found")) << lines[0];
    }

    env.Set("EXIT_WITH", "3");
    SystemBrowser failing(log, script.string());
    // Starting succeeds here; the exit status is known only once the launcher has been reaped,
    // which is when the log line is due.
    EXPECT_TRUE(failing.OpenUrl("https://example.org/"));
    WaitForLaunchers(failing);
    EXPECT_TRUE(AnyLineContains(log.ReadNew(), "exit status 3"));
}

}  // namespace
}  // namespace engine
