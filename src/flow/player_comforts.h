// The player's comforts beyond the sound toggles: how fast lines are typed, whether a finished
// line goes on by itself, and the three volumes. Each is read from the preference store when
// it is needed, so a change in the settings popup takes effect at once; every default keeps
// the game's own timings and volumes.
#pragma once

#include <string_view>

#include "platform/store/json_reader.h"

namespace verdict::comforts {

enum class TextSpeed { Slow, Normal, Fast, Instant };
inline constexpr TextSpeed kTextSpeeds[] = {TextSpeed::Slow, TextSpeed::Normal, TextSpeed::Fast,
                                            TextSpeed::Instant};

// data/tuning/comforts.json
struct ComfortTuning {
    float slowFactor = 1.6f;        // typing time at slow speed, times the normal one
    float fastFactor = 0.5f;        // at fast speed
    float autoAdvancePause = 1.2f;  // s of real time after a line (and its voice) has ended

    void ReadFields(engine::JsonFields& f);
};
const ComfortTuning& Tuning();
void SetTuning(const ComfortTuning& tuning);

TextSpeed CurrentTextSpeed();
void SetTextSpeed(TextSpeed speed);
std::string_view StoredName(TextSpeed speed);  // "slow" ... as stored
std::string_view LabelId(TextSpeed speed);     // the interface text id of its name
// A typewriter time of the game scaled by the chosen speed: unchanged at normal speed, 0 at
// instant speed.
float TypingTime(float seconds);

bool AutoAdvance();
void SetAutoAdvance(bool on);

// The audio buses the game's sources play through. Effects are the default bus, so a source
// that names none is an effect.
enum class Bus { Music, Voices, Effects };
inline constexpr std::string_view kMusicBus = "music";
inline constexpr std::string_view kVoiceBus = "voice";
inline constexpr std::string_view kEffectsBus = "";
std::string_view BusName(Bus bus);
float Volume(Bus bus);
// Stores the volume and gives it to the audio system at once.
void SetVolume(Bus bus, float volume);
// The stored volumes to the audio system (at start-up).
void ApplyVolumes();

}  // namespace verdict::comforts
