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

std::vector<float> AudioClip::DecodeSamples() const {
    if (origin_ == Origin::kSamples) return samples_;
    return DecodeWavSamples(file_, wav_);
}

}  // namespace engine
