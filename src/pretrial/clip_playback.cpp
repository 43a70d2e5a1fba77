/*
 * Looks a clip up in the scenario manager and starts it on a mixer, by fade or at once.
 */
#include "pretrial/clip_playback.h"

#include "flow/scenario_manager.h"
#include "platform/log/log.h"

namespace verdict {

bool PlayManagerClip(engine::Animator* mixer, std::string_view name, float fadeSeconds) {
    auto* manager = ScenarioManager::_instance.get();
    if (!manager || !mixer) return false;
    auto clip = manager->GetAnimationClip(name);
    if (!clip) {
        engine::Log::Warn("No animation clip named '{}'", name);
        return false;
    }
    // The clip has to be on the mixer before it is played by name; the check avoids adding it
    // again.
    if (!mixer->HasClip(clip->name)) mixer->AddClip(clip);
    if (fadeSeconds > 0) {
        mixer->CrossFade(clip->name, fadeSeconds);
    } else {
        mixer->Play(clip->name);
    }
    return true;
}

}  // namespace verdict
