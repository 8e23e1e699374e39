#include "engine/audio/wav.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

constexpr int minRate = 8000;
constexpr int maxRate = 96000;
constexpr std::uint16_t formatPcm = 1;
constexpr std::uint16_t formatFloat = 3;
constexpr std::uint16_t formatExtensible = 0xFFFE;

std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

bool HasTag(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char t, std::uint8_t c) { return static_cast<std::uint8_t>(t) == c; });
}

std::string TagText(std::span<const std::uint8_t> b, std::size_t at) {
    std::string tag;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto c = static_cast<char>(b[at + i]);
        tag += (c >= ' ' && c <= '~') ? c : '?';
    }
    return tag;
}

struct Format {
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
};

WavResult Fail(const std::string& name, const std::string& why) {
    return WavResult{nullptr, "WAV '" + name + "': " + why};
}

// Checks a "fmt " chunk body; returns an empty string when it describes 16-bit PCM we can play.
std::string CheckFormat(std::span<const std::uint8_t> body, Format& format) {
    if (body.size() < 16) {
        return "format chunk is " + std::to_string(body.size()) + " bytes, needs at least 16";
    }
    std::uint16_t tag = ReadU16(body, 0);
    const std::uint16_t channels = ReadU16(body, 2);
    const std::uint32_t rate = ReadU32(body, 4);
    const std::uint16_t blockAlign = ReadU16(body, 12);
    const std::uint16_t bits = ReadU16(body, 14);
    if (tag == formatExtensible) {
        // The sub-format GUID starts with the plain format tag.
        if (body.size() < 26) {
            return "extensible format chunk is too short for its sub-format";
        }
        tag = ReadU16(body, 24);
    }
    if (tag == formatFloat) {
        return "floating-point samples are not supported, only 16-bit PCM";
    }
    if (tag != formatPcm) {
        return "format " + std::to_string(tag) + " is not supported, only 16-bit PCM";
    }
    if (bits != 16) {
        return std::to_string(bits) + "-bit samples are not supported, only 16-bit PCM";
    }
    if (channels != 1 && channels != 2) {
        return std::to_string(channels) + " channels are not supported, only mono or stereo";
    }
    if (rate < static_cast<std::uint32_t>(minRate) || rate > static_cast<std::uint32_t>(maxRate)) {
        return "sample rate " + std::to_string(rate) + " Hz is outside 8000-96000 Hz";
    }
    if (blockAlign != channels * 2) {
        return "block size " + std::to_string(blockAlign) + " does not match " + std::to_string(channels) +
               " channels of 16 bits";
    }
    format.channels = channels;
    format.sampleRate = rate;
    return {};
}

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

// Where a WAV file's samples lie: `size` bytes from byte `at`.
struct DataChunk {
    std::size_t at = 0;
    std::size_t size = 0;
};

// Finds the format and the sample data of a WAV file of `fileSize` bytes whose first bytes
// are `head`: the whole file, or its start. What is wrong with the file, empty when nothing
// is; `needMore` is set instead when `head` ends before the chunk headers up to the data and
// the format's body (the samples themselves are never read).
std::string ParseWav(std::span<const std::uint8_t> head, std::size_t fileSize, Format& format, DataChunk& data,
                     bool& needMore) {
    needMore = false;
    if (fileSize < 12) return "not a RIFF/WAVE file";
    if (head.size() < 12) {
        needMore = true;
        return {};
    }
    if (!HasTag(head, 0, "RIFF") || !HasTag(head, 8, "WAVE")) return "not a RIFF/WAVE file";
    // Writers that stream often leave the RIFF size wrong, so the bytes present bound the walk
    // as well as the declared size.
    const std::size_t declaredEnd = static_cast<std::size_t>(ReadU32(head, 4)) + 8;
    const std::size_t end = std::min(fileSize, std::max<std::size_t>(declaredEnd, 12));

    bool haveFormat = false;
    bool haveData = false;
    std::size_t at = 12;
    while (end - at >= 8 && !(haveFormat && haveData)) {
        if (at + 8 > head.size()) {
            needMore = true;
            return {};
        }
        const std::size_t size = ReadU32(head, at + 4);
        const std::size_t bodyAt = at + 8;
        const bool fits = size <= end - bodyAt;
        if (HasTag(head, at, "fmt ")) {
            if (!fits) {
                return "format chunk runs past the end of the file";
            }
            if (size > head.size() - bodyAt) {
                needMore = true;
                return {};
            }
            if (const std::string why = CheckFormat(head.subspan(bodyAt, size), format); !why.empty()) {
                return why;
            }
            haveFormat = true;
        } else if (HasTag(head, at, "data")) {
            if (!fits) {
                return "data chunk claims " + std::to_string(size) + " bytes but only " + std::to_string(end - bodyAt) +
                       " remain";
            }
            data = {bodyAt, size};
            haveData = true;
        } else if (!fits) {
            return "chunk '" + TagText(head, at) + "' runs past the end of the file";
        }
        // Chunk bodies of odd size are followed by one pad byte, which may be missing at the end.
        const std::size_t padded = size + (size & 1u);
        at = padded <= end - bodyAt ? bodyAt + padded : end;
    }
    if (!haveFormat) {
        return "no format chunk before the end of the file";
    }
    if (!haveData) {
        return "no data chunk";
    }
    return {};
}

