#include "analytics/events.h"

#include <nlohmann/json.hpp>

#include "common/pref_keys.h"
#include "flow/scenario_manager.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/store/prefs.h"

namespace verdict {

namespace {

constexpr int kVipTarget = 4;  // the analytics back-end that collects VIP levels

engine::AnalyticsSdk& Sdk() {
    return engine::Engine::Get().analytics();
}
int Saved(std::string_view key) {
    return engine::Prefs().GetInt(key);
}
void Advance(std::string_view key) {
    engine::Prefs().SetInt(key, Saved(key) + 1);
}

bool SpecialCaseSelected() {
    auto* manager = ScenarioManager::_instance.get();
    return manager && manager->specialCaseSelected;
}

std::string StartedType() {
    return Saved(prefs::kHasFailed) == 1 ? "retry" : "new";
}

// missionType, missionID, missionStartedType: the parameters of a failed or completed mission.
nlohmann::json MissionOutcome(const std::string& missionType, int missionId) {
    nlohmann::json params = nlohmann::json::object();
    params["missionType"] = missionType;
    params["missionID"] = missionId;
    params["missionStartedType"] = StartedType();
    return params;
}

// vipLevelID, lastMissionID (the last completed mission), Character.
nlohmann::json VipLevel(const std::string& character) {
    nlohmann::json params = nlohmann::json::object();
    params["vipLevelID"] = Saved(prefs::kTotalVipLevelIndex);
    params["lastMissionID"] = Saved(prefs::kTotalLevelIndex) - 1;
    params["Character"] = character;
    return params;
}

}  // namespace

void Events::TriggerMissionStarted(const std::string& missionType) {
    if (SpecialCaseSelected() && missionType.find("bonus") == std::string::npos) return;
    const int mission = Saved(prefs::kTotalLevelIndex);
    engine::Log::Info("LEVEL STARTED IN LEVEL NUMBER " + std::to_string(mission));
    Sdk().LevelUp(mission);
    nlohmann::json params = nlohmann::json::object();
    params["missionType"] = missionType;
    params["missionStartedType"] = StartedType();
    Sdk().MissionStarted(mission, std::move(params));
}

void Events::TriggerMissionFailed(const std::string& missionType) {
    const int mission = Saved(prefs::kTotalLevelIndex);
    Sdk().MissionFailed(mission, MissionOutcome(missionType, mission));
}

void Events::TriggerMissionEnded(const std::string& missionType) {
    const int mission = Saved(prefs::kTotalLevelIndex);
    Sdk().MissionComplete(mission, MissionOutcome(missionType, mission));
    engine::Prefs().SetInt(prefs::kTotalLevelIndex, mission + 1);
    if (Saved(prefs::kHasFailed) == 1) engine::Prefs().SetInt(prefs::kHasFailed, 0);
}

void Events::TriggerVipLevelStarted(const std::string& character) {
    Sdk().LogEvent("VipLevelStarted", VipLevel(character), kVipTarget, false, false);
}

void Events::TriggerVipLevelEnded(const std::string& character) {
    Sdk().LogEvent("VipLevelCompleted", VipLevel(character), kVipTarget, false, false);
}

void Events::TriggerSpecialScenarioStarted(const std::string& character) {
    TriggerVipLevelStarted(character);
}

void Events::TriggerSpecialScenarioEnded(const std::string& character) {
    TriggerVipLevelEnded(character);
    Advance(prefs::kSpecialScenarioIndex);
    Advance(prefs::kTotalVipLevelIndex);
}

void Events::TriggerDateLevelStarted(const std::string& character) {
    TriggerVipLevelStarted(character);
}

void Events::TriggerDateLevelEnded(const std::string& character) {
    TriggerVipLevelEnded(character);
    Advance(prefs::kTotalVipLevelIndex);
}

}  // namespace verdict
