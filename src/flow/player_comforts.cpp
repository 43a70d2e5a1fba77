/*
 * Turns the stored comfort settings into values the game can use: scaled typing times, an
 * auto-advance flag and bus volumes. Getters go to the preference store on each call and fall back
 * to normal speed, off or full volume when the stored value is unusable. Volume changes are also
 * pushed to the audio system, and the stored ones have to be applied once that system exists.
 */
#include "flow/player_comforts.h"

#include <algorithm>
#include <cmath>

#include "common/pref_keys.h"
#include "platform/audio/audio_system.h"
#include "platform/store/prefs.h"

namespace verdict::comforts {

namespace {

// The single shared tuning, built with its default factors on first use and replaced as a whole by
// SetTuning.
ComfortTuning& MutableTuning() {
    static ComfortTuning tuning;
    return tuning;
}

std::string_view VolumeKey(Bus bus) {
    switch (bus) {
        case Bus::Music:
            return prefs::kMusicVolume;
        case Bus::Voices:
            return prefs::kVoiceVolume;
        case Bus::Effects:
            break;
    }
    return prefs::kEffectsVolume;
}

}  // namespace

void ComfortTuning::ReadFields(engine::JsonFields& f) {
    f.Field("slowFactor", slowFactor);
    f.Field("fastFactor", fastFactor);
    f.Field("autoAdvancePause", autoAdvancePause);
}

const ComfortTuning& Tuning() {
    return MutableTuning();
}

void SetTuning(const ComfortTuning& tuning) {
    MutableTuning() = tuning;
}

std::string_view StoredName(TextSpeed speed) {
    switch (speed) {
        case TextSpeed::Slow:
            return "slow";
        case TextSpeed::Fast:
            return "fast";
        case TextSpeed::Instant:
            return "instant";
        case TextSpeed::Normal:
            break;
    }
    return "normal";
}

std::string_view LabelId(TextSpeed speed) {
    switch (speed) {
        case TextSpeed::Slow:
            return "hud.textSpeedSlow";
        case TextSpeed::Fast:
            return "hud.textSpeedFast";
        case TextSpeed::Instant:
            return "hud.textSpeedInstant";
        case TextSpeed::Normal:
            break;
    }
    return "hud.textSpeedNormal";
}

// The stored text must match a StoredName exactly; a missing or unknown name gives normal speed.
TextSpeed CurrentTextSpeed() {
    const std::string stored = engine::Prefs().GetString(prefs::kTextSpeed);
    for (TextSpeed speed : kTextSpeeds)
        if (stored == StoredName(speed)) return speed;
    return TextSpeed::Normal;
}

void SetTextSpeed(TextSpeed speed) {
    engine::Prefs().SetString(prefs::kTextSpeed, std::string(StoredName(speed)));
}

// With the default factors, 2 s becomes 3.2 s at slow speed and 1 s at fast speed.
float TypingTime(float seconds) {
    switch (CurrentTextSpeed()) {
        case TextSpeed::Slow:
            return seconds * Tuning().slowFactor;
        case TextSpeed::Fast:
            return seconds * Tuning().fastFactor;
        case TextSpeed::Instant:
            return 0;
        case TextSpeed::Normal:
            break;
    }
    return seconds;
}

bool AutoAdvance() {
    return engine::Prefs().GetInt(prefs::kAutoAdvance) == 1;
}

void SetAutoAdvance(bool on) {
    engine::Prefs().SetInt(prefs::kAutoAdvance, on ? 1 : 0);
}

std::string_view BusName(Bus bus) {
    switch (bus) {
        case Bus::Music:
            return kMusicBus;
        case Bus::Voices:
            return kVoiceBus;
        case Bus::Effects:
            break;
    }
    return kEffectsBus;
}

float Volume(Bus bus) {
    const float stored = engine::Prefs().GetFloat(VolumeKey(bus), 1.f);
    // The finite check comes first because std::clamp passes NaN through; NaN and infinities
    // become 1, while 1.7 is clamped to 1 and -0.2 to 0.
    return std::isfinite(stored) ? std::clamp(stored, 0.f, 1.f) : 1.f;
}

void SetVolume(Bus bus, float volume) {
    volume = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
    engine::Prefs().SetFloat(VolumeKey(bus), volume);
    // The value is already stored, so without an audio system the change is not lost: ApplyVolumes
    // can hand it over later.
    if (auto* audio = engine::AudioSystem::current) audio->SetBusVolume(BusName(bus), volume);
}

void ApplyVolumes() {
    auto* audio = engine::AudioSystem::current;
    if (!audio) return;
    for (Bus bus : {Bus::Music, Bus::Voices, Bus::Effects}) audio->SetBusVolume(BusName(bus), Volume(bus));
}

}  // namespace verdict::comforts
