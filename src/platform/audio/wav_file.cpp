/*
 * Reads WAV files in two separate steps. ReadWavHeader walks the chunks, has ReadFormat validate
 * the format, and returns a WavInfo that says where the sample data lies, without reading it.
 * DecodeWavSamples later reopens the file and relies on that WavInfo to load the bytes and turn
 * them into floats. Problems found in the file are raised through Fail as a ContentError that
 * starts with the path.
 */
#include "platform/audio/wav_file.h"

#include <spdlog/fmt/fmt.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/store/errors.h"

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
    throw ContentError(fmt::format("{}: {}", file.string(), what));
}

// WAV numbers are little-endian, and building them from bytes works on any host: 0x44 0xAC gives
// 0xAC44, which is 44100.
uint16_t U16(const unsigned char* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
uint32_t U32(const unsigned char* p) {
    // Each byte is widened to unsigned first, because shifting a promoted int left by 24 could run
    // into its sign bit.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

std::ifstream Open(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) Fail(file, "cannot open the file");
    return in;
}

void ReadFormat(const std::filesystem::path& file, const unsigned char* fmtChunk, uint32_t size,
                WavInfo& info) {
    if (size < 16) Fail(file, fmt::format("\"fmt \" chunk is {} bytes, at least 16 expected", size));
    uint16_t tag = U16(fmtChunk);
    info.channels = U16(fmtChunk + 2);
    // A stored rate too large for int turns negative here and is then refused by the range check
    // below.
    info.sampleRate = int(U32(fmtChunk + 4));
    info.blockAlign = U16(fmtChunk + 12);
    info.bitsPerSample = U16(fmtChunk + 14);
    if (tag == kFormatExtensible) {
        // The real format is the first two bytes of the sub-format GUID.
        if (size < 26) Fail(file, "extensible \"fmt \" chunk too short for its sub-format");
        // Reads bytes 24 and 25, which is why the chunk must hold at least 26.
        tag = U16(fmtChunk + 24);
    }
    if (tag == kFormatPcm) {
        info.encoding = WavInfo::Encoding::kPcmInteger;
        if (info.bitsPerSample != 8 && info.bitsPerSample != 16 && info.bitsPerSample != 24 &&
            info.bitsPerSample != 32)
            Fail(file, fmt::format("unsupported PCM sample size of {} bits", info.bitsPerSample));
    } else if (tag == kFormatFloat) {
        info.encoding = WavInfo::Encoding::kFloat;
        if (info.bitsPerSample != 32 && info.bitsPerSample != 64)
            Fail(file, fmt::format("unsupported float sample size of {} bits", info.bitsPerSample));
    } else {
        Fail(file, fmt::format("unsupported sample format {} (only PCM and float are read)", tag));
    }
    if (info.channels < 1 || info.channels > 32) Fail(file, fmt::format("{} channels", info.channels));
    if (info.sampleRate < 1 || info.sampleRate > 1'000'000)
        Fail(file, fmt::format("sample rate of {} Hz", info.sampleRate));
    // Decoding depends on this match: it makes each frame a whole number of samples. Two channels
    // of 24 bits, for example, need a block of 6 bytes.
    if (info.blockAlign != info.channels * info.bitsPerSample / 8)
        Fail(file, fmt::format("block size {} does not match {} channels of {} bits", info.blockAlign,
                               info.channels, info.bitsPerSample));
}

}  // namespace

