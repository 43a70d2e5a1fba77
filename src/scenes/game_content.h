// Game-wide content the scene builders place: animation clips, voice clips of a folder, and the
// language table. Read from the data folder; a broken file is a ContentError naming it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/records.h"
#include "localization/languages.h"
#include "platform/anim/animation_clip.h"

namespace verdict {

// data/animations.json: {"clips":[{"name":..., "length": s, "loop": bool}, ...]}
std::vector<engine::AnimationClipRef> LoadAnimationClips();

// Every readable WAV of data/voices/<folder>/, named by the file stem. An absent folder (voices
// not generated) or a damaged file gives no clip: the line then plays silent with its fixed
// typing time.
std::vector<ClipRef> LoadVoiceClips(std::string_view folder);

LocalizationConfig LoadLanguageTable();

}  // namespace verdict
