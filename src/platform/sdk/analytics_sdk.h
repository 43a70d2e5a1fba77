// AnalyticsSdk: what the game reports about the player's progress. Parameters are JSON
// objects; integers stay integers.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;

    virtual void LevelUp(int level) = 0;
    virtual void MissionStarted(int missionId, nlohmann::json params) = 0;
    virtual void MissionComplete(int missionId, nlohmann::json params) = 0;
    virtual void MissionFailed(int missionId, nlohmann::json params) = 0;
    // targetMask picks the network's back-ends (0: all); timed events measure a duration.
    virtual void LogEvent(std::string name, nlohmann::json params, int targetMask = 0, bool timed = false,
                          bool internal = false) = 0;
};

}  // namespace engine
