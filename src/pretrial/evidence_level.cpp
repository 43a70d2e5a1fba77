// EvidenceLevel, set-up: paths, the queue and the board. The agents at the bench are in
// evidence_agents.cpp.
#include "pretrial/evidence_level.h"

#include <algorithm>

#include "analytics/events.h"
#include "common/group_flags.h"
#include "common/pref_keys.h"
#include "flow/scenario_manager.h"
#include "localization/localization_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/log/log.h"
#include "platform/store/prefs.h"
#include "ui/general_ui.h"

namespace verdict {

using engine::Log;
namespace rules = evidence_rules;

namespace {

// Points follow the order of the children, in world space. A missing parent gives an empty path,
// which AgentArrival replaces with a plain wait.
std::vector<engine::Vec3> ChildPositions(engine::GameObject* parent) {
    std::vector<engine::Vec3> points;
    if (parent)
        for (engine::Transform* child : parent->transform().children()) points.push_back(child->position());
    return points;
}

uint64_t SeedFromGame() {
    // Takes one number from the shared generator, which moves its sequence on by a step. Without a
    // generator the seed is 0 and the shuffles repeat.
    return engine::Random::current ? uint64_t(engine::Random::current->engine()()) : 0;
}

}  // namespace

void EvidenceLevel::Awake() {
    walkPath = ChildPositions(peopleWalkPath.get());
    exitWalkPath = ChildPositions(peopleExitWalkPath.get());
    // Agents wait at the start of the path until their turn. Empty handles are skipped here
    // because SetUp removes them only later.
    if (!walkPath.empty())
        for (auto& agent : agentsArray)
            if (agent) agent->transform().SetPosition(walkPath.front());
    audioClips.clear();
    r.Seed(SeedFromGame());
}

void EvidenceLevel::OnEnable() {
    Events::TriggerMissionStarted("levels");
    // Started before the set-up, so the sections are hidden even when the content turns out to be
    // broken.
    StartCoroutine(HideSectionsAtEndOfFrame(), "EvidenceLevel.HideSections");
    try {
        SetUp();
    } catch (const EvidenceError& e) {
        // Broken only logs and reports, so the return is what keeps an agent from starting on
        // incomplete data.
        Broken(e.what());
        return;
    }
    if (agents.empty()) {
        Broken("no agent has an item to bring");
        return;
    }
    AgentC first = agents.front();
    agents.pop_front();
    StartCoroutine(AgentArrival(first), "EvidenceLevel.AgentArrival");
}

engine::Routine EvidenceLevel::HideSectionsAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    // LevelFinished shows these sections again; hiding them after that would undo it.
    if (finished_) co_return;
    if (auto* ui = GeneralUI::UI.get()) {
        if (auto* day = ui->daySectionObject.get()) day->SetActive(false);
        if (auto* gems = ui->gemSectionObject.get()) gems->SetActive(false);
    }
}

void EvidenceLevel::Broken(const std::string& message) {
    Log::Error("{}", message);
    if (auto* manager = ScenarioManager::_instance.get())
        manager->ReportBrokenContent("evidence level: " + message);
}

void EvidenceLevel::SetUp() {
    const int scenarioIndex = engine::Prefs().GetInt(prefs::kScenarioIndex);
    // 1. line tables
    const bool snappier = GroupFlags::CurrentSnappierLevels && scenarioIndex == 0;
    entryLines = lineTables.Lines("entry");
    acceptLines = lineTables.Lines(snappier ? "snappierAccept" : "accept");
    rejectLines = lineTables.Lines(snappier ? "snappierReject" : "reject");
    tempEntries.clear();
    tempAccepts.clear();
    tempRejects.clear();

    // 2. names: decoys first, the case's two after them
    if (!jsonEvidence || jsonEvidence->names.size() < 2)
        throw EvidenceError("Json file is corrupted: the case needs two evidence names");
    const auto& caseNames = jsonEvidence->names;
    // Empty handles go first, because the number of decoys is derived from the agents that remain:
    // five agents need three.
    std::erase_if(agentsArray, [](const auto& agent) { return !agent; });
    // The size is cast before subtracting, as an unsigned size below 2 would wrap around to a huge
    // number.
    const int decoys = std::max(0, int(agentsArray.size()) - 2);
    auto* manager = ScenarioManager::_instance.get();
    std::vector<std::string> names =
        manager ? manager->GetNRandomEvidenceNames(decoys, caseNames) : std::vector<std::string>{};
    // With five agents and only two decoys there are four names, so the pairing below stops early
    // and the last agent gets no item.
    if (int(names.size()) < decoys)
        Log::Warn("Only {} unrelated items for {} agents: {} agents stay away", names.size(), decoys,
                  decoys - int(names.size()));
    names.push_back(caseNames[0]);
    names.push_back(caseNames[1]);

    // 3. the "r" positions of this case
    const std::vector<int> right = rules::RightPositions(scenarioIndex);

    // 4. shuffle the names, pair them with the agents in order, shuffle the pairs
    rules::Shuffle(names, r);
    std::vector<AgentC> pairs;
    for (size_t i = 0; i < agentsArray.size() && i < names.size(); ++i)
        pairs.push_back({names[i], agentsArray[i]});
    rules::Shuffle(pairs, r);

    // 5. the case items onto the "r" positions; 6. the queue
    rules::PlaceCaseItems(pairs, right, [this](const std::string& name) { return IsCaseItem(name); });
    agents.assign(pairs.begin(), pairs.end());

    // 7. clips by name
    for (const auto& clip : audios)
        if (clip) audioClips[clip->name()] = clip;

    // 8. the board
    ShowBoardEntry(0, evidence1Icon.get(), evidence1Text.get());
    ShowBoardEntry(1, evidence2Icon.get(), evidence2Text.get());
}

void EvidenceLevel::ShowBoardEntry(size_t index, engine::Image* icon, engine::Text* text) {
    // The index must lie within the case's names; SetUp has checked for at least two before
    // calling.
    const std::string& name = jsonEvidence->names[index];
    auto* manager = ScenarioManager::_instance.get();
    if (icon && manager) icon->sprite = manager->GetEvidenceImage(name);
    if (text) {
        text->text = "-" + Localize(rules::DisplayName(name), &text->gameObject());
        text->font = LocalizedFont();
    }
}

bool EvidenceLevel::IsCaseItem(const std::string& name) const {
    // Without case data nothing counts as evidence. Otherwise the whole list is searched,
    // including names beyond the two on the board.
    if (!jsonEvidence) return false;
    const auto& names = jsonEvidence->names;
    return std::find(names.begin(), names.end(), name) != names.end();
}

void EvidenceLevel::FailButton() {
    // Hidden first, so one failure is not reported by repeated presses.
    if (auto* button = levelFailedButton.get()) button->SetActive(false);
    if (auto* manager = ScenarioManager::_instance.get()) manager->LevelFailed();
}

void EvidenceLevel::LevelFinished() {
    // Later calls do nothing, so the manager is told only once. The flag also stops a pending
    // HideSectionsAtEndOfFrame.
    if (finished_) return;
    finished_ = true;
    if (auto* ui = GeneralUI::UI.get()) {
        if (auto* day = ui->daySectionObject.get()) day->SetActive(true);
        if (auto* gems = ui->gemSectionObject.get()) gems->SetActive(true);
    }
    if (auto* manager = ScenarioManager::_instance.get()) manager->MissionFinished();
}

}  // namespace verdict
