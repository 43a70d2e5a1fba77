// The game's sound effects, synthesised so that no sound file has to ship. Each is synthesised
// when it is first played (a run without sound, headless or with no audio device, never makes
// them); its length is known from the start. They are added to the engine's clip library
// (AudioSystem::clips()) under these names, unless the data already brought a clip of that name:
//
//   sfx/gavel          one blow of the gavel on the bench
//   sfx/gavel_triple   three blows, the call to order
//   sfx/silence        the call for silence: two light raps and a long "shhh"
//   sfx/crowd_murmur   a murmuring courtroom, 4 s, loops without a seam
//   sfx/sustain        a bright rising chime
//   sfx/overrule       a low falling buzz
//   sfx/prison_door    a barred door slammed shut and locked
//   sfx/boom           a deep explosion
//   sfx/electric_buzz  an electric hum with crackles, 2 s, loops without a seam
//   sfx/typing         one keystroke
//   sfx/typing_loop    a run of keystrokes, 1.2 s, loops
#pragma once

#include <array>
#include <string_view>

namespace engine {
class AudioClips;
}

namespace verdict {

inline constexpr std::array<std::string_view, 11> kSoundEffectNames = {
    "sfx/gavel",         "sfx/gavel_triple", "sfx/silence",     "sfx/crowd_murmur",
    "sfx/sustain",       "sfx/overrule",     "sfx/prison_door", "sfx/boom",
    "sfx/electric_buzz", "sfx/typing",       "sfx/typing_loop"};

// Adds every effect whose name is still free; returns how many were added.
int RegisterSoundEffects(engine::AudioClips& clips);

}  // namespace verdict
