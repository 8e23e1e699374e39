/*
 * Finds cameras by listing the device folder, keeping names of the form video<N>, and asking the
 * driver behind each one what it can do. Nodes are sorted before they are opened, so the result
 * and the log lines follow node order. Each descriptor is open only for the query; callers get the
 * path, not an open device. A folder that can't be listed gives an empty result, while one bad
 * node costs only itself.
 */
#include "engine/platform/v4l2_camera_devices.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

// The N of "videoN", or nothing for any other name.
std::optional<int> VideoNodeNumber(std::string_view name) {
    constexpr std::string_view kPrefix = "video";
    // A bare "video" has no number and is refused along with foreign names.
    if (name.substr(0, kPrefix.size()) != kPrefix || name.size() == kPrefix.size()) {
        return std::nullopt;
    }
    std::string_view digits = name.substr(kPrefix.size());
    int number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Parsing must use up the whole rest: "video12" gives 12, but "video1a" stops at the 'a' and
    // is refused, as is a number too large for int.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return number;
}

std::string Lowercase(std::string_view text) {
    std::string lower;
    for (char c : text) {
        // tolower is undefined for negative values, which a plain char holding a non-ASCII byte
        // can have.
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

}  // namespace

bool IsCaptureNode(std::uint32_t capabilities, std::uint32_t deviceCaps) {
    // With the flag set, `capabilities` covers the whole physical device, so a webcam's metadata
    // node would look like a capture node too; `deviceCaps` describes just the opened node.
    std::uint32_t caps = (capabilities & V4L2_CAP_DEVICE_CAPS) != 0 ? deviceCaps : capabilities;
    return (caps & (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_CAPTURE_MPLANE)) != 0;
}

bool IsFrontFacingCameraName(std::string_view name) {
    std::string lower = Lowercase(name);
    for (std::string_view word : {"integrated", "front", "facetime", "user facing"}) {
        if (lower.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

V4l2CameraDevices::V4l2CameraDevices(Log& log, std::filesystem::path deviceFolder)
    : log_(log), deviceFolder_(std::move(deviceFolder)) {}

std::vector<CameraDevice> V4l2CameraDevices::Devices() const {
    std::vector<std::pair<int, std::filesystem::path>> nodes;
    std::error_code error;
    // A failure to open the folder or to step to the next entry ends the loop and is handled
    // below, where nodes found so far are dropped.
    for (std::filesystem::directory_iterator entry(deviceFolder_, error), end; !error && entry != end;
         entry.increment(error)) {
        if (std::optional<int> number = VideoNodeNumber(entry->path().filename().string())) {
            nodes.emplace_back(*number, entry->path());
        }
    }
    if (error) {
        log_.Write("cameras: cannot list " + deviceFolder_.string() + " (" + error.message() + "); no cameras");
        return {};
    }
    // Pairs compare by number first, so video2 comes before video10, which sorting by name would
    // reverse.
    std::sort(nodes.begin(), nodes.end());

    std::vector<CameraDevice> cameras;
    for (const auto& [number, path] : nodes) {
        int fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            log_.Write("cameras: cannot open " + path.string() + " (" + std::strerror(errno) + "); skipped");
            continue;
        }
        v4l2_capability capability{};
        int result = ioctl(fd, VIDIOC_QUERYCAP, &capability);
        // Saved at once because close may overwrite errno before the message is built.
        int queryError = errno;
        close(fd);
        if (result != 0) {
            log_.Write("cameras: " + path.string() + " is not a video device (" + std::strerror(queryError) +
                       "); skipped");
            continue;
        }
        if (!IsCaptureNode(capability.capabilities, capability.device_caps)) {
            continue;
        }
        // The card field is NUL-padded but not guaranteed to be NUL-terminated.
        const char* card = reinterpret_cast<const char*>(capability.card);
        std::string name(card, strnlen(card, sizeof capability.card));
        cameras.push_back({name, IsFrontFacingCameraName(name), path.string()});
    }
    return cameras;
}

}  // namespace engine