WavInfo ReadWavHeader(const std::filesystem::path& file) {
    std::error_code ec;
    const uint64_t fileSize = std::filesystem::file_size(file, ec);
    if (ec) Fail(file, "cannot open the file (" + ec.message() + ")");
    std::ifstream in = Open(file);

    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12)) Fail(file, "too short for a WAV header");
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        Fail(file, "not a WAV file (no RIFF/WAVE header)");

    WavInfo info;
    bool haveFormat = false;
    // Kept in 64 bits so that adding a 32-bit chunk size cannot wrap around and send the walk
    // backwards.
    uint64_t pos = 12;  // start of the next chunk header
    while (true) {
        unsigned char header[8];
        // Running out of file ends the loop, and haveFormat tells which required chunk was still
        // being looked for.
        if (pos + 8 > fileSize || !in.seekg(std::streamoff(pos)) ||
            !in.read(reinterpret_cast<char*>(header), 8))
            Fail(file, haveFormat ? "no \"data\" chunk" : "no \"fmt \" chunk");
        const uint64_t body = pos + 8;
        const uint32_t size = U32(header + 4);
        if (std::memcmp(header, "fmt ", 4) == 0) {
            std::array<unsigned char, 1024> chunk{};
            // The size comes from the file, so it is checked against the buffer and the file size
            // before the read. The stream already stands at the chunk body, so no seek is needed.
            if (size > chunk.size() || body + size > fileSize ||
                !in.read(reinterpret_cast<char*>(chunk.data()), size))
                Fail(file, "truncated \"fmt \" chunk");
            ReadFormat(file, chunk.data(), size, info);
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            // The format has to be known first, because the function returns as soon as it meets
            // the data chunk.
            if (!haveFormat) Fail(file, "\"data\" chunk before the \"fmt \" chunk");
            if (body + size > fileSize)
                Fail(file, fmt::format("truncated: the data chunk claims {} bytes but only {} follow", size,
                                       fileSize - body));
            info.dataOffset = body;
            info.dataBytes = size;
            return info;
        }
        // Skips chunks of other kinds and steps past the format chunk. An odd size is followed by
        // a pad byte: a 5-byte body starting at 20 puts the next header at 26, not 25.
        pos = body + size + (size & 1u);  // chunks are word aligned
    }
}

std::vector<float> DecodeWavSamples(const std::filesystem::path& file, const WavInfo& info) {
    std::ifstream in = Open(file);
    // Counting in whole frames drops a partial one at the end: 10 data bytes with a 4-byte block
    // give 2 frames, so 8 bytes are read.
    std::vector<unsigned char> bytes(info.frameCount() * uint64_t(info.blockAlign));
    in.seekg(std::streamoff(info.dataOffset));
    // The file may have been shortened since its header was read, so the read can fail even with a
    // valid WavInfo.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
        Fail(file, "truncated sample data");

    const int width = info.bitsPerSample / 8;
    std::vector<float> out(bytes.size() / size_t(width));
    const unsigned char* p = bytes.data();
    for (float& sample : out) {
        if (info.encoding == WavInfo::Encoding::kFloat) {
            if (width == 4) {
                float f;
                // The byte buffer has no float alignment guarantee, so the value is copied out
                // instead of read through a cast pointer.
                std::memcpy(&f, p, 4);
                sample = f;
            } else {
                double d;
                std::memcpy(&d, p, 8);
                sample = float(d);
            }
        } else {
            switch (width) {
                case 1:
                    // 8-bit samples are unsigned with silence at 128: 0 becomes -1, 128 becomes 0
                    // and 255 becomes about 0.992.
                    sample = (float(p[0]) - 128.f) / 128.f;
                    break;
                case 2:
                    // The cast to int16_t restores the sign: 0x8000 is -32768 and becomes -1,
                    // while 0x7FFF becomes just under 1.
                    sample = float(int16_t(U16(p))) / 32768.f;
                    break;
                case 3: {
                    // The three bytes go into the top of a 32-bit value, so the shift back down by
                    // 8 carries the sign along. Bytes 00 00 80 give -8388608, which becomes -1.
                    int32_t v =
                        int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8;
                    sample = float(v) / 8388608.f;
                    break;
                }
                default:
                    // Divides in double because a float cannot hold all 32 bits of the sample;
                    // rounding then happens once, at the end.
                    sample = float(double(int32_t(U32(p))) / 2147483648.0);
                    break;
            }
        }
        if (!std::isfinite(sample)) sample = 0;  // a damaged float file must not poison the mix
        p += width;
    }
    return out;
}

}  // namespace engine
