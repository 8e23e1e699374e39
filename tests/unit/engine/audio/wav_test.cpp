/*
 * Builds WAV files byte by byte in memory and checks how they are decoded, encoded and loaded from
 * disk. Small helpers append numbers, tags and chunks to a byte vector; FormatBody and Samples
 * make chunk bodies, PutChunk wraps them and Riff adds the outer header. DecodeWav works on bytes
 * already in memory, while LoadWav checks a file's headers at once and leaves the samples until
 * they are asked for. Both return a result holding either a clip or an error text, and tests match
 * parts of that text.
 */
#include "engine/audio/wav.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as WAV stores its numbers: 22050 is 0x5622 and becomes 0x22, 0x56. Bits above
// the lowest 16 are dropped.
void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put32(Bytes& b, std::uint32_t v) {
    // The low half goes first, which keeps all four bytes in little-endian order.
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// Copies exactly four characters, so shorter tags need their padding spelled out, as in "fmt ".
void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

// Writes the declared size as given, even if it disagrees with the body, and adds no pad byte.
// Tests use this form to build chunks that claim too much or lack their padding.
void PutChunk(Bytes& b, const char* tag, const Bytes& body, std::uint32_t declaredSize) {
    PutTag(b, tag);
    Put32(b, declaredSize);
    b.insert(b.end(), body.begin(), body.end());
}

void PutChunk(Bytes& b, const char* tag, const Bytes& body) {
    PutChunk(b, tag, body, static_cast<std::uint32_t>(body.size()));
    // Chunks start on even offsets, so an odd body gets a zero byte behind it that the declared
    // size does not count.
    if (body.size() % 2 == 1) {
        b.push_back(0);
    }
}

// Gives the 16 byte basic format body. Byte rate and block size are derived from the other values:
// 22050 Hz, 2 channels and 16 bits give 88200 and 4. The block size sits at bytes 12 and 13, which
// the bad-alignment case relies on.
Bytes FormatBody(std::uint32_t tag, std::uint32_t channels, std::uint32_t rate, std::uint32_t bits) {
    Bytes body;
    Put16(body, tag);
    Put16(body, channels);
    Put32(body, rate);
    Put32(body, rate * channels * bits / 8);
    Put16(body, channels * bits / 8);
    Put16(body, bits);
    return body;
}

Bytes Samples(const std::vector<std::int16_t>& values) {
    Bytes body;
    for (const std::int16_t v : values) {
        Put16(body, static_cast<std::uint16_t>(v));
    }
    return body;
}

// RIFF header around the given chunks, with the RIFF size matching them.
Bytes Riff(const Bytes& chunks) {
    Bytes b;
    PutTag(b, "RIFF");
    // The RIFF size counts what follows it, the four bytes of "WAVE" and the chunks, so it is 8
    // less than the whole file.
    Put32(b, static_cast<std::uint32_t>(chunks.size() + 4));
    PutTag(b, "WAVE");
    b.insert(b.end(), chunks.begin(), chunks.end());
    return b;
}

// The headers take 12 + 24 + 8 = 44 bytes and each value two more, so four mono values make 52
// bytes. The cut positions used in the tests below depend on this layout.
Bytes PlainWav(std::uint32_t channels, std::uint32_t rate, const std::vector<std::int16_t>& values) {
    Bytes chunks;
    PutChunk(chunks, "fmt ", FormatBody(1, channels, rate, 16));
    PutChunk(chunks, "data", Samples(values));
    return Riff(chunks);
}

TEST(Wav, DecodesStereoAndSkipsUnknownAndOddSizedChunks) {
    Bytes chunks;
    PutChunk(chunks, "LIST", Bytes{'I', 'N', 'F', 'O', 'x'});  // odd size, padded
    PutChunk(chunks, "fmt ", FormatBody(1, 2, 22050, 16));
    // Another odd body, this time between format and data: a reader that forgot the pad byte would
    // look for the data chunk one byte too early.
    PutChunk(chunks, "junk", Bytes(7, 0xAB));
    PutChunk(chunks, "data", Samples({16384, -16384, 32767, -32768, 0, 1}));
    const WavResult result = DecodeWav(Riff(chunks), "stereo");
    ASSERT_TRUE(result.ok()) << result.error;
    const AudioClip& clip = *result.clip;
    EXPECT_EQ(clip.name(), "stereo");
    EXPECT_EQ(clip.channels(), 2);
    EXPECT_EQ(clip.sampleRate(), 22050);
    EXPECT_EQ(clip.frameCount(), 3u);
    EXPECT_DOUBLE_EQ(clip.length(), 3.0 / 22050.0);
    // Samples are divided by 32768, so -32768 becomes exactly -1 while 32767 stays just below 1.
    // These quotients are exact in a float, which allows a plain comparison.
    EXPECT_EQ(std::vector<float>(clip.samples().begin(), clip.samples().end()),
              (std::vector<float>{0.5f, -0.5f, 32767.0f / 32768.0f, -1.0f, 0.0f, 1.0f / 32768.0f}));
}

TEST(Wav, AcceptsExtensiblePcmAndToleratesSloppyWriters) {
    // The 16 basic bytes and the 2 + 2 + 4 added next put the sub-format at offset 24. Its first
    // two bytes carry the format tag, and zeros fill the body up to 40 bytes.
    Bytes extensible = FormatBody(0xFFFE, 1, 8000, 16);
    Put16(extensible, 22);
    Put16(extensible, 16);
    Put32(extensible, 4);
    Put16(extensible, 1);  // sub-format: PCM
    extensible.resize(40, 0);
    Bytes chunks;
    PutChunk(chunks, "fmt ", extensible);
    PutChunk(chunks, "data", Samples({1, 2, 3}));
    EXPECT_TRUE(DecodeWav(Riff(chunks), "ext").ok());

    // A streaming writer's RIFF size of 0xFFFFFFFF, a missing final pad byte after an odd data
    // chunk and a trailing partial frame.
    Bytes sloppy;
    PutChunk(sloppy, "fmt ", FormatBody(1, 2, 96000, 16));
    // Five bytes at a block size of 4 hold one whole frame and one spare byte, which is dropped.
    PutChunk(sloppy, "data", Bytes{1, 0, 2, 0, 3}, 5);
    Bytes file = Riff(sloppy);
    // Bytes 4 to 7 hold the RIFF size.
    file[4] = file[5] = file[6] = file[7] = 0xFF;
    const WavResult result = DecodeWav(file, "sloppy");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.clip->frameCount(), 1u);
}

