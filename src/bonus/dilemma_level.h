// DilemmaLevel: a short bonus level before a case. Two queues face the bench; the front person
// of each states a side of a small quarrel in a speech balloon, left first; the judge settles it
// with the green or the red answer, the gavel falls, one side cheers and the other cries, the pair
// walks off and both queues move up. When the queues are empty the level is a finished bonus
// mission. The choice changes nothing beyond the two reactions.
//
// Sections: scene content · run-time state · operations · timed behaviour
#pragma once

#include <set>
#include <string>
#include <vector>

#include "bonus/dilemma_records.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/ui/widgets.h"

namespace verdict {

class DilemmaLevel : public engine::Component {
public:
    static constexpr int BaseLayer = 0;
    static constexpr int ActionLayer = 1;
    static constexpr float kPersonScale = 1.507261f;  // the people are modelled for this scale

    // --- scene content ---
    std::vector<DilemmaLevelC> dilemmaLevels;  // by "smallDilemmaIndex"
    // The places of the two queues, front first; as many quarrels as places are played.
    std::vector<engine::Handle<engine::Transform>> leftPositions, rightPositions;
    engine::Handle<engine::Transform> leftExitPosition, rightExitPosition;
    engine::Handle<engine::Transform> hammer;
    engine::Handle<engine::Transform> hammerIdlePosition, hammerUpPosition, hammerHitPosition;
    engine::Handle<engine::GameObject> leftTalkingBalloon, rightTalkingBalloon;  // with a sprite
    engine::Handle<engine::Text> leftTalkingTMP, rightTalkingTMP;
    engine::Handle<engine::GameObject> goodButton, badButton;  // green and red
    engine::Handle<engine::Text> goodButtonText, badButtonText;
    engine::Handle<engine::AudioSource> typeSound, hammerHitSound;
    std::set<std::string> actionMask;  // body parts of the action layer

    // --- run-time state ---
    std::vector<engine::Handle<engine::GameObject>> leftPeople, rightPeople;  // still queued, front first
    const DilemmaLevelC* currentDilemmaLevel = nullptr;
    int dilemmaCount = 0;  // the quarrel at the front
    bool start = true;     // until the first quarrel begins

    // --- operations ---
    // Puts the level's people in their places. A level with fewer quarrels than places fills the
    // front places only. Throws ContentError when there is no level of that index.
    void PrepareLevel(int dilemmaLevelIndex);
    void GoodButtonFunction();
    void BadButtonFunction();

    std::string TypeName() const override { return "DilemmaLevel"; }

protected:
    void OnEnable() override;

private:
    void Answer(bool green);
    void Finish();
    bool SoundOn() const;
    engine::Routine Talk();
    engine::Routine Say(engine::GameObject* person, engine::GameObject* balloon, engine::Text* text,
                        const std::string& english);
    engine::Routine Verdict(bool green);
    engine::Routine QueueStep();
    engine::Routine MoveHammerTo(const engine::Transform* pose, float seconds);

    bool started_ = false;
    bool finished_ = false;
};

}  // namespace verdict
