// The program as a user starts it: a normal start maps none of the libraries that OpenCV's
// video and image-file modules bring (GStreamer, FFmpeg, GDAL, poppler, ...), which would
// cost most of the start's time, and a run on the simulated tracker maps no OpenCV at all.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/unit/support/mapped_libraries.h"

extern char** environ;

namespace {

TEST(ProgramStart, AHeadlessRunMapsNothingOfOpenCv) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("kelvaro-start-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    std::string program = KELVARO_PROGRAM;
    std::string dataDir = data.string();
    char headless[] = "--headless";
    char dataOption[] = "--data-dir";
    char* argv[] = {program.data(), headless, dataOption, dataDir.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &files, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&files);

    // Watched from the start until a second after it holds its data folder, well into its
    // frames: the free run goes on until SIGTERM.
    std::vector<std::string> heavy;
    bool running = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int pollsWhileRunning = 0;
    while (std::chrono::steady_clock::now() < until && pollsWhileRunning < 20) {
        const std::string maps = testing_support::MappedFiles(pid);
        for (const std::string& name : testing_support::HeavyLibrariesIn(maps)) heavy.push_back(name);
        for (const std::string& name : testing_support::TrackerLibrariesIn(maps)) heavy.push_back(name);
        if (!running) running = std::filesystem::exists(data / ".kelvaro.lock");
        if (running) ++pollsWhileRunning;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    std::filesystem::remove_all(data);
    EXPECT_TRUE(running) << "the run never reached its frames";
    EXPECT_EQ(heavy, std::vector<std::string>{});
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
