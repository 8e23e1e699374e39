// Start-up of the program, timed as whole processes beside the smallest programs of its kind
// run in the same benchmark, so a busy machine's speed shows in both:
//   window_first_frame      kelvaro --frames 1, until it says its first frame is shown
//   window_dataset_ready    kelvaro --frames 3 (the tracker's dataset loads in frame 2), until it
//                           says its frame time, after its last frame and before it tears down
//   window_reference        an SDL + GL program that clears its window once, until it says so
//   headless_one_frame      kelvaro --headless --frames 1
//   empty_reference         an empty program linked to SDL2 and libepoxy
// The window benchmarks need a display (run under xvfb-run -a); without one they are skipped.
// Each run gets a data folder of its own. Compare medians: --benchmark_repetitions=9.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

// What both window programs write to standard error once their first frame is shown.
constexpr std::string_view kFirstFrameShown = "first frame shown";
// What the window writes after its last frame.
constexpr std::string_view kFramesDone = "frame time:";

// Runs `args` with its output thrown away; the seconds until its standard error said `until`
// (until it exited when that is empty), or a negative value when it could not be started,
// never said it or did not exit with 0.
double RunProcess(std::vector<std::string> args, std::string_view until) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int errors[2];
    if (pipe(errors) != 0) return -1.0;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files, errors[1], 2);
    posix_spawn_file_actions_addclose(&files, errors[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    close(errors[1]);
    if (spawned != 0) {
        close(errors[0]);
        return -1.0;
    }
    // Read to the end, so the program never blocks on a full pipe.
    std::string said;
    std::optional<double> seconds;
    char buffer[4096];
    for (ssize_t n; (n = read(errors[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, static_cast<std::size_t>(n));
        if (!seconds && !until.empty() && said.find(until) != std::string::npos) {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    close(errors[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1.0;
    if (until.empty()) seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && seconds ? *seconds : -1.0;
}

void Time(benchmark::State& state, const std::vector<std::string>& command, bool needsDisplay, bool dataDir,
          std::string_view until) {
    if (needsDisplay && std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return;
    }
    for (auto _ : state) {
        std::vector<std::string> args = command;
        std::filesystem::path folder;
        if (dataDir) {
            char pattern[] = "/tmp/kelvaro-start-XXXXXX";
            folder = mkdtemp(pattern);
            args.push_back("--data-dir");
            args.push_back(folder.string());
        }
        const double seconds = RunProcess(args, until);
        if (dataDir) std::filesystem::remove_all(folder);
        if (seconds < 0.0) {
            state.SkipWithError(("'" + command[0] + "' failed").c_str());
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void Register(const char* name, std::vector<std::string> command, bool needsDisplay, bool dataDir,
              std::string_view until = {}) {
    benchmark::RegisterBenchmark(name,
                                 [=](benchmark::State& state) { Time(state, command, needsDisplay, dataDir, until); })
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
}

const bool kRegistered = [] {
    Register("window_first_frame", {KELVARO_PROGRAM, "--frames", "1"}, true, true, kFirstFrameShown);
    Register("window_dataset_ready", {KELVARO_PROGRAM, "--frames", "3"}, true, true, kFramesDone);
    Register("window_reference", {KELVARO_WINDOW_REFERENCE}, true, false, kFirstFrameShown);
    Register("headless_one_frame", {KELVARO_PROGRAM, "--headless", "--frames", "1"}, false, true);
    Register("empty_reference", {KELVARO_EMPTY_REFERENCE}, false, false);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