// The samples in `data`, a trailing partial frame dropped rather than read past.
std::size_t SampleCount(const DataChunk& data, const Format& format) {
    const std::size_t frameBytes = std::size_t{format.channels} * 2;
    return (data.size / frameBytes) * format.channels;
}

// Reads `bytes` bytes of `file` from byte `at`, all of them or nothing.
bool ReadAt(std::ifstream& file, std::size_t at, std::size_t bytes, std::vector<std::uint8_t>& out) {
    out.resize(bytes);
    file.clear();
    file.seekg(static_cast<std::streamoff>(at));
    return file && file.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(bytes)) &&
           static_cast<std::size_t>(file.gcount()) == bytes;
}

void ConvertSamples(std::span<const std::uint8_t> data, std::span<float> samples) {
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = FromPcm16(static_cast<std::int16_t>(ReadU16(data, i * 2)));
    }
}

}  // namespace

WavResult DecodeWav(std::span<const std::uint8_t> bytes, const std::string& name) {
    Format format;
    DataChunk data;
    bool needMore = false;
    if (const std::string why = ParseWav(bytes, bytes.size(), format, data, needMore); !why.empty()) {
        return Fail(name, why);
    }
    std::vector<float> samples(SampleCount(data, format));
    ConvertSamples(bytes.subspan(data.at, data.size), samples);
    return WavResult{std::make_shared<const AudioClip>(name, format.channels, static_cast<int>(format.sampleRate),
                                                       std::move(samples)),
                     {}};
}

WavResult LoadWav(const std::string& path) {
    const std::string name = std::filesystem::path(path).stem().string();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Fail(name, "cannot open '" + path + "'");
    }
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (size < 0) {
        return Fail(name, "cannot read '" + path + "'");
    }
    // Only the chunk headers are read now; the samples are read and converted when the clip is
    // first played, since most clips of a run never play. Nearly every file keeps its
    // headers in its first few hundred bytes; the rest of the file is read only when not.
    constexpr std::size_t headBytes = 4096;
    const auto fileSize = static_cast<std::size_t>(size);
    std::vector<std::uint8_t> head;
    Format format;
    DataChunk data;
    bool needMore = false;
    std::string why;
    for (std::size_t wanted = std::min(fileSize, headBytes);; wanted = fileSize) {
        if (!ReadAt(file, 0, wanted, head)) {
            return Fail(name, "cannot read '" + path + "'");
        }
        why = ParseWav(head, fileSize, format, data, needMore);
        if (!needMore || wanted == fileSize) break;
    }
    if (!why.empty()) return Fail(name, why);
    const std::size_t count = SampleCount(data, format);
    return WavResult{std::make_shared<const AudioClip>(
                         name, format.channels, static_cast<int>(format.sampleRate), count / format.channels,
                         [path, at = data.at, count](std::span<float> samples) {
                             // A file changed or gone since it was loaded plays as silence.
                             std::ifstream again(path, std::ios::binary);
                             std::vector<std::uint8_t> bytes;
                             if (!again || !ReadAt(again, at, count * 2, bytes)) return false;
                             ConvertSamples(bytes, samples);
                             return true;
                         }),
                     {}};
}

std::vector<std::uint8_t> EncodeWav(const AudioClip& clip) {
    const auto channels = static_cast<std::uint32_t>(clip.channels());
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate());
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples().size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, formatPcm);
    PutU16(out, channels);
    PutU32(out, rate);
    PutU32(out, rate * channels * 2);
    PutU16(out, channels * 2);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (const float sample : clip.samples()) {
        PutU16(out, static_cast<std::uint16_t>(ToPcm16(sample)));
    }
    return out;
}

}  // namespace engine
