// Sections: device · resampling · voices to channels
#include "platform/sdl/audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/log/log.h"
#include "platform/sdl/sdl_use.h"

namespace engine::sdl {

namespace {

constexpr int kRate = 44100;   // Hz of the device
constexpr int kChannels = 32;  // mixer channels
// Pitch is rounded to whole steps so that nearly equal pitches share one resampled buffer: 1.0 and
// 1.004 both become step 50. A finer step would give more distinct buffers to compute and cache.
constexpr float kPitchStep = 0.02f;
// One second at kRate takes 44100 * 2 * 2 = 176400 bytes, so this holds about nine and a half
// minutes of sound.
constexpr size_t kCacheLimit = 96u << 20;  // bytes of resampled sound kept while unused

using Samples = std::vector<int16_t>;  // stereo, interleaved, at kRate

// Clips are told apart by address, which works only while the clip lives: cacheClips holds a
// reference for as long as the key is in the cache, so a new clip cannot turn up at a cached
// address.
struct BufferKey {
    const AudioClip* clip;
    int pitchStep;
    bool operator<(const BufferKey& o) const {
        return clip != o.clip ? clip < o.clip : pitchStep < o.pitchStep;
    }
};

}  // namespace

struct AudioOutput::Impl {
    // As a member it is destroyed after the body of ~Impl, so the audio part of SDL is still held
    // when the mixer closes.
    std::optional<SdlUse> audio;
    bool open = false;
    // The chunk is only a window into the samples, so both must stay until the channel has
    // stopped. It comes from new and goes by delete, not through Mix_FreeChunk. Channel -1 means
    // the sound has no channel, because it never started or another sound took the channel over.
    struct Playing {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
        std::shared_ptr<const Samples> samples;
        int pitchStep = 0;
        bool paused = false;
    };
    std::unordered_map<uint64_t, Playing> playing;                      // by play id
    // 0 means no owner. A sound that ends by itself leaves its id here, so an entry does not prove
    // that the channel still sounds.
    std::vector<uint64_t> owner = std::vector<uint64_t>(kChannels, 0);  // play id on each channel
    std::map<BufferKey, std::shared_ptr<const Samples>> cache;
    std::map<BufferKey, AudioClipRef> cacheClips;  // keeps the clip alive while its buffer is cached
    std::unordered_set<const AudioClip*> broken;   // clips that failed to decode (warned once)
    bool warnedChannels = false;

    ~Impl() {
        for (auto& [id, p] : playing) Halt(p);
        playing.clear();
        if (open) Mix_CloseAudio();
    }

    // The channel is stopped before the chunk is deleted, since the mixer reads the chunk from its
    // own thread. p.channel keeps its old number, so the caller has to start the sound again,
    // reset the number or drop the entry.
    void Halt(Playing& p) {
        if (p.channel >= 0 && p.channel < kChannels && owner[size_t(p.channel)] != 0) {
            Mix_HaltChannel(p.channel);
            owner[size_t(p.channel)] = 0;
        }
        delete p.chunk;
        p.chunk = nullptr;
    }

    // --- resampling ---

