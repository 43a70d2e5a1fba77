// JsonlAnalytics: the built-in analytics. Every event is kept in memory (for the automation
// driver and tests) and, when a save folder is given, appended as one JSON line to
// analytics.jsonl there, flushed line by line so a killed game loses nothing written.
//
//   {"index":0,"name":"missionStarted","params":{"missionId":3,"missionType":"levels"},
//    "frame":120,"time":2.0,"targetMask":0,"timed":false,"internal":false}
//
// Progression calls become "levelUp" {"level"}, "missionStarted" / "missionComplete" /
// "missionFailed" {"missionId"} merged with the call's parameters; log events keep their name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/analytics_sdk.h"

namespace engine {

struct AnalyticsRecord {
    uint64_t index = 0;  // 0 for the first event of this run
    std::string name;
    nlohmann::json params = nlohmann::json::object();
    uint64_t frame = 0;
    double time = 0;  // s of game time
    int targetMask = 0;
    bool timed = false;
    bool internal = false;

    nlohmann::json ToJson() const;
};

class JsonlAnalytics : public AnalyticsSdk {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // Memory only.
    JsonlAnalytics() = default;
    // Appends to saveDir/analytics.jsonl, opened at the first event (on a new line when the last one
    // was torn); a file that cannot be opened is logged once and the events stay in memory.
    explicit JsonlAnalytics(const std::filesystem::path& saveDir);

    void LevelUp(int level) override;
    void MissionStarted(int missionId, nlohmann::json params) override;
    void MissionComplete(int missionId, nlohmann::json params) override;
    void MissionFailed(int missionId, nlohmann::json params) override;
    void LogEvent(std::string name, nlohmann::json params, int targetMask = 0, bool timed = false,
                  bool internal = false) override;

    // Events whose index is at least `since`, oldest first.
    std::vector<AnalyticsRecord> Events(uint64_t since = 0) const;
    uint64_t NextIndex() const { return records_.size(); }

    const std::optional<std::filesystem::path>& filePath() const { return filePath_; }
    // Events go (or will go, from the first on) to the file.
    bool writingToFile() const { return filePath_.has_value() && !writeFailed_; }

private:
    bool OpenFile();
    void Mission(const char* name, int missionId, nlohmann::json params);
    void Record(std::string name, nlohmann::json params, int targetMask, bool timed, bool internal);

    std::vector<AnalyticsRecord> records_;
    std::optional<std::filesystem::path> filePath_;
    std::ofstream file_;
    bool writeFailed_ = false;
};

}  // namespace engine
