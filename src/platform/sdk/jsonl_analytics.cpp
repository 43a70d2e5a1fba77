#include "platform/sdk/jsonl_analytics.h"

#include <cerrno>
#include <cstring>

#include "platform/log/log.h"
#include "platform/time/clock.h"

namespace engine {

namespace {

// Parameters must be an object; anything else is kept under "value" so nothing is lost.
nlohmann::json AsObject(nlohmann::json params, std::string_view event) {
    if (params.is_object()) return params;
    if (params.is_null()) return nlohmann::json::object();
    Log::Warn("Analytics: parameters of '{}' are not an object; kept under \"value\"", event);
    return nlohmann::json{{"value", std::move(params)}};
}

}  // namespace

nlohmann::json AnalyticsRecord::ToJson() const {
    return {{"index", index}, {"name", name},        {"params", params},
            {"frame", frame}, {"time", time},        {"targetMask", targetMask},
            {"timed", timed}, {"internal", internal}};
}

JsonlAnalytics::JsonlAnalytics(const std::filesystem::path& saveDir) : filePath_(saveDir / kFileName) {}

namespace {

// A run killed in the middle of a line leaves it without its newline.
bool EndsInsideALine(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0) return false;
    in.seekg(-1, std::ios::end);
    char last = '\n';
    in.get(last);
    return last != '\n';
}

}  // namespace

// Opened at the first event, so a run that records nothing leaves no file.
bool JsonlAnalytics::OpenFile() {
    if (file_.is_open()) return true;
    const bool torn = EndsInsideALine(*filePath_);
    file_.open(*filePath_, std::ios::out | std::ios::app | std::ios::binary);
    if (!file_) {
        Log::Error("Analytics: cannot open {} for appending ({}); events are kept in memory only",
                   filePath_->string(), std::strerror(errno));
        writeFailed_ = true;
        return false;
    }
    // The torn line stays as it was, but on its own: the next record starts a line of its own.
    if (torn) file_ << '\n';
    return true;
}

void JsonlAnalytics::LevelUp(int level) {
    Record("levelUp", {{"level", level}}, 0, false, false);
}

void JsonlAnalytics::MissionStarted(int missionId, nlohmann::json params) {
    Mission("missionStarted", missionId, std::move(params));
}
void JsonlAnalytics::MissionComplete(int missionId, nlohmann::json params) {
    Mission("missionComplete", missionId, std::move(params));
}
void JsonlAnalytics::MissionFailed(int missionId, nlohmann::json params) {
    Mission("missionFailed", missionId, std::move(params));
}

void JsonlAnalytics::Mission(const char* name, int missionId, nlohmann::json params) {
    nlohmann::json merged = AsObject(std::move(params), name);
    if (auto it = merged.find("missionId"); it != merged.end() && *it != missionId)
        Log::Warn("Analytics: {} parameter missionId {} replaced by the mission id {}", name, it->dump(),
                  missionId);
    merged["missionId"] = missionId;
    Record(name, std::move(merged), 0, false, false);
}

void JsonlAnalytics::LogEvent(std::string name, nlohmann::json params, int targetMask, bool timed,
                              bool internal) {
    nlohmann::json object = AsObject(std::move(params), name);
    if (name.empty()) {
        Log::Error("Analytics: event without a name dropped (params {})",
                   object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        return;
    }
    Record(std::move(name), std::move(object), targetMask, timed, internal);
}

void JsonlAnalytics::Record(std::string name, nlohmann::json params, int targetMask, bool timed,
                            bool internal) {
    AnalyticsRecord r;
    r.index = records_.size();
    r.name = std::move(name);
    r.params = std::move(params);
    r.frame = Clock::current ? Clock::current->frameCount() : 0;
    r.time = Clock::current ? Clock::current->time() : 0;
    r.targetMask = targetMask;
    r.timed = timed;
    r.internal = internal;

    if (filePath_ && !writeFailed_ && OpenFile()) {
        // Invalid UTF-8 in a parameter is replaced rather than thrown: a bad string must not
        // cost the event.
        file_ << r.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        file_.flush();
        if (!file_) {
            Log::Error("Analytics: writing {} failed; further events are kept in memory only",
                       filePath_->string());
            writeFailed_ = true;
        }
    }
    records_.push_back(std::move(r));
}

std::vector<AnalyticsRecord> JsonlAnalytics::Events(uint64_t since) const {
    if (since >= records_.size()) return {};
    return {records_.begin() + std::ptrdiff_t(since), records_.end()};
}

}  // namespace engine