    std::shared_ptr<const Samples> Buffer(const AudioClipRef& clip, int pitchStep) {
        BufferKey key{clip.get(), pitchStep};
        if (auto it = cache.find(key); it != cache.end()) return it->second;
        if (broken.count(clip.get())) return nullptr;
        std::vector<float> source;
        try {
            source = clip->DecodeSamples();
        } catch (const std::exception& e) {
            Log::Warn("Sound {} cannot be played: {}", clip->name(), e.what());
            broken.insert(clip.get());
            return nullptr;
        }
        // At least one channel, so the division below cannot be by zero.
        const int ch = std::max(1, clip->channels());
        const size_t frames = source.size() / size_t(ch);
        const double pitch = std::max(0.05, double(pitchStep) * kPitchStep);
        // A 22050 Hz clip at pitch 1 gives a step of about 0.5, so each source frame yields two
        // output frames; a 44100 Hz clip at pitch 2 gives about 2 and comes out half as long.
        const double step = pitch * double(clip->sampleRate()) / kRate;  // source frames per output frame
        const size_t out = frames > 0 ? size_t(double(frames) / step) : 0;
        auto samples = std::make_shared<Samples>(out * 2);
        // A mono clip feeds both sides from its one channel; of a clip with more than two channels
        // only the first two are heard.
        auto at = [&](size_t frame, int c) {
            return source[frame * size_t(ch) + size_t(std::min(c, ch - 1))];
        };
        // Linear interpolation between neighbouring source frames: with a step of 0.5, output
        // frame 3 lies at 1.5, halfway between frames 1 and 2. The last frame is its own
        // neighbour. An empty clip never enters the loop, so frames - 1 cannot wrap around.
        for (size_t i = 0; i < out; ++i) {
            double pos = double(i) * step;
            size_t f = size_t(pos);
            double t = pos - double(f);
            size_t g = std::min(f + 1, frames - 1);
            for (int c = 0; c < 2; ++c) {
                double v = at(f, c) * (1 - t) + at(g, c) * t;
                (*samples)[i * 2 + size_t(c)] = int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
            }
        }
        // Trimmed before the new buffer goes in, so the total can pass the limit by that buffer
        // until the next one is made.
        Trim();
        cache[key] = samples;
        cacheClips[key] = clip;
        return samples;
    }