struct MalformedCase {
    const char* label;
    Bytes bytes;
    const char* expected;  // part of the error text
};

std::vector<MalformedCase> MalformedCases() {
    std::vector<MalformedCase> cases;
    const Bytes good = PlainWav(1, 44100, {1, 2, 3, 4});
    cases.push_back({"empty", {}, "not a RIFF/WAVE"});
    // Eleven bytes, one short of the 12 byte RIFF/WAVE header.
    cases.push_back({"header only", Bytes(good.begin(), good.begin() + 11), "not a RIFF/WAVE"});
    Bytes notWave;
    PutTag(notWave, "RIFF");
    Put32(notWave, 4);
    PutTag(notWave, "WAVX");
    cases.push_back({"not WAVE", notWave, "not a RIFF/WAVE"});
    cases.push_back({"no chunks", Riff({}), "no format chunk"});
    // 12 bytes of header and 8 of chunk header leave 10 of the 16 format bytes.
    cases.push_back({"truncated inside fmt", Bytes(good.begin(), good.begin() + 30), "format chunk runs past"});
    // The chunk declares 8 bytes of samples, but 7 are left.
    cases.push_back({"truncated inside data", Bytes(good.begin(), good.end() - 1), "data chunk claims 8 bytes"});

    // Wraps a format body in an otherwise well-formed file with matching sizes, so the format
    // alone is the cause of the error.
    const auto withFormat = [](const Bytes& format) {
        Bytes chunks;
        PutChunk(chunks, "fmt ", format);
        PutChunk(chunks, "data", Samples({1, 2}));
        return Riff(chunks);
    };
    cases.push_back({"8-bit", withFormat(FormatBody(1, 1, 44100, 8)), "8-bit samples are not supported"});
    cases.push_back({"24-bit", withFormat(FormatBody(1, 1, 44100, 24)), "24-bit samples"});
    cases.push_back({"32-bit", withFormat(FormatBody(1, 1, 44100, 32)), "32-bit samples"});
    // Tag 3 with 32 bits must be reported as floating-point, unlike the case above, which has the
    // same width under tag 1.
    cases.push_back({"float", withFormat(FormatBody(3, 1, 44100, 32)), "floating-point"});
    cases.push_back({"a-law", withFormat(FormatBody(6, 1, 44100, 8)), "format 6 is not supported"});
    cases.push_back({"zero channels", withFormat(FormatBody(1, 0, 44100, 16)), "0 channels"});
    cases.push_back({"six channels", withFormat(FormatBody(1, 6, 44100, 16)), "6 channels"});
    // 4000 and 192000 lie outside the accepted range; other tests here decode files at 8000 and
    // 96000.
    cases.push_back({"rate too low", withFormat(FormatBody(1, 1, 4000, 16)), "sample rate 4000 Hz"});
    cases.push_back({"rate too high", withFormat(FormatBody(1, 1, 192000, 16)), "sample rate 192000 Hz"});
    Bytes badAlign = FormatBody(1, 2, 44100, 16);
    // Replaces the low byte of the block size, which is 4 for two 16-bit channels.
    badAlign[12] = 3;
    cases.push_back({"block size", withFormat(badAlign), "block size 3"});
    // Two bytes short of the basic format body.
    cases.push_back({"short fmt", withFormat(Bytes(14, 0)), "format chunk is 14 bytes"});
    // Carries the extensible tag but ends after the 16 basic bytes, where the sub-format would
    // still have to follow.
    Bytes shortExtensible = FormatBody(0xFFFE, 1, 44100, 16);
    cases.push_back({"short extensible", withFormat(shortExtensible), "too short for its sub-format"});

    Bytes noData;
    PutChunk(noData, "fmt ", FormatBody(1, 1, 44100, 16));
    PutChunk(noData, "LIST", Bytes(4, 0));
    cases.push_back({"no data", Riff(noData), "no data chunk"});

    Bytes dataBeyond;
    PutChunk(dataBeyond, "fmt ", FormatBody(1, 1, 44100, 16));
    // The size is chosen near the 32-bit limit. The body starts at offset 44, and 44 + 4294967280
    // wraps to 28 in 32 bits, which would look as if it lay inside the 48 byte file.
    PutChunk(dataBeyond, "data", Samples({1, 2}), 0xFFFFFFF0u);
    cases.push_back({"data beyond end", Riff(dataBeyond), "data chunk claims 4294967280 bytes but only 4 remain"});

    Bytes listBeyond;
    // A chunk the decoder has no use for is held to the file's end as well, and the error comes
    // before the valid format chunk behind it.
    PutChunk(listBeyond, "LIST", Bytes(4, 0), 0x7FFFFFFFu);
    PutChunk(listBeyond, "fmt ", FormatBody(1, 1, 44100, 16));
    cases.push_back({"other chunk beyond end", Riff(listBeyond), "chunk 'LIST' runs past"});

    Bytes dataFirst;
    // Samples without any format chunk are reported as a missing format, not as missing data.
    PutChunk(dataFirst, "data", Samples({1, 2}));
    cases.push_back({"data without fmt", Riff(dataFirst), "no format chunk"});
    return cases;
}

