#pragma once
// Asynchronous loading of PNG textures from a file path or a "file://" URL. A request is
// only queued when made; the loader's Poll(), run once per frame, reads and decodes it, so a
// load completes on the next frame at the earliest and never inside the call that asked.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

class Log;

struct TextureLoadRequest {
    std::string source;                // the path or URL as asked
    bool done = false;                 // set by the loader's Poll, success or not
    std::shared_ptr<Texture> texture;  // the loaded texture, empty on failure
    std::string error;                 // what failed, empty on success
};

// The local path a "file://" URL names, with percent-escapes decoded; an optional
// "localhost" host is accepted. Empty when the URL is not a well-formed file URL.
std::optional<std::string> FilePathFromUrl(std::string_view url);

class TextureLoader {
public:
    // Failures are written to `log` when given, with what failed.
    explicit TextureLoader(Log* log = nullptr) : log_(log) {}

    // A text with "://" is a URL and must use the file scheme; anything else is a path.
    // The texture is named after the file, without folder and extension.
    std::shared_ptr<TextureLoadRequest> Load(std::string_view pathOrUrl);

    // Completes every request queued before this call.
    void Poll();

    std::size_t pendingCount() const { return pending_.size(); }

private:
    void Complete(TextureLoadRequest& request);

    Log* log_;
    std::vector<std::shared_ptr<TextureLoadRequest>> pending_;
};

}  // namespace engine
