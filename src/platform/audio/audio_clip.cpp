/*
 * Builds audio clips through factory functions that check their input before creating the object,
 * and hands out their samples on demand. A WAV clip keeps the parsed header and the path, and its
 * samples are decoded from disk at each DecodeSamples call. A clip in memory holds its samples at
 * once, or holds a wrapped synthesiser that samples() runs under a lock. The ready_ flag tells
 * these two states apart, and its release and acquire order lets other threads read finished
 * samples without locking.
 */
#include "platform/audio/audio_clip.h"

#include <spdlog/fmt/fmt.h>

#include <cmath>

#include "platform/store/errors.h"

namespace engine {

namespace {

void RequireName(const std::string& name, std::string_view what) {
    if (name.empty()) throw ContentError(fmt::format("audio clip from {} has no name", what));
}

}  // namespace

AudioClipRef AudioClip::FromWavFile(std::string name, std::filesystem::path file) {
    RequireName(name, file.string());
    // The constructor is private, so std::make_shared cannot reach it and the clip is made with
    // new.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->wav_ = ReadWavHeader(file);
    clip->name_ = std::move(name);
    clip->origin_ = Origin::kWavFile;
    clip->channels_ = clip->wav_.channels;
    clip->sampleRate_ = clip->wav_.sampleRate;
    clip->length_ = clip->wav_.length();
    clip->file_ = std::move(file);
    return clip;
}

AudioClipRef AudioClip::FromSamples(std::string name, std::vector<float> samples, int sampleRate) {
    RequireName(name, "samples");
    if (sampleRate < 1)
        throw ContentError(
            fmt::format("audio clip '{}': sample rate {} Hz is not allowed", name, sampleRate));
    for (size_t i = 0; i < samples.size(); ++i)
        if (!std::isfinite(samples[i]))
            throw ContentError(fmt::format("audio clip '{}': sample {} is not a finite number", name, i));
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->origin_ = Origin::kSamples;
    clip->channels_ = 1;
    clip->sampleRate_ = sampleRate;
    clip->length_ = double(samples.size()) / sampleRate;
    clip->samples_ = std::move(samples);
    return clip;
}

AudioClipRef AudioClip::Synthesised(std::string name, double seconds, int sampleRate,
                                    std::function<std::vector<float>()> synthesise) {
    RequireName(name, "a synthesiser");
    if (!std::isfinite(seconds) || seconds <= 0)
        throw ContentError(fmt::format("audio clip '{}': a length of {} s is not allowed", name, seconds));
    if (sampleRate < 1)
        throw ContentError(
            fmt::format("audio clip '{}': sample rate {} Hz is not allowed", name, sampleRate));
    if (!synthesise) throw ContentError(fmt::format("audio clip '{}' has no synthesiser", name));
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->origin_ = Origin::kSamples;
    clip->channels_ = 1;
    clip->sampleRate_ = sampleRate;
    // The rounded count, not the requested time, sets the length: 0.25 s at 22050 Hz is 5512.5
    // samples, which rounds to 5513 and gives about 0.250023 s.
    const auto count = size_t(std::lround(seconds * sampleRate));
    clip->length_ = double(count) / sampleRate;
    clip->ready_ = false;
    clip->synthesise_ = [count, make = std::move(synthesise)] {
        std::vector<float> made = make();
        made.resize(count, 0.f);
        for (float& v : made)
            if (!std::isfinite(v)) v = 0;
        return made;
    };
    return clip;
}

const std::vector<float>& AudioClip::samples() const {
    if (!ready_.load(std::memory_order_acquire)) {
        std::lock_guard lock(synthesising_);
        // Another thread may have finished the work while this one waited for the lock, so the
        // flag is checked again.
        if (!ready_.load(std::memory_order_relaxed)) {
            samples_ = synthesise_();
            // Frees the callable and what it captured. If the synthesiser throws, this line is not
            // reached, ready_ stays false and the next call tries again.
            synthesise_ = nullptr;
            ready_.store(true, std::memory_order_release);
        }
    }
    return samples_;
}

bool AudioClip::samplesReady() const {
    return ready_.load(std::memory_order_acquire);
}

std::vector<float> AudioClip::DecodeSamples() const {
    if (origin_ == Origin::kSamples) return samples();
    return DecodeWavSamples(file_, wav_);
}

}  // namespace engine
