/*
 * Finds a person's mixer and starts a clip on one of its layers. PlayManagerClipOn looks the clip
 * up in the current scenario manager and leaves the playing to PlayClipOn.
 */
#include "bonus/character_clips.h"

#include "flow/scenario_manager.h"
#include "platform/log/log.h"

namespace verdict {

engine::Animator* MixerOf(engine::GameObject* person) {
    return person ? person->GetComponentInChildren<engine::Animator>(true) : nullptr;
}

bool PlayClipOn(engine::Animator* mixer, const engine::AnimationClipRef& clip, float fadeSeconds, int layer) {
    if (!mixer || !clip) return false;
    // Clips are played by name, so the mixer must know the clip first. If it already has one of
    // that name, that one is played.
    if (!mixer->HasClip(clip->name)) mixer->AddClip(clip);
    if (fadeSeconds > 0) {
        mixer->CrossFade(clip->name, fadeSeconds, layer);
    } else {
        mixer->Play(clip->name, layer);
    }
    return true;
}

bool PlayManagerClipOn(engine::GameObject* person, std::string_view name, bool randomVariant,
                       float fadeSeconds, int layer) {
    auto* manager = ScenarioManager::_instance.get();
    auto* mixer = MixerOf(person);
    // Without a manager or mixer it stops here silently; the warning below is for a missing clip.
    if (!manager || !mixer) return false;
    auto clip = randomVariant ? manager->GetAnimationClip(name, true) : manager->GetAnimationClip(name);
    if (!clip) {
        engine::Log::Warn("No animation clip {} '{}'", randomVariant ? "of the family" : "named", name);
        return false;
    }
    return PlayClipOn(mixer, clip, fadeSeconds, layer);
}

}  // namespace verdict
