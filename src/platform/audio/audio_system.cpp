/*
 * Holds handles to the enabled sources, moves them on once per Update and flattens their state
 * into a list of voices to mix. Sources add and remove themselves through Register and Unregister.
 * Voices only reads state, so calling it does not affect playback.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/time/clock.h"

namespace engine {

void AudioSystem::Update(float realDelta) {
    const uint64_t frame = Clock::current ? Clock::current->frameCount() : 0;
    // Null handles must go before the loop below, which dereferences each handle unchecked. This
    // also runs while the system is paused.
    std::erase_if(sources_, [](const Handle<AudioSource>& h) { return h.IsNull(); });
    if (paused_) return;
    for (const auto& handle : sources_) handle->Advance(realDelta, frame);
}

std::vector<AudioSource*> AudioSystem::sources() const {
    std::vector<AudioSource*> out;
    out.reserve(sources_.size());
    for (const auto& handle : sources_)
        if (AudioSource* s = handle.get()) out.push_back(s);
    return out;
}

std::vector<AudioVoice> AudioSystem::Voices() const {
    std::vector<AudioVoice> out;
    for (AudioSource* s : sources()) {
        const float pitch = s->effectivePitch();
        const float bus = busVolume(s->bus);
        const bool paused = paused_ || s->isPaused();
        // The clip and the one-shots are tested separately, since one-shots can still sound after
        // the clip has ended. With a source volume of 0.5, a one-shot scale of 0.8 and a bus at
        // 0.5, the one-shot is mixed at 0.2.
        if (s->isClipActive())
            out.push_back({s->playId(), s->instanceId(), s->clip(), s->preciseTime(),
                           s->effectiveVolume() * bus, pitch, s->loop, false, paused});
        for (const auto& shot : s->oneShots())
            out.push_back({shot.playId, s->instanceId(), shot.clip, shot.time,
                           s->effectiveVolume(shot.volumeScale) * bus, pitch, false, true, paused});
    }
    return out;
}

void AudioSystem::SetBusVolume(std::string_view bus, float volume) {
    if (!std::isfinite(volume)) return;
    busVolumes_.insert_or_assign(std::string(bus), std::clamp(volume, 0.f, 1.f));
}

float AudioSystem::busVolume(std::string_view bus) const {
    auto it = busVolumes_.find(bus);
    return it == busVolumes_.end() ? 1.f : it->second;
}

void AudioSystem::Register(AudioSource& source) {
    Handle<AudioSource> h(&source);
    // A source listed twice would advance twice per frame and play at double speed.
    if (std::find(sources_.begin(), sources_.end(), h) == sources_.end()) sources_.push_back(h);
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase(sources_, Handle<AudioSource>(&source));
}

}  // namespace engine
