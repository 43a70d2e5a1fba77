/*
 * Builds the bytes of a WAV file in memory from a few settings and can write them to disk, for
 * tests that read headers and samples. Settings go in first, then the sample bytes, and the
 * serializer lays out the RIFF header, the format chunk, an optional extra chunk and the data. The
 * overrides change what the headers claim without touching the sample bytes.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine::testing {

// Bytes of a small WAV file, with knobs to break it the ways real files break.
struct WavBuilder {
    uint16_t format = 1;  // 1 PCM, 3 float
    uint16_t channels = 1;
    uint32_t sampleRate = 8000;
    uint16_t bitsPerSample = 16;
    std::vector<uint8_t> data;             // raw sample bytes
    std::vector<uint8_t> chunkBeforeData;  // a whole extra chunk ("LIST" ...) before "data"
    // Negative means computed from the fields; zero and above are written as given.
    int blockAlignOverride = -1;
    int dataSizeOverride = -1;  // what the data chunk header claims

    // Uses the current channels and bit depth, so set those first. 100 mono 16-bit frames give 200
    // zero bytes.
    WavBuilder& Frames(size_t frames) {
        data.assign(frames * channels * (bitsPerSample / 8), 0);
        return *this;
    }

    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> out;
        auto put = [&](const char* s) { out.insert(out.end(), s, s + 4); };
        // WAV numbers are little-endian: the low byte goes first, and bits above 16 are dropped.
        auto u16 = [&](uint32_t v) {
            out.push_back(uint8_t(v));
            out.push_back(uint8_t(v >> 8));
        };
        auto u32 = [&](uint32_t v) {
            u16(v & 0xFFFF);
            u16(v >> 16);
        };
        put("RIFF");
        u32(0);  // patched below
        put("WAVE");
        put("fmt ");
        u32(16);
        u16(format);
        u16(channels);
        u32(sampleRate);
        const uint32_t blockAlign =
            blockAlignOverride >= 0 ? uint32_t(blockAlignOverride) : channels * (bitsPerSample / 8u);
        u32(sampleRate * blockAlign);
        u16(blockAlign);
        u16(bitsPerSample);
        out.insert(out.end(), chunkBeforeData.begin(), chunkBeforeData.end());
        put("data");
        u32(dataSizeOverride >= 0 ? uint32_t(dataSizeOverride) : uint32_t(data.size()));
        out.insert(out.end(), data.begin(), data.end());
        // The RIFF size leaves out its own tag and size field, hence the 8.
        const uint32_t riffSize = uint32_t(out.size() - 8);
        for (size_t i = 0; i < 4; ++i) out[4 + i] = uint8_t(riffSize >> (8 * i));
        return out;
    }

    void Write(const std::filesystem::path& file) const { WriteBytes(file, Bytes()); }

    static void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
};

}  // namespace engine::testing
