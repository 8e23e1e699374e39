// Start-up of the program, timed as whole processes beside the smallest programs of its kind
// run in the same benchmark, so a busy machine's speed shows in both:
//   window_first_frame      kelvaro --frames 1 (the window's first drawn frame, then exit)
//   window_dataset_ready    kelvaro --frames 3 (the tracker's dataset loads in frame 2)
//   window_reference        an SDL + GL program that clears its window once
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
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs `args` with its output thrown away; the seconds it took, or a negative value when it
// could not be started or did not exit with 0.
double RunProcess(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return -1.0;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1.0;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

void Time(benchmark::State& state, const std::vector<std::string>& command, bool needsDisplay, bool dataDir) {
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
        const double seconds = RunProcess(args);
        if (dataDir) std::filesystem::remove_all(folder);
        if (seconds < 0.0) {
            state.SkipWithError(("'" + command[0] + "' failed").c_str());
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void Register(const char* name, std::vector<std::string> command, bool needsDisplay, bool dataDir) {
    benchmark::RegisterBenchmark(name, [=](benchmark::State& state) { Time(state, command, needsDisplay, dataDir); })
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
}

const bool kRegistered = [] {
    Register("window_first_frame", {KELVARO_PROGRAM, "--frames", "1"}, true, true);
    Register("window_dataset_ready", {KELVARO_PROGRAM, "--frames", "3"}, true, true);
    Register("window_reference", {KELVARO_WINDOW_REFERENCE}, true, false);
    Register("headless_one_frame", {KELVARO_PROGRAM, "--headless", "--frames", "1"}, false, true);
    Register("empty_reference", {KELVARO_EMPTY_REFERENCE}, false, false);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
