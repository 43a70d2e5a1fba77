// AudioSystem: advances every playing audio source once per frame in real time, and tells
// the window backend what to mix (Voices) and through which mixer parameters.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/handle.h"

namespace engine {

class AudioSource;

// One sound to mix this frame: a source's clip or one of its one-shots.
struct AudioVoice {
    uint64_t playId = 0;    // new for every Play / PlayOneShot; the backend keys channels on it
    uint64_t sourceId = 0;  // instanceId of the AudioSource
    AudioClipRef clip;
    double time = 0;   // s into the clip
    float volume = 1;  // 0..1: source volume times one-shot scale, 0 when muted
    float pitch = 1;   // playback rate
    bool loop = false;
    bool oneShot = false;
    bool paused = false;
};

class AudioSystem {
public:
    static inline AudioSystem* current = nullptr;

    void Update(float realDelta);

    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }
    AudioClips& clips() { return clips_; }
    const AudioClips& clips() const { return clips_; }

    // Enabled sources, in the order they were enabled.
    std::vector<AudioSource*> sources() const;
    // Everything that sounds now, paused voices included, in source order.
    std::vector<AudioVoice> Voices() const;
    // Bus volumes: every source names a bus (AudioSource::bus, "" by default); what it plays
    // is mixed at its own volume times its bus's (1 until set). Clamped to 0..1.
    void SetBusVolume(std::string_view bus, float volume);
    float busVolume(std::string_view bus) const;

    // While paused, every voice is reported paused and nothing advances (the engine pauses
    // the sound while its clock is held).
    void SetPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    // One-shots started since the engine began.
    uint64_t oneShotCount() const { return oneShotCount_; }

    // Called by AudioSource.
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void CountOneShot() { ++oneShotCount_; }

private:
    std::vector<Handle<AudioSource>> sources_;
    AudioMixer mixer_;
    AudioClips clips_;
    uint64_t oneShotCount_ = 0;
    std::map<std::string, float, std::less<>> busVolumes_;
    bool paused_ = false;
};

}  // namespace engine
