/*
 * Turns the start, failure and end of missions and VIP levels into analytics calls, and moves the
 * saved counters on when one ends. Numbers and retry state are read from the preferences at the
 * moment of each call, so an end event has to go out before its counter advances. Special
 * scenarios and dates share the same pair of VIP events.
 */
#include "analytics/events.h"

#include <nlohmann/json.hpp>

#include "common/pref_counters.h"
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
// The running numbers start at 1 (the first run sets them) and only grow.
int Mission() {
    return prefs::DayNumber(engine::Prefs());
}
int VipLevel() {
    return prefs::AtLeast(engine::Prefs(), prefs::kTotalVipLevelIndex, 1);
}

bool SpecialCaseSelected() {
    // With no manager alive the answer is false, so mission starts are reported as usual.
    auto* manager = ScenarioManager::_instance.get();
    return manager && manager->specialCaseSelected;
}

std::string StartedType() {
    // Only a stored 1 counts as a retry; any other value reads as new.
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
    params["vipLevelID"] = VipLevel();
    // With mission 7 under way this sends 6; during mission 1 it sends 0.
    params["lastMissionID"] = Mission() - 1;
    params["Character"] = character;
    return params;
}

}  // namespace

void Events::TriggerMissionStarted(const std::string& missionType) {
    // While a special case is selected, a start sends nothing, not even LevelUp, unless its type
    // contains "bonus" anywhere.
    if (SpecialCaseSelected() && missionType.find("bonus") == std::string::npos) return;
    const int mission = Mission();
    engine::Log::Info("LEVEL STARTED IN LEVEL NUMBER " + std::to_string(mission));
    Sdk().LevelUp(mission);
    nlohmann::json params = nlohmann::json::object();
    params["missionType"] = missionType;
    params["missionStartedType"] = StartedType();
    Sdk().MissionStarted(mission, std::move(params));
}

// Moves no counter and leaves the has-failed flag alone; here that flag is only read, and cleared
// when a mission ends.
void Events::TriggerMissionFailed(const std::string& missionType) {
    const int mission = Mission();
    Sdk().MissionFailed(mission, MissionOutcome(missionType, mission));
}

// The outcome is built while the has-failed flag still stands, so a mission won after a failure is
// reported as a retry. Clearing the flag afterwards makes the next start read as new.
void Events::TriggerMissionEnded(const std::string& missionType) {
    const int mission = Mission();
    Sdk().MissionComplete(mission, MissionOutcome(missionType, mission));
    prefs::Increment(engine::Prefs(), prefs::kTotalLevelIndex, 1);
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

// The event must carry the VIP number the level was played under, so both indexes move after it.
void Events::TriggerSpecialScenarioEnded(const std::string& character) {
    TriggerVipLevelEnded(character);
    prefs::Increment(engine::Prefs(), prefs::kSpecialScenarioIndex);
    prefs::Increment(engine::Prefs(), prefs::kTotalVipLevelIndex, 1);
}

void Events::TriggerDateLevelStarted(const std::string& character) {
    TriggerVipLevelStarted(character);
}

// Unlike a special scenario, a date advances the VIP number alone.
void Events::TriggerDateLevelEnded(const std::string& character) {
    TriggerVipLevelEnded(character);
    prefs::Increment(engine::Prefs(), prefs::kTotalVipLevelIndex, 1);
}

}  // namespace verdict