TEST(Wav, MalformedFilesGiveAClearErrorAndNoClip) {
    for (const MalformedCase& c : MalformedCases()) {
        SCOPED_TRACE(c.label);
        // An exactly sized heap copy lets the sanitizers see any read past the end.
        const Bytes exact(c.bytes.begin(), c.bytes.end());
        const WavResult result = DecodeWav(exact, "bad");
        EXPECT_FALSE(result.ok());
        // The error must start with the name passed to DecodeWav, so a log line tells which clip
        // failed.
        EXPECT_NE(result.error.find("WAV 'bad': "), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
    }
}

TEST(Wav, EveryTruncationOfAGoodFileIsSafe) {
    const Bytes good = PlainWav(2, 44100, {1, 2, 3, 4, 5, 6});
    // Runs over lengths 0 to 55 and leaves out the complete 56 byte file, which would decode.
    for (std::size_t size = 0; size < good.size(); ++size) {
        const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
        const WavResult result = DecodeWav(cut, "cut");
        // Every chunk declares its size, so each cut is caught, the last one by the data chunk.
        EXPECT_FALSE(result.ok()) << size;
    }
}

TEST(Wav, EncodeThenDecodeGivesTheSameClipAndBytes) {
    const AudioClip clip("tone", 2, 16000, {0.25f, -0.25f, 1.0f, -1.0f, 0.0f, 0.5f});
    const std::vector<std::uint8_t> bytes = EncodeWav(clip);
    // 44 bytes of headers plus six samples of two bytes.
    EXPECT_EQ(bytes.size(), 44u + 12u);
    const WavResult decoded = DecodeWav(bytes, "tone");
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.clip->channels(), 2);
    EXPECT_EQ(decoded.clip->sampleRate(), 16000);
    ASSERT_EQ(decoded.clip->frameCount(), 3u);
    // 1.0 is the one value 16 bits cannot hold; it saturates to the largest sample.
    EXPECT_FLOAT_EQ(decoded.clip->samples()[2], 32767.0f / 32768.0f);
    // Encoding is stable after one round: the saturated sample comes back as 32767/32768 and is
    // written as 32767 again.
    EXPECT_EQ(EncodeWav(*decoded.clip), bytes);
}

TEST(Wav, LoadNamesTheClipAfterTheFileAndReportsMissingFiles) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kelvaro_wav_test";
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = dir / "click.wav";
    const Bytes bytes = PlainWav(1, 8000, {100, -100});
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before LoadWav opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    const WavResult loaded = LoadWav(path.string());
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    // The clip takes the file name without directory and extension.
    EXPECT_EQ(loaded.clip->name(), "click");

    const WavResult missing = LoadWav((dir / "absent.wav").string());
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("cannot open"), std::string::npos) << missing.error;
    std::filesystem::remove_all(dir);
}

TEST(Wav, LoadChecksTheFileAtOnceAndReadsItsSamplesWhenPlayed) {
    // A directory apart from the one in the test above, since both tests remove theirs at the end.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kelvaro_wav_load_test";
    std::filesystem::create_directories(dir);
    const auto write = [&](const char* name, const Bytes& bytes) {
        // The temporary stream closes before the path is returned, and opening truncates, so a
        // name can be written again with new contents.
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return (dir / name).string();
    };
    // Stereo with a trailing half frame, which is dropped.
    const WavResult loaded = LoadWav(write("pair.wav", PlainWav(2, 8000, {100, -100, 16384})));
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    EXPECT_EQ(loaded.clip->frameCount(), 1u);
    EXPECT_DOUBLE_EQ(loaded.clip->length(), 1.0 / 8000.0);
    const std::span<const float> samples = loaded.clip->samples();
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_FLOAT_EQ(samples[0], FromPcm16(100));
    EXPECT_FLOAT_EQ(samples[1], FromPcm16(-100));

    // Headers far into the file, behind a large chunk: found all the same.
    Bytes late;
    // Puts the format chunk at offset 12 + 8 + 9000 = 9020 and the first sample at 9052.
    PutChunk(late, "LIST", Bytes(9000, 0x20));
    PutChunk(late, "fmt ", FormatBody(1, 1, 8000, 16));
    PutChunk(late, "data", Samples({-200, 300}));
    const WavResult far = LoadWav(write("late.wav", Riff(late)));
    ASSERT_TRUE(far.ok()) << far.error;
    EXPECT_EQ(std::vector<float>(far.clip->samples().begin(), far.clip->samples().end()),
              (std::vector<float>{FromPcm16(-200), FromPcm16(300)}));

    // Cut anywhere, that file loads or is refused, never read past (the headers are read
    // from a first part of the file, then from all of it).
    const Bytes whole = Riff(late);
    for (std::size_t size = 0; size < whole.size(); size += size < 9000 ? 997 : 1) {
        const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        const WavResult partial = LoadWav(write("partial.wav", part));
        if (partial.ok()) {
            EXPECT_LE(partial.clip->samples().size(), 2u) << size;
        }
    }

    // A file cut short, or with a bad format behind a large chunk, is refused at load.
    Bytes cut = PlainWav(1, 8000, {1, 2, 3, 4});
    // Leaves 5 of the 8 declared sample bytes. The file must be refused by LoadWav itself, not
    // later when the samples are read.
    cut.resize(cut.size() - 3);
    const WavResult bad = LoadWav(write("cut.wav", cut));
    EXPECT_FALSE(bad.ok());
    EXPECT_NE(bad.error.find("data chunk claims"), std::string::npos) << bad.error;
    Bytes lateFloat;
    PutChunk(lateFloat, "LIST", Bytes(9000, 0x20));
    // A format the decoder does not take, placed behind 9000 other bytes, so the load has to reach
    // it there to refuse it.
    PutChunk(lateFloat, "fmt ", FormatBody(3, 1, 8000, 32));
    PutChunk(lateFloat, "data", Samples({0, 0}));
    const WavResult floating = LoadWav(write("float.wav", Riff(lateFloat)));
    EXPECT_FALSE(floating.ok());
    EXPECT_NE(floating.error.find("floating-point"), std::string::npos) << floating.error;

    // The samples are read at the first play: a file gone by then plays as silence.
    const WavResult gone = LoadWav(write("gone.wav", PlainWav(1, 8000, {9000, 9000, 9000})));
    ASSERT_TRUE(gone.ok()) << gone.error;
    // Must come after the load, which needs the headers, and before the first call to samples(),
    // which reads the data. The frame count is known from the headers by then, so the silence has
    // the right length of three samples.
    std::filesystem::remove(dir / "gone.wav");
    EXPECT_EQ(std::vector<float>(gone.clip->samples().begin(), gone.clip->samples().end()),
              (std::vector<float>{0.0f, 0.0f, 0.0f}));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
