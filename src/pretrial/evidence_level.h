// EvidenceLevel: phase 1. Agents walk up to the bench one after another, each with one item; the
// item floats up, the agent says a line, and the judge accepts or rejects it. Two items are the
// case's evidence, the others unrelated decoys; the positions of the case items in the queue come
// from a table of ten patterns. Rejecting a case item fails the level; accepting both ends it.
//
// The class is split by stage: set-up (evidence_level.cpp) and the agents at the bench
// (evidence_agents.cpp).
//
// Sections: scene content · run-time state · operations
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/line_tables.h"
#include "content/records.h"
#include "platform/core/component.h"
#include "platform/core/random.h"
#include "platform/render/particle_effect.h"
#include "platform/render/renderer.h"
#include "platform/ui/widgets.h"
#include "pretrial/evidence_rules.h"

namespace verdict {

class EvidenceLevel : public engine::Component {
public:
    // --- scene content ---
    std::vector<engine::Handle<engine::GameObject>> agentsArray;  // at least five
    std::vector<ClipRef> audios;  // voice of the lines, by the first word of each line
    LineTables lineTables;        // data/text/evidence_lines.json
    engine::Handle<engine::Text> acceptButtonText, rejectButtonText;
    engine::Handle<engine::GameObject> levelFailedButton;
    engine::Handle<engine::GameObject> peopleWalkPath, peopleExitWalkPath;  // children mark the paths
    float peopleWalkDuration = 3;                                           // s, one walk along either path
    engine::Handle<engine::GameObject> dialogueBalloon;                     // carries a sprite renderer
    engine::Handle<engine::Text> agentText;
    engine::Handle<engine::GameObject> decideUI;
    engine::Handle<engine::ParticleEffect> falseEvidencePickedFX, trueEvidencePickedFX;
    engine::Handle<engine::GameObject> evidenceSpawnPos;
    engine::Handle<engine::Transform> inspectLocation, acceptedPosition;
    engine::Handle<engine::GameObject> evidenceUI;
    engine::Handle<engine::Image> evidence1Icon, evidence2Icon;
    engine::Handle<engine::Text> evidence1Text, evidence2Text;
    engine::Handle<engine::GameObject> evidence1Tick, evidence2Tick;  // with a filled image
    engine::Handle<engine::SpriteRenderer> evidence1BoardTick, evidence2BoardTick;
    engine::Handle<engine::GameObject> failedUI;

    // --- run-time state ---
    std::vector<engine::Vec3> walkPath, exitWalkPath;
    std::vector<std::string> entryLines, acceptLines, rejectLines;
    std::vector<std::string> tempEntries, tempAccepts, tempRejects;
    std::string acceptButtonText_EN, rejectButtonText_EN;
    std::map<std::string, ClipRef, std::less<>> audioClips;
    engine::Random r;  // shuffles; seeded from the game's random source when created
    std::optional<EvidenceC> jsonEvidence;
    std::deque<AgentC> agents;
    AgentC currentAgent;
    engine::Handle<engine::GameObject> currentEvidenceObj;

    // --- operations ---
    void InitJsonData(const EvidenceC& json) { jsonEvidence = json; }
    void AcceptButton();
    void RejectButton();
    void FailButton();
    void LevelFinished();

    static constexpr int kPathResolution = 10;
    static constexpr float kLookAhead = 0.0001f;
    static constexpr float kItemSize = 0.7f;     // world units of the larger side at inspection
    static constexpr float kHeldShare = 0.4f;    // of the inspection size while still in the agent's hands
    static constexpr float kItemMove = 1;        // s
    static constexpr float kBalloonFade = 0.3f;  // s
    static constexpr float kAnimationFade = 1;   // s
    static constexpr float kTickFade = 1;        // s

protected:
    void Awake() override;
    void OnEnable() override;

private:
    // set-up (evidence_level.cpp)
    void SetUp();
    void ShowBoardEntry(size_t index, engine::Image* icon, engine::Text* text);
    engine::Routine HideSectionsAtEndOfFrame();
    void Broken(const std::string& message);

    // the agents at the bench (evidence_agents.cpp)
    engine::Routine AgentArrival(AgentC agent);
    engine::Routine Accept();
    engine::Routine Reject();
    engine::Routine AgentLeave(bool failed);
    void ShowItem(const std::string& name);
    // Lines are drawn from the game's random source (the level's own when there is none).
    engine::Random& LineRandom() { return engine::Random::current ? *engine::Random::current : r; }
    ClipRef ClipOf(const std::string& line) const;
    float AnswerWait(const ClipRef& clip) const;
    bool IsCaseItem(const std::string& name) const;
    void MarkTick(engine::GameObject* tick, engine::SpriteRenderer* boardTick);
    engine::Routine AnswerVoice(const std::string& line, const char* placement);

    bool finished_ = false;
};

}  // namespace verdict
