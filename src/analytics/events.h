// Events: turns game progress into analytics and keeps the counters of the saved progress up
// to date. Every phase of a case is a mission numbered by "totalLevelIndex"; special cases and
// dates are VIP levels numbered by "totalVipLevelIndex".
#pragma once

#include <string>

namespace verdict {

class Events {
public:
    static void TriggerMissionStarted(const std::string& missionType);
    static void TriggerMissionFailed(const std::string& missionType);
    static void TriggerMissionEnded(const std::string& missionType);
    static void TriggerVipLevelStarted(const std::string& character);
    static void TriggerVipLevelEnded(const std::string& character);
    static void TriggerSpecialScenarioStarted(const std::string& character);
    static void TriggerSpecialScenarioEnded(const std::string& character);
    static void TriggerDateLevelStarted(const std::string& character);
    static void TriggerDateLevelEnded(const std::string& character);
};

}  // namespace verdict
