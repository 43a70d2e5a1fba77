/*
 * Keeps the timing of a whole effect rather than of single particles. Play restarts the time,
 * Update advances it while the effect is alive, and the moment emission stopped decides how long
 * the last particles remain.
 */
#include "platform/render/particle_effect.h"

#include "platform/render/rendering.h"
#include "platform/time/clock.h"

namespace engine {

void ParticleEffect::OnEnable() {
    if (Rendering::current) Rendering::current->particles.Add(*this);
    if (playOnEnable) Play();
}

void ParticleEffect::OnDisable() {
    if (Rendering::current) Rendering::current->particles.Remove(*this);
}

void ParticleEffect::Play() {
    playing_ = flying_ = true;
    elapsed_ = 0;
    stopTime_ = 0;
}

void ParticleEffect::Stop(bool clear) {
    // A second Stop must not move the stop time, or the remaining particles would live longer.
    if (playing_) stopTime_ = elapsed_;
    playing_ = false;
    if (clear) flying_ = false;
}

void ParticleEffect::Update() {
    if (!isAlive()) {
        flying_ = false;
        return;
    }
    const Clock* clock = Clock::current;
    elapsed_ += clock ? (unscaledTime ? clock->unscaledDeltaTime() : clock->deltaTime()) : 0;
    if (playing_ && !loop && elapsed_ >= duration) {
        playing_ = false;
        stopTime_ = duration;
    }
}

}  // namespace engine
