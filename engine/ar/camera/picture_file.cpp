/*
 * Loads a picture through OpenCV, but first tries to learn its size from the file header so that
 * an oversized one is refused before its pixels are decoded. ReadPictureSize picks a parser by the
 * leading bytes; PNG, BMP and PNM are parsed from the first 512 bytes, while JPEG and TIFF follow
 * offsets through the file. No size means unknown, not refused: ReadPicture then decodes the file
 * and checks the result. On failure it returns an empty image and fills `problem`.
 */
#include "engine/ar/camera/picture_file.h"

#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace engine {

namespace {

// Bytes [offset, offset + count) of the file, fewer at its end.
std::vector<std::uint8_t> ReadBytes(std::ifstream& in, std::uint64_t offset, std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    // An earlier read that ran past the end leaves the stream failed, and seeking would then fail
    // too, so the state is cleared first.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    // A short read keeps the bytes that did arrive, and a failed seek gives none. Callers
    // therefore check the size before they index.
    bytes.resize(in ? count : static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

// Most significant byte first: the bytes 1, 2 give 258. There is no bounds check, so the caller
// must have made sure that `at + bytes` lies within the buffer.
std::uint32_t Big(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | b[at + static_cast<std::size_t>(i)];
    return value;
}

// Least significant byte first, so the bytes 1, 2 give 513; the same precondition holds.
std::uint32_t Little(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | b[at + static_cast<std::size_t>(i)];
    return value;
}

std::optional<PictureSize> Size(std::uint64_t width, std::uint64_t height) {
    // Without the cap, a width of 4000000000 would turn negative as an int and slip under the size
    // limit in ReadPicture.
    constexpr std::uint64_t kLargest = 1u << 30;  // keeps the sizes within int
    return PictureSize{static_cast<int>(std::min(width, kLargest)), static_cast<int>(std::min(height, kLargest))};
}

std::optional<PictureSize> PngSize(const std::vector<std::uint8_t>& head) {
    // Signature, then the IHDR chunk: length, type, width, height.
    if (head.size() < 24 || head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return std::nullopt;
    // The signature takes 8 bytes and the chunk's length and type 4 each, which puts the width at
    // 16 and the height at 20.
    return Size(Big(head, 16, 4), Big(head, 20, 4));
}

std::optional<PictureSize> JpegSize(std::ifstream& in) {
    // Segments up to the frame header (SOFn), which holds the size.
    std::uint64_t at = 2;
    // The limit bounds the number of reads on a damaged file. Fill bytes use up rounds as well.
    for (int segment = 0; segment < 1000; ++segment) {
        const std::vector<std::uint8_t> marker = ReadBytes(in, at, 9);
        if (marker.size() < 4 || marker[0] != 0xFF) return std::nullopt;
        const std::uint8_t type = marker[1];
        if (type == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // C4, C8 and CC lie within the range of frame headers but are not frames: Huffman tables,
        // a reserved code and arithmetic coding settings.
        const bool frameHeader = type >= 0xC0 && type <= 0xCF && type != 0xC4 && type != 0xC8 && type != 0xCC;
        if (frameHeader) {
            if (marker.size() < 9) return std::nullopt;
            // Two marker bytes, two length bytes and one precision byte come first, then the
            // height at 5 and the width at 7.
            return Size(Big(marker, 7, 2), Big(marker, 5, 2));
        }
        if (type == 0xD9 || type == 0xDA) return std::nullopt;  // end of image, or pixels before any frame
        // The stored length includes its own two bytes but not the marker. A segment at 2 with
        // length 16 puts the next marker at 2 + 2 + 16 = 20.
        at += 2 + Big(marker, 2, 2);
    }
    return std::nullopt;
}

std::optional<PictureSize> BmpSize(const std::vector<std::uint8_t>& head) {
    if (head.size() < 26) return std::nullopt;
    if (Little(head, 14, 4) == 12) return Size(Little(head, 18, 2), Little(head, 20, 2));  // OS/2 header
    const auto height = static_cast<std::int32_t>(Little(head, 22, 4));  // negative: top row first
    // Widening to long long before taking the absolute value matters for the lowest 32-bit number,
    // which has no positive counterpart in 32 bits. A height of -480 gives 480.
    return Size(Little(head, 18, 4), static_cast<std::uint64_t>(std::llabs(height)));
}

std::optional<PictureSize> PnmSize(const std::vector<std::uint8_t>& head) {
    // "P6", then width and height in ASCII, blanks and '#' comments between.
    std::array<std::uint64_t, 2> numbers{};
    std::size_t at = 2;
    for (std::uint64_t& number : numbers) {
        for (;;) {
            while (at < head.size() && std::isspace(head[at])) ++at;
            if (at >= head.size() || head[at] != '#') break;
            while (at < head.size() && head[at] != '\n') ++at;
        }
        if (at >= head.size() || !std::isdigit(head[at])) return std::nullopt;
        for (; at < head.size() && std::isdigit(head[at]); ++at) {
            // The cap keeps a long run of digits from overflowing: ten times 2^40 plus a digit
            // still fits in 64 bits. Size then lowers it further.
            number = std::min<std::uint64_t>(number * 10 + (head[at] - '0'), std::uint64_t{1} << 40);
        }
    }
    return Size(numbers[0], numbers[1]);
}

std::optional<PictureSize> TiffSize(std::ifstream& in, bool little) {
    auto number = [little](const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
        return little ? Little(b, at, bytes) : Big(b, at, bytes);
    };
    const std::vector<std::uint8_t> head = ReadBytes(in, 0, 8);
    if (head.size() < 8) return std::nullopt;
    // Bytes 4 to 7 hold the offset of the first directory, which may lie anywhere in the file,
    // hence the separate reads.
    const std::uint64_t directory = number(head, 4, 4);
    const std::vector<std::uint8_t> count = ReadBytes(in, directory, 2);
    if (count.size() < 2) return std::nullopt;
    const std::uint32_t entries = number(count, 0, 2);
    const std::vector<std::uint8_t> table = ReadBytes(in, directory + 2, std::size_t{entries} * 12);
    std::optional<std::uint64_t> width;
    std::optional<std::uint64_t> height;
    // The bound skips an incomplete last entry when the file ends inside the table. An entry is 12
    // bytes: tag, type, count, then the value at 8.
    for (std::size_t e = 0; e + 12 <= table.size(); e += 12) {
        const std::uint32_t tag = number(table, e, 2);
        const std::uint32_t type = number(table, e + 2, 2);
        // A 16-bit value (type 3) fills the first two bytes of its four-byte field. Reading all
        // four in a big-endian file would turn 640 into 640 * 65536.
        const std::uint32_t value = type == 3 ? number(table, e + 8, 2) : number(table, e + 8, 4);
        if (type != 3 && type != 4) continue;
        if (tag == 256) width = value;
        if (tag == 257) height = value;
    }
    if (!width || !height) return std::nullopt;
    return Size(*width, *height);
}

}  // namespace

std::optional<PictureSize> ReadPictureSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // A PNM file whose comments push the numbers beyond these bytes yields no size and is checked
    // after decoding instead.
    const std::vector<std::uint8_t> head = ReadBytes(in, 0, 512);
    auto starts = [&head](std::initializer_list<std::uint8_t> bytes) {
        return head.size() >= bytes.size() && std::equal(bytes.begin(), bytes.end(), head.begin());
    };
    if (starts({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) return PngSize(head);
    if (starts({0xFF, 0xD8})) return JpegSize(in);
    if (starts({'B', 'M'})) return BmpSize(head);
    if (head.size() >= 2 && head[0] == 'P' && head[1] >= '1' && head[1] <= '6') return PnmSize(head);
    if (starts({'I', 'I', 42, 0})) return TiffSize(in, true);
    if (starts({'M', 'M', 0, 42})) return TiffSize(in, false);
    return std::nullopt;
}

cv::Mat ReadPicture(const std::filesystem::path& file, int flags, std::string& problem) {
    const std::string tooLarge = " is larger than a camera picture can be (" + std::to_string(kMaxPictureSide) +
                                 " pixels a side)";
    // Formats not recognised here, and headers that cannot be parsed, go on to imread.
    if (const std::optional<PictureSize> size = ReadPictureSize(file)) {
        if (size->width > kMaxPictureSide || size->height > kMaxPictureSide) {
            problem = file.string() + ": " + std::to_string(size->width) + "x" + std::to_string(size->height) + tooLarge;
            return {};
        }
    }
    cv::Mat picture;
    // imread can fail in two ways, by throwing or by returning an empty image, and both end as a
    // text in `problem`.
    try {
        picture = cv::imread(file.string(), flags);
    } catch (const cv::Exception& e) {
        problem = file.string() + " cannot be decoded (" + e.err + ")";
        return {};
    }
    if (picture.empty()) {
        problem = file.string() + " cannot be read as a picture";
        return {};
    }
    // Formats whose header is not read above are checked once decoded.
    if (picture.cols > kMaxPictureSide || picture.rows > kMaxPictureSide) {
        problem = file.string() + ": " + std::to_string(picture.cols) + "x" + std::to_string(picture.rows) + tooLarge;
        return {};
    }
    return picture;
}

}  // namespace engine
