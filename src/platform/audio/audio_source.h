// AudioSource: plays one clip at a time plus any number of one-shots, in real time (sounds
// carry on while the game is paused by time scale 0), at `pitch` times normal speed.
//
//   auto& voice = go->AddComponent<AudioSource>();
//   voice.SetClip(clips.Find("greeting"));
//   voice.Play();                    // stops by itself at the clip's end unless `loop`
//   voice.PlayOneShot(knock, 0.8f);  // layered on top, tracked until it ends
//
// The source only plays while its object is active and it is enabled; disabling it stops
// everything. playOnAwake starts the clip each time the source becomes enabled.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/component.h"

namespace engine {

class AudioSource : public Component {
public:
    float volume = 1;  // 0..1 (clamped when mixed)
    float pitch = 1;   // playback rate, 0..kMaxPitch (clamped when advancing)
    bool loop = false;
    bool mute = false;         // keeps advancing, silently
    bool playOnAwake = false;  // play the clip whenever the source becomes enabled
    std::string bus;           // the volume group it plays through (AudioSystem::SetBusVolume)
    // The mixer group the source plays through (none: straight to the output). Its "Pitch"
    // parameter, when set, multiplies the source's pitch.
    std::shared_ptr<AudioMixer> outputAudioMixerGroup;

    static constexpr float kMaxPitch = 3;

    struct OneShot {
        AudioClipRef clip;
        float volumeScale = 1;  // 0..1, times the source volume
        double time = 0;        // s into the clip
        uint64_t playId = 0;
        uint64_t startFrame = 0;  // advances from the frame after this one
    };

    const AudioClipRef& clip() const { return clip_; }
    // Putting a different clip on the source stops what it was playing.
    void SetClip(AudioClipRef clip);

    // From the start (or from the time set while stopped). Warns and does nothing without a
    // clip or on an inactive source.
    void Play();
    // Stops the clip and every one-shot; the time goes back to 0.
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(AudioClipRef clip, float volumeScale = 1);

    // The clip (not the one-shots) is playing and not paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // The clip is playing or paused part-way (what the backend keeps a channel for).
    bool isClipActive() const { return playing_; }
    float time() const { return float(time_); }  // s into the clip
    double preciseTime() const { return time_; }
    // Seeks within the clip (clamped to its length).
    void SetTime(float seconds);

    const std::vector<OneShot>& oneShots() const { return oneShots_; }
    // New at every Play, so the backend knows when to restart its channel.
    uint64_t playId() const { return playId_; }
    float effectiveVolume(float scale = 1) const;  // 0..1, 0 when muted
    float effectivePitch() const;

    // Moves playback on by realDelta seconds (called by the AudioSystem once per frame).
    void Advance(double realDelta, uint64_t frame);

    std::string TypeName() const override { return "AudioSource"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay(const char* what) const;

    AudioClipRef clip_;
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0;  // s
    uint64_t playId_ = 0;
    uint64_t startFrame_ = 0;  // the clip advances from the frame after this one
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
