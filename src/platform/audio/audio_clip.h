// AudioClip: a named sound and where its samples come from, either a WAV file (only the
// header is read up front) or mono float samples made in memory, possibly by a synthesiser that
// runs only when the samples are first needed (so a run that plays nothing never pays for it).
// Clips are immutable and shared between every source that plays them.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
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
    // Mono samples made by `synthesise` when they are first asked for; the clip is `seconds`
    // long from the start (the made samples are cut or padded with silence to that length, and
    // samples that are not finite numbers become silence). Throws ContentError for an empty
    // name, a length that is not a positive time or a sample rate below 1 Hz.
    static AudioClipRef Synthesised(std::string name, double seconds, int sampleRate,
                                    std::function<std::vector<float>()> synthesise);

    const std::string& name() const { return name_; }
    float length() const { return float(length_); }   // s
    double preciseLength() const { return length_; }  // s
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }  // Hz
    Origin origin() const { return origin_; }

    // WAV clips: the file and its format.
    const std::filesystem::path& file() const { return file_; }
    const WavInfo& wav() const { return wav_; }
    // Clips made in memory: the samples themselves, synthesised now if they have not been yet
    // (empty for WAV clips).
    const std::vector<float>& samples() const;
    // False while a synthesised clip has not made its samples yet.
    bool samplesReady() const;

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
    mutable std::vector<float> samples_;
    mutable std::function<std::vector<float>()> synthesise_;  // until it has run
    mutable std::mutex synthesising_;
    mutable std::atomic<bool> ready_{true};  // false until a synthesiser has made the samples
};

}  // namespace engine
