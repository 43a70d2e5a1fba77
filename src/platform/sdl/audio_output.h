// AudioOutput: plays through SDL_mixer what the audio models say. Every frame it reads the
// engine's voices (a source's clip or one of its one-shots, keyed by play id) and starts,
// pauses, re-levels and stops mixer channels to match. Pitch is played by resampling the clip
// (in steps of 2 %); a pitch change while a sound plays restarts it at the same point.
// Without an audio device the game runs silent and says so once in the log.
//
// Mixer parameters it honours: "MasterVolume" (0..1, multiplies every voice) and "Pitch"
// (multiplies every voice's pitch).
#pragma once

#include <cstddef>
#include <memory>

namespace engine {
class AudioSystem;
}

namespace engine::sdl {

class AudioOutput {
public:
    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // False when there is no device (everything is silent then).
    bool active() const;
    // Brings the mixer in line with the voices of this frame.
    void Update(const AudioSystem& audio);
    // Channels sounding now (for tests and the log).
    int playingChannels() const;
    // Bytes of resampled sound kept for reuse.
    size_t cachedBytes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl
