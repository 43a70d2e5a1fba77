#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/time/clock.h"

namespace engine {

void AudioSystem::Update(float realDelta) {
    const uint64_t frame = Clock::current ? Clock::current->frameCount() : 0;
    std::erase_if(sources_, [](const Handle<AudioSource>& h) { return h.IsNull(); });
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
        if (s->isClipActive())
            out.push_back({s->playId(), s->instanceId(), s->clip(), s->preciseTime(), s->effectiveVolume(),
                           pitch, s->loop, false, s->isPaused()});
        for (const auto& shot : s->oneShots())
            out.push_back({shot.playId, s->instanceId(), shot.clip, shot.time,
                           s->effectiveVolume(shot.volumeScale), pitch, false, true, s->isPaused()});
    }
    return out;
}

void AudioSystem::Register(AudioSource& source) {
    Handle<AudioSource> h(&source);
    if (std::find(sources_.begin(), sources_.end(), h) == sources_.end()) sources_.push_back(h);
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase(sources_, Handle<AudioSource>(&source));
}

}  // namespace engine
