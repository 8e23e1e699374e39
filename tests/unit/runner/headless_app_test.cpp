/*
 * Runs the headless app against real folders in the system's temp directory and checks how it
 * claims a data folder, which permissions it gives to what it creates, and how a free run reacts
 * to SIGTERM. Each test gets its own root folder, removed afterwards. Apps are created through one
 * helper that reports a refusal as a null pointer plus a text in problem.
 */
#include "runner/headless/headless_app.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/platform/settings_service.h"
#include "runner/headless/free_run.h"

namespace runner {
namespace {

class HeadlessAppTest : public ::testing::Test {
protected:
    HeadlessAppTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvaro-headless-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, which is why it is handed the string's own
        // writable buffer.
        root_ = mkdtemp(pattern.data());
    }
    // The apps are locals of the test bodies, so they are destroyed before this runs and no longer
    // hold the folder being removed.
    ~HeadlessAppTest() override { std::filesystem::remove_all(root_); }

    std::unique_ptr<HeadlessApp> Create(const std::filesystem::path& dataDir, std::string& problem,
                                        double frameTime = 1.0 / 60.0) {
        HeadlessConfig config;
        config.dataDir = dataDir;
        config.frameTime = frameTime;
        std::unique_ptr<HeadlessApp> app = HeadlessApp::Create(config, problem);
        if (app) app->scene().log().SetEcho(false);
        return app;
    }

    std::filesystem::path root_;
};

TEST_F(HeadlessAppTest, ASecondRunOnTheSameDataFolderIsRefusedWhileTheFirstHoldsIt) {
    const std::filesystem::path data = root_ / "data";
    std::string problem;
    std::unique_ptr<HeadlessApp> first = Create(data, problem);
    ASSERT_TRUE(first) << problem;
    first->scene().Service<engine::SettingsService>().store().SetInt("first", 1);

    // Both apps live in this one process, so the claim has to hold within a process too, and the
    // message names our own pid.
    std::unique_ptr<HeadlessApp> second = Create(data, problem);
    EXPECT_FALSE(second);
    EXPECT_EQ(problem, "data folder: '" + data.string() + "' is in use by another run of kelvaro (process " +
                           std::to_string(getpid()) + "); give this run another --data-dir");
    // Another folder is fine, and once the first run ends the folder is free again.
    EXPECT_TRUE(Create(root_ / "other", problem)) << problem;
    // Destroying the first app releases the folder; what it stored must then be readable by the
    // next one.
    first.reset();
    second = Create(data, problem);
    ASSERT_TRUE(second) << problem;
    EXPECT_EQ(second->scene().Service<engine::SettingsService>().store().GetInt("first"), 1);
}

TEST_F(HeadlessAppTest, ANewDataFolderIsPrivateAndProbesOfKilledRunsAreCleared) {
    const std::filesystem::path data = root_ / "new" / "kelvaro";
    std::filesystem::create_directories(root_ / "old");
    // Left by a run killed between creating and removing its probe; pid 1 is alive, so its
    // file stays.
    const pid_t gone = 999999999;
    std::ofstream(root_ / "old" / (".kelvaro-probe-" + std::to_string(gone)));
    std::ofstream(root_ / "old" / ".kelvaro-probe-1");
    // Under this common mask a plainly created folder would be 0755, so the owner-only permissions
    // below must come from the app. The old mask is put back before the first assertion that can
    // leave the test, as it applies to the whole process.
    const mode_t previous = umask(022);
    std::string problem;
    std::unique_ptr<HeadlessApp> created = Create(data, problem);
    std::unique_ptr<HeadlessApp> reused = Create(root_ / "old", problem);
    umask(previous);
    ASSERT_TRUE(created && reused) << problem;
    created->scene().Service<engine::SettingsService>().store().SetInt("a", 1);

    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(data).permissions(), perms::owner_all);
    // The missing parent was created along the way and has to be private as well.
    EXPECT_EQ(std::filesystem::status(root_ / "new").permissions(), perms::owner_all);
    EXPECT_EQ(std::filesystem::status(data / "settings.txt").permissions(), perms::owner_read | perms::owner_write);
    EXPECT_FALSE(std::filesystem::exists(root_ / "old" / (".kelvaro-probe-" + std::to_string(gone))));
    EXPECT_TRUE(std::filesystem::exists(root_ / "old" / ".kelvaro-probe-1"));
    // The app's own probe file must be gone too, leaving just the settings and the lock.
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        EXPECT_TRUE(entry.path().filename() == "settings.txt" || entry.path().filename() == ".kelvaro.lock")
            << entry.path();
    }
}

TEST_F(HeadlessAppTest, AFreeRunEndsOnSigtermInTheMiddleOfALongFrame) {
    std::string problem;
    std::unique_ptr<HeadlessApp> app = Create(root_ / "data", problem, 10.0);
    ASSERT_TRUE(app) << problem;
    const auto started = std::chrono::steady_clock::now();
    std::thread stopper([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // Sent to our own process, so RunFreely must have its handling in place by now; SIGTERM's
        // default action would end the whole test program.
        kill(getpid(), SIGTERM);
    });
    const std::int64_t frames = RunFreely(*app, std::nullopt);
    // Joined before the checks, because destroying a thread that is still joinable terminates the
    // program.
    stopper.join();
    // The interrupted frame still counts.
    EXPECT_EQ(frames, 1);
    // Well before the frame's 10 s are up.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

}  // namespace
}  // namespace runner
