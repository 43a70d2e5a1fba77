// WAV files: the RIFF header tells a clip's format and length without decoding the samples;
// decoding is left for the moment the backend actually needs the sound.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

struct WavInfo {
    enum class Encoding { kPcmInteger, kFloat };
    Encoding encoding = Encoding::kPcmInteger;
    int channels = 0;
    int sampleRate = 0;       // Hz
    int bitsPerSample = 0;    // 8 (unsigned), 16, 24, 32 integer; 32, 64 float
    int blockAlign = 0;       // bytes per frame (all channels)
    uint64_t dataOffset = 0;  // bytes from the start of the file to the first sample
    uint64_t dataBytes = 0;   // size of the sample data

    uint64_t frameCount() const { return blockAlign > 0 ? dataBytes / uint64_t(blockAlign) : 0; }
    double length() const { return sampleRate > 0 ? double(frameCount()) / sampleRate : 0; }  // s
};

// Reads the chunks up to "data" and validates the format. Throws ContentError
// "<file>: <what is wrong>" for a missing, unreadable, truncated or unsupported file.
WavInfo ReadWavHeader(const std::filesystem::path& file);

// Interleaved samples in -1..1. Throws ContentError as ReadWavHeader does.
std::vector<float> DecodeWavSamples(const std::filesystem::path& file, const WavInfo& info);

}  // namespace engine
