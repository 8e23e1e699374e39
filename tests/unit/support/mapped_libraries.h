#pragma once
// What a process has mapped, from /proc/PID/maps: to check that a start loads none of the
// libraries OpenCV's video and image-file modules bring with them, nor (a run on the simulated
// tracker) OpenCV itself.

#include <sys/types.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

inline std::string MappedFiles(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <std::size_t N>
std::vector<std::string> NamesIn(const std::string& maps, const std::array<std::string_view, N>& names) {
    std::vector<std::string> found;
    for (std::string_view name : names) {
        if (maps.find(name) != std::string::npos) found.emplace_back(name);
    }
    return found;
}

// The names below that occur in `maps`.
inline std::vector<std::string> HeavyLibrariesIn(const std::string& maps) {
    constexpr std::array<std::string_view, 8> heavy{"libopencv_videoio", "libopencv_imgcodecs", "libgdal",
                                                    "libpoppler",        "libgstreamer",        "libavcodec",
                                                    "libgdcm",           "kelvaro_camera_files"};
    return NamesIn(maps, heavy);
}

// The tracker module and the libraries it brings that occur in `maps`.
inline std::vector<std::string> TrackerLibrariesIn(const std::string& maps) {
    constexpr std::array<std::string_view, 5> tracker{"libopencv_", "kelvaro_tracker", "libtbb", "liblapack",
                                                      "libprotobuf"};
    return NamesIn(maps, tracker);
}

}  // namespace testing_support
