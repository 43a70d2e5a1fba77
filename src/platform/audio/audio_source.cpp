/*
 * Tracks where a source is in its clip and in each layered one-shot; it produces no sound itself.
 * Play and PlayOneShot stamp a sound with a fresh id and the current frame, and Advance then moves
 * it on by real time multiplied by the effective pitch until it ends. One paused_ flag covers the
 * clip and the one-shots together. Enabling registers the source with the current AudioSystem, and
 * disabling stops everything and unregisters it.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/time/clock.h"

namespace engine {

namespace {

constexpr double kEndEpsilon = 1e-6;  // s; frame deltas summed in floating point land just short

// Clips and one-shots of all sources draw from this one counter, so no two sounds share an id. The
// first id is 1, which leaves 0 for a source that has not played.
uint64_t NextPlayId() {
    static uint64_t last = 0;
    return ++last;
}

uint64_t CurrentFrame() {
    return Clock::current ? Clock::current->frameCount() : 0;
}

// std::clamp would pass NaN through, so a volume that is not finite becomes silence instead.
float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}

// Advances `time` through a clip; false once a non-looping clip has ended.
bool AdvanceThrough(double& time, double delta, double length, bool loop) {
    time += delta;
    if (time + kEndEpsilon < length) return true;
    // A clip of zero length ends even when looping, because fmod by zero below would give NaN.
    if (!loop || length <= 0) {
        time = 0;
        return false;
    }
    // Keeps the overshoot so that a loop does not drift: in a 2 s clip, 1.9 s plus 0.25 s gives
    // 2.15 s and wraps to 0.15 s.
    time = std::fmod(time, length);
    // A time that stopped just short of the end passes through fmod unchanged, so it is moved to
    // the start here.
    if (time + kEndEpsilon >= length) time = 0;
    return true;
}

}  // namespace

void AudioSource::SetClip(AudioClipRef clip) {
    if (clip == clip_) return;
    playing_ = false;
    time_ = 0;
    // The pause is kept while one-shots remain, since they share the flag and would otherwise
    // resume.
    if (oneShots_.empty()) paused_ = false;
    clip_ = std::move(clip);
}

bool AudioSource::CanPlay(const char* what) const {
    if (!isActiveAndEnabled()) {
        Log::Warn("AudioSource on '{}': cannot {} while the source is inactive", gameObject().Path(), what);
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!clip_) {
        Log::Warn("AudioSource on '{}': Play without a clip", gameObject().Path());
        return;
    }
    if (!CanPlay("play")) return;
    // A stopped source keeps its time, so a position given to SetTime beforehand is where Play
    // begins.
    if (playing_ || paused_) time_ = 0;
    playing_ = true;
    paused_ = false;
    playId_ = NextPlayId();
    startFrame_ = CurrentFrame();
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(AudioClipRef clip, float volumeScale) {
    if (!clip) {
        Log::Warn("AudioSource on '{}': PlayOneShot without a clip", gameObject().Path());
        return;
    }
    if (!CanPlay("play a one-shot")) return;
    oneShots_.push_back({std::move(clip), Clamp01(volumeScale), 0, NextPlayId(), CurrentFrame()});
    if (AudioSystem::current) AudioSystem::current->CountOneShot();
}

void AudioSource::SetTime(float seconds) {
    if (!std::isfinite(seconds)) {
        Log::Warn("AudioSource on '{}': time {} ignored", gameObject().Path(), seconds);
        return;
    }
    double length = clip_ ? clip_->preciseLength() : 0;
    // Without a clip the length is 0, so the time can only become 0.
    time_ = std::clamp(double(seconds), 0.0, length);
}

float AudioSource::effectiveVolume(float scale) const {
    return mute ? 0.f : Clamp01(volume) * Clamp01(scale);
}

float AudioSource::effectivePitch() const {
    float rate = std::isfinite(pitch) ? std::clamp(pitch, 0.f, kMaxPitch) : 1.f;
    float groupPitch = 1;
    if (outputAudioMixerGroup && outputAudioMixerGroup->GetFloat("Pitch", groupPitch))
        rate = std::clamp(rate * groupPitch, 0.f, kMaxPitch);
    return rate;
}

void AudioSource::Advance(double realDelta, uint64_t frame) {
    if (paused_ || realDelta <= 0) return;
    const double delta = realDelta * effectivePitch();
    // Sounds started this frame begin next frame, so a 1 s clip lasts exactly 60 frames.
    if (playing_ && clip_ && startFrame_ != frame)
        playing_ = AdvanceThrough(time_, delta, clip_->preciseLength(), loop);
    std::erase_if(oneShots_, [&](OneShot& shot) {
        if (shot.startFrame == frame) return false;
        return !AdvanceThrough(shot.time, delta, shot.clip->preciseLength(), false);
    });
}

void AudioSource::OnEnable() {
    if (AudioSystem::current) AudioSystem::current->Register(*this);
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (AudioSystem::current) AudioSystem::current->Unregister(*this);
}

}  // namespace engine
