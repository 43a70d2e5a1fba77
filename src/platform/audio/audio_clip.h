// AudioClip: a named sound and where its samples come from, either a WAV file (only the
// header is read up front) or mono float samples made in memory. Clips are immutable and
// shared between every source that plays them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/wav_file.h"

namespace engine {

class AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    enum class Origin { kWavFile, kSamples };
    static constexpr int kDefaultSampleRate = 44100;  // Hz

    // Throws ContentError naming the file when it is missing or not a readable WAV.
    static AudioClipRef FromWavFile(std::string name, std::filesystem::path file);
    // Mono samples in -1..1. Throws ContentError for an empty name, a sample rate below 1 Hz
    // or a sample that is not a finite number.
    static AudioClipRef FromSamples(std::string name, std::vector<float> samples,
                                    int sampleRate = kDefaultSampleRate);

    const std::string& name() const { return name_; }
    float length() const { return float(length_); }   // s
    double preciseLength() const { return length_; }  // s
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }  // Hz
    Origin origin() const { return origin_; }

    // WAV clips: the file and its format.
    const std::filesystem::path& file() const { return file_; }
    const WavInfo& wav() const { return wav_; }
    // Synthesised clips: the samples themselves (empty for WAV clips).
    const std::vector<float>& samples() const { return samples_; }

    // Interleaved samples of either kind (decodes a WAV clip; throws ContentError if the file
    // went bad since it was opened).
    std::vector<float> DecodeSamples() const;

private:
    AudioClip() = default;

    std::string name_;
    double length_ = 0;  // s
    int channels_ = 1;
    int sampleRate_ = kDefaultSampleRate;
    Origin origin_ = Origin::kSamples;
    std::filesystem::path file_;
    WavInfo wav_;
    std::vector<float> samples_;
};

}  // namespace engine