    // Drops cached buffers no channel uses once the cache is over its limit.
    void Trim() {
        size_t bytes = 0;
        for (auto& [k, s] : cache) bytes += s->size() * sizeof(int16_t);
        for (auto it = cache.begin(); it != cache.end() && bytes > kCacheLimit;) {
            // A count of one means that only the cache holds the buffer; each Playing entry adds
            // one until its voice is gone. Buffers go in key order, not by age.
            if (it->second.use_count() == 1) {
                bytes -= it->second->size() * sizeof(int16_t);
                // The clip reference goes first because it->first is unusable once the cache entry
                // is erased.
                cacheClips.erase(it->first);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    }

    // --- voices to channels ---

    bool Start(const AudioVoice& v, int pitchStep, int volume, Playing& p) {
        // On false, p may already hold a chunk that the caller must free, and p.channel may be
        // stale, so both callers set it to -1.
        p.samples = Buffer(v.clip, pitchStep);
        p.pitchStep = pitchStep;
        if (!p.samples || p.samples->empty()) return false;
        double pitch = double(pitchStep) * kPitchStep;
        // v.time counts seconds of the clip at its own speed, and the buffer is already stretched:
        // 3 s into a clip at pitch 1.5 is 2 s into the buffer, frame 88200. The minimum keeps the
        // start within the buffer.
        size_t offset = std::min(p.samples->size() / 2, size_t(std::max(0.0, v.time / pitch * kRate)));
        // The leading 0 tells the mixer that it does not own the samples. A stereo frame is two
        // int16_t, hence offset * 2 in samples and * 4 in bytes.
        p.chunk =
            new Mix_Chunk{0, reinterpret_cast<Uint8*>(const_cast<int16_t*>(p.samples->data() + offset * 2)),
                          Uint32((p.samples->size() / 2 - offset) * 4), MIX_MAX_VOLUME};
        if (p.chunk->alen == 0) return false;
        p.channel = Mix_PlayChannel(-1, p.chunk, v.loop ? -1 : 0);
        if (p.channel < 0 || p.channel >= kChannels) {
            if (!warnedChannels) Log::Warn("Every sound channel is busy; {} is not heard", v.clip->name());
            warnedChannels = true;
            p.channel = -1;
            return false;
        }
        // A channel that finished may have been taken back by this sound.
        for (auto& [id, other] : playing)
            if (&other != &p && other.channel == p.channel) other.channel = -1;
        owner[size_t(p.channel)] = v.playId;
        // A mixer channel keeps the volume of the sound before, so every start has to set it.
        Mix_Volume(p.channel, volume);
        // Stamped with the frame's clocks, so what was heard can be lined up with what was seen.
        Log::Debug("Sound '{}' plays from {:.2f} s of {:.2f} s at volume {}, pitch {:.2f}{} (sound {})",
                   v.clip->name(), v.time, v.clip->preciseLength(), volume, pitch, v.loop ? ", looping" : "",
                   v.playId);
        return true;
    }
};

// --- device ---

AudioOutput::AudioOutput() : impl_(std::make_unique<Impl>()) {
    try {
        impl_->audio.emplace(SdlPart::kAudio);
    } catch (const std::exception& e) {
        Log::Info("Sound is off: no audio device ({})", e.what());
        return;
    }
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Info("Sound is off: no audio device ({})", Mix_GetError());
        impl_->audio.reset();
        return;
    }
    Mix_AllocateChannels(kChannels);
    impl_->open = true;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info("Sound on: {} Hz, {} channels, {}-bit{} samples ({} audio)", rate, channels,
              SDL_AUDIO_BITSIZE(format), SDL_AUDIO_ISFLOAT(format) ? " float" : "",
              driver ? driver : "unknown");
}

// Defined here because unique_ptr needs the complete Impl to delete it.
AudioOutput::~AudioOutput() = default;

bool AudioOutput::active() const {
    return impl_->open;
}

int AudioOutput::playingChannels() const {
    // SDL_mixer also counts paused channels as playing.
    return impl_->open ? Mix_Playing(-1) : 0;
}

size_t AudioOutput::cachedBytes() const {
    size_t bytes = 0;
    for (auto& [k, s] : impl_->cache) bytes += s->size() * sizeof(int16_t);
    return bytes;
}

void AudioOutput::Update(const AudioSystem& audio) {
    if (!impl_->open) return;
    float master = 1, masterPitch = 1;
    audio.mixer().GetFloat("MasterVolume", master);
    audio.mixer().GetFloat("Pitch", masterPitch);
    std::unordered_set<uint64_t> seen;
    for (const AudioVoice& v : audio.Voices()) {
        // A voice without a clip is not marked as seen, so if it was playing, the last loop stops
        // it.
        if (!v.clip) continue;
        seen.insert(v.playId);
        float pitch = std::clamp(v.pitch * masterPitch, 0.05f, 3.f);
        int pitchStep = std::max(1, int(std::lround(pitch / kPitchStep)));
        // A voice at 0.5 under a master of 0.5 gives 0.25 * 128 = 32.
        int volume = int(std::lround(std::clamp(v.volume * master, 0.f, 1.f) * MIX_MAX_VOLUME));
        auto it = impl_->playing.find(v.playId);
        if (it == impl_->playing.end()) {
            if (v.paused) continue;  // starts when it is unpaused
            Impl::Playing p;
            bool started = impl_->Start(v, pitchStep, volume, p);
            if (!started) {
                delete p.chunk;
                p.chunk = nullptr;
                p.channel = -1;
            }
            impl_->playing.emplace(v.playId, std::move(p));  // remembered either way: no retry each frame
            continue;
        }
        Impl::Playing& p = it->second;
        // Without a channel of its own there is nothing to adjust; the entry stays only so that
        // the sound is not started again while its voice lasts.
        if (p.channel < 0 || impl_->owner[size_t(p.channel)] != v.playId) continue;
        // Another step needs other samples, so the sound is halted and started again from v.time;
        // a change within the same step leaves it alone.
        if (p.pitchStep != pitchStep) {
            impl_->Halt(p);
            if (!impl_->Start(v, pitchStep, volume, p)) p.channel = -1;
            continue;
        }
        // A volume of -1 only asks for the current one.
        if (Mix_Volume(p.channel, -1) != volume)
            Log::Debug("Sound {} ('{}') now at volume {}", v.playId, v.clip->name(), volume);
        Mix_Volume(p.channel, volume);
        if (v.paused != p.paused) {
            v.paused ? Mix_Pause(p.channel) : Mix_Resume(p.channel);
            p.paused = v.paused;
        }
    }
    for (auto it = impl_->playing.begin(); it != impl_->playing.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        Impl::Playing& p = it->second;
        if (p.channel >= 0 && impl_->owner[size_t(p.channel)] == it->first) {
            // Still sounding: the game stopped it (or its source went away) before its end.
            Log::Debug("Sound {} stopped before its end", it->first);
            impl_->Halt(p);
        } else {
            // The channel is not touched here: the sound has none, or the channel belongs to
            // another sound by now.
            delete p.chunk;
        }
        it = impl_->playing.erase(it);
    }
}

}  // namespace engine::sdl
