#pragma once
// WAV files for audio clips: RIFF/WAVE with 16-bit PCM, mono or stereo, 8000-96000 Hz.
// Decoding never trusts the file: every size is checked against the bytes present, and a
// file that cannot be read yields an error text instead of a clip.

#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct WavResult {
    ClipPtr clip;       // null when decoding failed
    std::string error;  // what was wrong with the file, empty on success

    bool ok() const { return clip != nullptr; }
};

// Decodes a whole WAV file held in memory; the clip is named `name`.
WavResult DecodeWav(std::span<const std::uint8_t> bytes, const std::string& name);

// Checks a file's headers now and reads its samples when the clip is first played (silence
// when the file is gone or cut by then); the clip is named after the file's stem ("click" for
// "sfx/click.wav").
WavResult LoadWav(const std::string& path);

// Writes a clip as a 16-bit PCM WAV file (samples clamped to [-1, 1]).
std::vector<std::uint8_t> EncodeWav(const AudioClip& clip);

}  // namespace engine
