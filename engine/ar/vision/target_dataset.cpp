/*
 * Loads a folder of target pictures as tracking models, computing features only for pictures whose
 * bytes changed since the feature cache was written. The manifest gives names, files and printed
 * widths; each picture's hash decides whether its cached features still hold. Reused and new
 * features are gathered together, and the cache is rewritten whole if any were computed. A bad
 * manifest or picture fails the entire load, while a cache that cannot be read or written only
 * costs time.
 */
#include "engine/ar/vision/target_dataset.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>

#include "engine/ar/vision/png_picture.h"
#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "engine/render/png_codec.h"

namespace engine::vision {

namespace {

// A cache that starts with other bytes reads as empty. The stored hashes cover only the pictures,
// so a change to the record layout or to how features are computed needs new bytes here, or old
// features would be reused.
constexpr char kCacheMagic[8] = {'K', 'V', 'F', 'E', 'A', 'T', '2', '\n'};

struct CachedTarget {
    std::uint64_t hash = 0;
    std::vector<ModelFeature> features;
};

std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (char c : bytes) {
        // Without the cast, a byte of 0x80 or above would be sign-extended where char is signed,
        // and the hash would differ between platforms.
        h ^= static_cast<std::uint8_t>(c);
        h *= 0x100000001B3ull;
    }
    return h;
}

// The whole file, or nothing (empty) when it is no regular file or cannot be read.
std::string FileBytes(const std::filesystem::path& file) {
    std::string problem;
    int errorNumber = 0;
    // The reason for a failed read is dropped; the caller sees only an empty string.
    return ReadFileContents(file, problem, errorNumber).value_or(std::string());
}

// The size a PNG's header gives, or an empty size with `problem` saying why.
cv::Size HeaderSize(const std::string& bytes, std::string& problem) {
    const PngDecodeResult header = DecodePngWhenUsed(bytes);
    if (!header.texture) {
        problem = header.error;
        return {};
    }
    return {header.texture->width(), header.texture->height()};
}

// Writes the value's raw bytes in the machine's own byte order, so T must be trivially copyable.
// Get has to read the same types in the same order as WriteCache puts them.
template <class T>
void Put(std::ostream& out, const T& value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof(T));
}

template <class T>
bool Get(std::istream& in, T& value) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof(T)));
}

// Targets by name; an unreadable or foreign cache reads as empty, so everything is rebuilt.
std::map<std::string, CachedTarget> ReadCache(const std::filesystem::path& file) {
    std::map<std::string, CachedTarget> cache;
    std::ifstream in(file, std::ios::binary);
    char magic[8] = {};
    if (!in.read(magic, sizeof magic) || std::memcmp(magic, kCacheMagic, sizeof magic) != 0) return {};
    std::uint32_t targets = 0;
    // This limit and those on name length and feature count keep a damaged file from asking for
    // huge allocations.
    if (!Get(in, targets) || targets > 64) return {};
    for (std::uint32_t t = 0; t < targets; ++t) {
        std::uint32_t nameLength = 0;
        if (!Get(in, nameLength) || nameLength > 256) return {};
        std::string name(nameLength, '\0');
        CachedTarget target;
        std::uint32_t count = 0;
        if (!in.read(name.data(), nameLength) || !Get(in, target.hash) || !Get(in, count) || count > 1'000'000) return {};
        target.features.resize(count);
        for (ModelFeature& f : target.features) {
            std::int32_t bin = 0;
            if (!Get(in, f.picturePoint.x) || !Get(in, f.picturePoint.y) || !Get(in, bin) ||
                !Get(in, f.descriptor.words)) {
                return {};
            }
            f.orientationBin = bin;
        }
        // If a name occurs twice, the later record replaces the earlier one.
        cache[name] = std::move(target);
    }
    return cache;
}

bool WriteCache(const std::filesystem::path& file, const std::vector<std::pair<std::string, CachedTarget>>& targets) {
    // The cache is written beside its final place and then renamed over it, so a write that fails
    // midway leaves the previous cache as it was.
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(kCacheMagic, sizeof kCacheMagic);
        Put(out, static_cast<std::uint32_t>(targets.size()));
        for (const auto& [name, target] : targets) {
            Put(out, static_cast<std::uint32_t>(name.size()));
            out.write(name.data(), static_cast<std::streamsize>(name.size()));
            Put(out, target.hash);
            Put(out, static_cast<std::uint32_t>(target.features.size()));
            for (const ModelFeature& f : target.features) {
                Put(out, f.picturePoint.x);
                Put(out, f.picturePoint.y);
                Put(out, static_cast<std::int32_t>(f.orientationBin));
                Put(out, f.descriptor.words);
            }
        }
        // Stream errors persist, so this one check also covers every write above. The enclosing
        // block closes the file before the rename, which some platforms require.
        if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    return !error;
}

