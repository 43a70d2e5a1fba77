// ParticleEffect: a simple burst of sprites the window draws from these numbers. Play starts
// emitting; a non-looping effect stops emitting by itself after `duration`, and its particles
// fade out over their lifetime.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/enabled_list.h"
#include "platform/core/math.h"

namespace engine {

class ParticleEffect : public Component {
public:
    float duration = 1;  // s of emission
    bool loop = false;
    bool playOnEnable = false;  // effects play when asked, unless set
    bool unscaledTime = false;  // keep playing while the game clock is stopped
    int count = 20;             // particles per duration
    float speed = 2;            // world units per s, outward
    float lifetime = 1;         // s each particle lives
    float size = 0.1f;          // world units
    Color color = Color::White();
    std::string sprite;  // empty: a plain dot

    void Play();                                 // restarts from the beginning
    void Stop(bool clear = false);               // stops emitting; with clear the particles vanish too
    bool isPlaying() const { return playing_; }  // emitting
    // Particles may still be in flight after emission stopped.
    bool isAlive() const { return playing_ || (flying_ && elapsed_ < stopTime_ + lifetime); }
    float elapsed() const { return elapsed_; }    // s since Play
    float stopTime() const { return stopTime_; }  // s after Play at which emission stopped

    std::string TypeName() const override { return "ParticleEffect"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class Rendering;
    EnabledListSlot listSlot_;
    bool playing_ = false;
    bool flying_ = false;  // particles from the last play may still be shown
    float elapsed_ = 0;    // s
    float stopTime_ = 0;   // s
};

}  // namespace engine
