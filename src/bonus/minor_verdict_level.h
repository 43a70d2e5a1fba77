// MinorVerdictLevel: a short bonus level. Petty offenders queue before the bench; the judge
// reads each one's case sheet and arrests or forgives them, and once per level may take a bribe
// (a rewarded video, +500) and let the offender go. Each verdict is spoken, sealed with the gavel,
// and the queue moves up one place. When the queue is empty the level is a finished bonus mission.
//
// Sections: scene content · run-time state · operations · timed behaviour
#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bonus/convict.h"
#include "content/records.h"
#include "platform/anim/animation_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/render/particle_effect.h"
#include "platform/ui/widgets.h"

namespace verdict {

class MinorVerdictLevel : public engine::Component {
public:
    static constexpr int BaseLayer = 0;
    static constexpr int ActionLayer = 1;
    static constexpr int kBribeReward = 500;
    static const std::vector<std::string> kArrestLines, kForgiveLines;  // only heard, never shown

    // --- scene content ---
    std::vector<engine::Handle<engine::Transform>> spawnLocations;  // offender i starts at place i
    engine::Handle<engine::Transform> exitLocationForgiven, exitLocationArrested;
    std::vector<ClipRef> audiosArray;  // the judge's verdicts, named by their lines' first words
    engine::Handle<engine::AudioSource> hitAudio;
    std::set<std::string> _ActionMask;  // body parts of the action layer
    engine::AnimationClipRef happyWalk;
    engine::Handle<engine::Text> crimeNarrativeText, crimeType;
    engine::Handle<engine::Transform> casePosition;  // the case sheet
    engine::Handle<engine::Transform> caseAppearPosition, caseDisappearPosition;
    engine::Handle<engine::Transform> gavelPosition;
    engine::Handle<engine::Transform> gavelIdlePosition, gavelBeforeHitPosition, gavelHitPosition;
    engine::Handle<engine::GameObject> buttons;  // arrest and forgive
    engine::Handle<engine::GameObject> takeBribeButton;
    engine::Handle<engine::ParticleEffect> moneyFX;

    // --- run-time state ---
    std::vector<Convict> convictArray;  // queue order
    std::deque<Convict> convictQueue;   // not yet called
    int initialActivePrisonerCount = 0;
    int activePrisonerCount = 0;  // not yet sent off, the one at the bench included
    Convict currentConvict;
    bool arrested = false;
    std::vector<std::string> arrestLines, forgiveLines;
    std::vector<std::string> tempArrests, tempForgives;  // not drawn since the last refill
    std::map<std::string, ClipRef, std::less<>> audios;
    int randomBribeLocation = 0;  // 1, 2 or 3: the remaining count at which the bribe is offered

    // --- operations ---
    // Places offender i (a copy of person template i) at place i and queues it. Throws
    // ContentError when there are more offenders than places or person templates.
    void InitJsonData(const std::vector<CriminalC>& criminalsArray,
                      const std::vector<engine::PrefabRef>& verdictPeopleObjects);
    void ArrestButtonFunction();
    void ForgiveButtonFunction();
    void TakeBribeButtonFunction();
    void LevelFinishedButton();

    // The verdict's voice, drawn from the table of the current verdict (none without a clip).
    ClipRef DrawVerdictClip();
    static std::string ClipNameOf(std::string_view line);

    std::string TypeName() const override { return "MinorVerdictLevel"; }

protected:
    void OnEnable() override;

private:
    void Prepare();
    void Judge(bool arrest);
    void SetButtonsShown(bool shown);
    engine::Routine CallNextPrisoner();
    engine::Routine VerdictSequence();
    engine::Routine QueueMove();
    engine::Routine MoveGavelTo(const engine::Transform* pose, float seconds);

    bool started_ = false;
    bool finished_ = false;
};

}  // namespace verdict