std::optional<std::vector<TargetModel>> Load(const std::filesystem::path& folder, Log& log, bool ignoreCache) {
    std::string problem;
    const std::optional<std::vector<DatasetEntry>> entries = ReadManifest(folder, problem);
    if (!entries) {
        log.Write("tracker: cannot load dataset " + folder.string() + ": " + problem);
        return std::nullopt;
    }
    std::map<std::string, CachedTarget> cache;
    // When the cache is ignored the map stays empty, so every target counts as changed and is
    // computed again.
    if (!ignoreCache) cache = ReadCache(folder / kFeatureCacheFile);
    std::vector<TargetModel> models;
    std::vector<std::pair<std::string, CachedTarget>> fresh;
    bool rebuilt = false;
    for (const DatasetEntry& entry : *entries) {
        const std::filesystem::path file = folder / entry.file;
        const std::string bytes = FileBytes(file);
        CachedTarget target;
        target.hash = Fnv1a(bytes);
        const auto cached = cache.find(entry.name);
        // Both name and content must match: a renamed target or an edited picture is computed
        // anew.
        const bool cacheHolds = cached != cache.end() && cached->second.hash == target.hash;
        std::string notDecoded;
        // Cached features were computed from these very bytes, which decoded then: of the
        // picture, only its size is needed, and its header gives it.
        const cv::Mat picture = cacheHolds ? cv::Mat() : DecodePngPicture(
            {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, PictureChannels::gray, notDecoded);
        const cv::Size size = cacheHolds ? HeaderSize(bytes, notDecoded) : picture.size();
        // Both paths end here: a picture that failed to decode and a header that could not be read
        // each give an empty size.
        if (size.empty()) {
            log.Write("tracker: cannot load dataset " + folder.string() + ": the picture of target \"" + entry.name +
                      "\" (" + file.string() + ") is missing or not a PNG image (" + notDecoded + ")");
            return std::nullopt;
        }
        if (cacheHolds) {
            target.features = cached->second.features;
        } else {
            // A deliberate rebuild expects to compute everything, so only a normal load reports
            // it.
            if (!ignoreCache) {
                log.Write("tracker: features of target \"" + entry.name + "\" are missing or older than its picture; "
                          "computing them now");
            }
            target.features = ComputeModelFeatures(picture);
            rebuilt = true;
        }
        // The features are copied into the model before the next line moves `target` away;
        // swapping the two would leave the model without features.
        models.push_back({entry.name, entry.printedWidthMetres, size, target.features});
        fresh.emplace_back(entry.name, std::move(target));
    }
    // `fresh` also holds the targets taken from the old cache, since the file is replaced as a
    // whole. A failed write is only logged, as the models are complete in memory.
    if (rebuilt && !WriteCache(folder / kFeatureCacheFile, fresh)) {
        log.Write("tracker: cannot write the feature cache in " + folder.string() +
                  "; the features are used from memory and computed again at the next start");
    }
    return models;
}

}  // namespace

// Values are written as given. ReadManifest splits on whitespace and refuses a '/' in the file, so
// names and files must contain no spaces and files must lie directly in the folder.
bool WriteManifest(const std::filesystem::path& folder, const std::vector<DatasetEntry>& entries, std::string& problem) {
    std::ofstream out(folder / kManifestFile, std::ios::trunc);
    out << "# Image targets: target NAME FILE PRINTED_WIDTH_METRES\n";
    for (const DatasetEntry& e : entries) out << "target " << e.name << ' ' << e.file << ' ' << e.printedWidthMetres << '\n';
    // This also catches a file that could not be opened, as the stream is then already in a failed
    // state.
    if (!out.flush()) {
        problem = "cannot write " + (folder / kManifestFile).string();
        return false;
    }
    return true;
}

std::optional<std::vector<DatasetEntry>> ReadManifest(const std::filesystem::path& folder, std::string& problem) {
    std::ifstream in(folder / kManifestFile);
    if (!in) {
        problem = "no " + std::string(kManifestFile);
        return std::nullopt;
    }
    std::vector<DatasetEntry> entries;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in an error matches the text file.
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string keyword;
        DatasetEntry e;
        std::string rest;
        // "target cover cover.png 0.21" passes; a fifth word makes the read into `rest` succeed
        // and rejects the line. The negated comparison refuses a NaN width along with zero and
        // negative ones.
        if (!(words >> keyword >> e.name >> e.file >> e.printedWidthMetres) || keyword != "target" || (words >> rest) ||
            !(e.printedWidthMetres > 0.0) || e.file.find('/') != std::string::npos) {
            problem = std::string(kManifestFile) + " line " + std::to_string(number) + " is not \"target NAME FILE WIDTH\"";
            return std::nullopt;
        }
        entries.push_back(e);
    }
    // Load relies on this: a manifest that was read has at least one entry.
    if (entries.empty()) {
        problem = std::string(kManifestFile) + " names no target";
        return std::nullopt;
    }
    return entries;
}

std::optional<std::vector<TargetModel>> LoadTargetModels(const std::filesystem::path& folder, Log& log) {
    return Load(folder, log, false);
}

bool BuildFeatureCache(const std::filesystem::path& folder, Log& log) {
    // Load succeeds even when the cache could not be written, so the file is read back as well and
    // must hold at least one target.
    return Load(folder, log, true).has_value() && !ReadCache(folder / kFeatureCacheFile).empty();
}

}  // namespace engine::vision
