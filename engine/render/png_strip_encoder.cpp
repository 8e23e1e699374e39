#include "engine/render/png_strip_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t maxChunkData = std::size_t{1} << 20;

struct Strip {
    std::size_t firstRow = 0;  // PNG row order: 0 is the top
    std::size_t rows = 0;
    std::vector<std::uint8_t> deflated;
    uLong adler = 1;
    std::size_t filteredBytes = 0;
    bool ok = false;
};

// Rows filtered at a time: a block stays in the cache between filtering and deflating.
constexpr std::size_t rowsPerBlock = 16;

// Filters the strip's rows and deflates them as raw deflate data, a block of rows at a
// time: ending on a sync flush unless `last`, which finishes the stream.
void EncodeStrip(const Texture& texture, std::size_t channels, bool last, Strip& strip) {
    const std::size_t w = static_cast<std::size_t>(texture.width());
    const std::size_t h = static_cast<std::size_t>(texture.height());
    const std::size_t rowBytes = w * channels;
    const std::span<const std::uint8_t> pixels = texture.rawData();
    strip.filteredBytes = (rowBytes + 1) * strip.rows;

    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) return;
    // A sync flush adds an empty stored block (5 bytes) to the bound.
    strip.deflated.resize(deflateBound(&z, static_cast<uLong>(strip.filteredBytes)) + 16);
    z.next_out = strip.deflated.data();
    z.avail_out = static_cast<uInt>(strip.deflated.size());
    std::vector<std::uint8_t> block((rowBytes + 1) * std::min(rowsPerBlock, strip.rows));
    strip.adler = adler32_z(0, nullptr, 0);
    int status = Z_OK;
    for (std::size_t done = 0; done < strip.rows && status == Z_OK;) {
        const std::size_t rows = std::min(rowsPerBlock, strip.rows - done);
        for (std::size_t i = 0; i < rows; ++i) {
            // PNG stores the top row first, the texture the bottom row first.
            const std::uint8_t* src = pixels.data() + (h - 1 - (strip.firstRow + done + i)) * rowBytes;
            std::uint8_t* dst = block.data() + i * (rowBytes + 1);
            dst[0] = 1;  // "sub": each byte less the same channel of the pixel on its left
            std::memcpy(dst + 1, src, std::min(channels, rowBytes));
            for (std::size_t x = channels; x < rowBytes; ++x)
                dst[1 + x] = static_cast<std::uint8_t>(src[x] - src[x - channels]);
        }
        done += rows;
        const std::size_t bytes = rows * (rowBytes + 1);
        strip.adler = adler32_z(strip.adler, block.data(), bytes);
        z.next_in = block.data();
        z.avail_in = static_cast<uInt>(bytes);
        const int flush = done < strip.rows ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
        status = deflate(&z, flush);
        if (flush == Z_FINISH) {
            strip.ok = status == Z_STREAM_END;
        } else if (status == Z_OK && (z.avail_in != 0 || z.avail_out == 0)) {
            status = Z_BUF_ERROR;  // the bound was too small: never, by zlib's promise
        } else if (flush == Z_SYNC_FLUSH) {
            strip.ok = status == Z_OK;
        }
    }
    strip.deflated.resize(z.total_out);
    deflateEnd(&z);
}

void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void AppendChunk(std::vector<std::uint8_t>& out, const char* type, std::span<const std::uint8_t> data) {
    AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the type and the data.
    AppendBigEndian(out, static_cast<std::uint32_t>(crc32_z(0, out.data() + typeAt, 4 + data.size())));
}

}  // namespace

unsigned PngEncodeThreads() { return std::clamp(std::thread::hardware_concurrency(), 1u, 4u); }

PngEncodeResult EncodePngInStrips(const Texture& texture, unsigned threads) {
    PngEncodeResult result;
    if (texture.width() == 0 || texture.height() == 0) {
        result.error = "PNG encoding failed: the texture has no pixels";
        return result;
    }
    const std::size_t h = static_cast<std::size_t>(texture.height());
    const std::size_t channels = static_cast<std::size_t>(BytesPerPixel(texture.format()));
    const std::size_t count = std::clamp<std::size_t>(threads, 1, h);
    std::vector<Strip> strips(count);
    for (std::size_t i = 0; i < count; ++i) {
        strips[i].firstRow = h * i / count;
        strips[i].rows = h * (i + 1) / count - strips[i].firstRow;
    }
    {
        std::vector<std::jthread> workers;
        std::vector<std::size_t> leftOver;
        for (std::size_t i = 1; i < count; ++i) {
            try {
                workers.emplace_back([&, i] { EncodeStrip(texture, channels, i + 1 == count, strips[i]); });
            } catch (const std::system_error&) {
                leftOver.push_back(i);
            }
        }
        EncodeStrip(texture, channels, count == 1, strips[0]);
        for (std::size_t i : leftOver) EncodeStrip(texture, channels, i + 1 == count, strips[i]);
    }

    std::vector<std::uint8_t> stream{0x78, 0x01};  // zlib header: deflate, 32 KiB window, fastest
    uLong adler = strips[0].adler;
    for (std::size_t i = 0; i < count; ++i) {
        if (!strips[i].ok) {
            result.error = "PNG encoding failed: the pixels could not be compressed";
            return result;
        }
        if (i > 0) adler = adler32_combine(adler, strips[i].adler, static_cast<z_off_t>(strips[i].filteredBytes));
        stream.insert(stream.end(), strips[i].deflated.begin(), strips[i].deflated.end());
        strips[i].deflated = {};
    }
    AppendBigEndian(stream, static_cast<std::uint32_t>(adler));

    std::vector<std::uint8_t>& out = result.bytes;
    out.reserve(stream.size() + stream.size() / maxChunkData * 12 + 64);
    out.insert(out.end(), {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'});
    std::vector<std::uint8_t> header;
    AppendBigEndian(header, static_cast<std::uint32_t>(texture.width()));
    AppendBigEndian(header, static_cast<std::uint32_t>(texture.height()));
    const std::uint8_t colourType = channels == 4 ? 6 : 2;  // RGBA or RGB
    header.insert(header.end(), {8, colourType, 0, 0, 0});  // 8 bits, deflate, adaptive filters, no interlace
    AppendChunk(out, "IHDR", header);
    for (std::size_t at = 0; at < stream.size(); at += maxChunkData)
        AppendChunk(out, "IDAT", std::span(stream).subspan(at, std::min(maxChunkData, stream.size() - at)));
    AppendChunk(out, "IEND", {});
    return result;
}

}  // namespace engine
