/*
 * Queues texture requests and completes them in Poll(), which turns each source into a path, reads
 * the file and decodes it as PNG. Caller and queue share the request object, so the caller sees
 * the outcome there once done is set. A failure at any step ends up in the request's error text
 * and, if there is a log, in one log line. The queue has no lock, so Load() and Poll() must not
 * run at the same time.
 */
#include "engine/render/texture_loader.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/render/png_codec.h"

namespace engine {

namespace {

constexpr std::string_view fileScheme = "file://";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // tolower is undefined for negative values, which a plain char above 127 can have, hence
        // the casts.
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i]))) {
            return false;
        }
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<std::string> FilePathFromUrl(std::string_view url) {
    if (!StartsWithNoCase(url, fileScheme)) return std::nullopt;
    std::string_view rest = url.substr(fileScheme.size());
    if (StartsWithNoCase(rest, "localhost/")) rest.remove_prefix(std::string_view("localhost").size());
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        // Both hex digits must exist: "%4" at the end is refused, while "%20" becomes 2 * 16 + 0 =
        // 32, a space.
        if (i + 2 >= rest.size()) return std::nullopt;
        const int high = HexValue(rest[i + 1]);
        const int low = HexValue(rest[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    if (path.empty()) return std::nullopt;
    return path;
}

std::shared_ptr<TextureLoadRequest> TextureLoader::Load(std::string_view pathOrUrl) {
    auto request = std::make_shared<TextureLoadRequest>();
    request->source = std::string(pathOrUrl);
    pending_.push_back(request);
    return request;
}

void TextureLoader::Poll() {
    // Take the batch first, so a request made while one completes waits for the next poll.
    auto batch = std::move(pending_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    pending_.clear();
    for (const auto& request : batch) Complete(*request);
}

void TextureLoader::Complete(TextureLoadRequest& request) {
    std::string path;
    if (request.source.find("://") != std::string::npos) {
        // An empty result means either another scheme or a broken file URL; the scheme test that
        // follows picks the matching message.
        if (auto decoded = FilePathFromUrl(request.source)) {
            path = std::move(*decoded);
        } else if (StartsWithNoCase(request.source, fileScheme)) {
            request.error = "malformed file URL";
        } else {
            request.error = "unsupported URL scheme (only file:// URLs can be loaded)";
        }
    } else {
        path = request.source;
    }

    // An error from the URL step skips reading, so the first failure is the one reported.
    if (request.error.empty()) {
        if (auto bytes = ReadFile(path)) {
            PngDecodeResult decoded = DecodePng(*bytes, std::filesystem::path(path).stem().string());
            request.texture = std::move(decoded.texture);
            request.error = std::move(decoded.error);
        } else {
            request.error = "cannot read file " + path;
        }
    }
    // Set on failure too, so a caller waiting on done does not wait forever and must check error
    // or texture.
    request.done = true;
    if (!request.error.empty() && log_ != nullptr) {
        log_->Write("render: texture load of " + request.source + " failed (" + request.error + "); no texture loaded");
    }
}

}  // namespace engine
