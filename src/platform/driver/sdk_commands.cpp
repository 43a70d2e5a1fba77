// events, log, ads: what the game reported, and the house ad network's QA settings.
#include "platform/driver/arguments.h"
#include "platform/driver/commands.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/sdk/house_ads.h"
#include "platform/sdk/jsonl_analytics.h"

namespace engine::driver {

using json = nlohmann::ordered_json;

namespace {

uint64_t Since(const Arguments& args) {
    // Without "since" the answer starts from index 0. A negative number must be stopped before the
    // cast, which would turn -1 into the largest uint64_t.
    int64_t since = args.Integer("since").value_or(0);
    if (since < 0) args.Fail("'since' must not be negative");
    return uint64_t(since);
}

json OutcomeJson(std::optional<HouseAds::RewardedOutcome> outcome) {
    if (!outcome) return nullptr;
    return *outcome == HouseAds::RewardedOutcome::kWatched ? "watched" : "closed";
}

}  // namespace

json Events(CommandContext& ctx, const json& request) {
    Arguments args(request, "events", {"since"});
    uint64_t since = Since(args);
    // The engine hands out its analytics by a general type; the records can be read back only from
    // this one, so with another kind in use the command fails instead of answering an empty list.
    auto* analytics = dynamic_cast<JsonlAnalytics*>(&ctx.engine.analytics());
    if (!analytics) args.Fail("the analytics in use keep no events");
    json events = json::array();
    for (const AnalyticsRecord& r : analytics->Events(since)) events.push_back(json(r.ToJson()));
    json out{{"ok", true}};
    out["events"] = std::move(events);  // moved, not copied through an initializer list
    // Goes with "since": a script that polls sends this number in its next request to go on from
    // here.
    out["next"] = analytics->NextIndex();
    return out;
}

json LogLines(CommandContext& ctx, const json& request) {
    Arguments args(request, "log", {"since"});
    uint64_t since = Since(args);
    json lines = json::array();
    for (const LogLine& l : Log::Lines(since)) {
        // Each inner pair starts with a string, which is what makes the JSON library build an
        // object from this list and not an array of arrays.
        lines.push_back({{"index", l.index},
                         {"level", LogLevelName(l.level)},
                         {"text", l.text},
                         {"frame", l.frame},
                         {"time", l.gameTime},
                         {"realTime", l.realTime}});
    }
    json out{{"ok", true}};
    out["lines"] = std::move(lines);
    out["next"] = Log::NextIndex();
    return out;
}

json Ads(CommandContext& ctx, const json& request) {
    Arguments args(request, "ads", {"rewarded_ready", "rewarded_outcome", "interstitials"});
    auto* ads = dynamic_cast<HouseAds*>(&ctx.engine.ads());
    if (!ads) args.Fail("the ad network in use has no QA settings");

    // Check everything before changing anything, so a bad request changes nothing.
    auto ready = args.Bool("rewarded_ready");
    auto interstitials = args.Bool("interstitials");
    // Two levels, because absent and null differ. An empty outer optional means the field was not
    // sent and the setting stays; an outer one holding an empty inner one means null was sent and
    // the outcome is cleared.
    std::optional<std::optional<HouseAds::RewardedOutcome>> outcome;
    if (const json* raw = args.Raw("rewarded_outcome")) {
        if (raw->is_null()) {
            // emplace is needed here: assigning std::nullopt would empty the outer optional, and a
            // null would then be taken for a field that was not sent.
            outcome.emplace(std::nullopt);
        } else if (raw->is_string() && *raw == "watched") {
            outcome.emplace(HouseAds::RewardedOutcome::kWatched);
        } else if (raw->is_string() && *raw == "closed") {
            outcome.emplace(HouseAds::RewardedOutcome::kClosed);
        } else {
            args.Fail("'rewarded_outcome' must be \"watched\", \"closed\" or null, got " + raw->dump());
        }
    }
    // A field that was not sent leaves its setting alone, so a request without fields only reads
    // the state.
    if (ready) ads->SetRewardedReady(*ready);
    if (interstitials) ads->SetInterstitialsEnabled(*interstitials);
    if (outcome) ads->SetRewardedOutcome(*outcome);

    json shown = json::object();
    for (const HouseAds::AdRecord& r : ads->records()) {
        if (!r.shown) continue;
        // Indexing creates missing entries as null, and so a null count marks the first ad of that
        // kind at that placement. Two shown records for the same pair give 1, then 2; records that
        // were not shown do not count.
        json& count = shown[std::string(AdKindName(r.kind))][r.placement];
        count = count.is_null() ? 1 : count.get<int>() + 1;
    }
    auto open = ads->openAd();
    // The settings are read back from the ad network after the setters have run, so the answer
    // gives the state now in force and not an echo of the request.
    return json{{"ok", true},
                {"rewarded_ready", ads->IsRewardedVideoReady("")},
                {"rewarded_outcome", OutcomeJson(ads->rewardedOutcome())},
                {"interstitials", ads->interstitialsEnabled()},
                {"open", open ? json(AdKindName(*open)) : json(nullptr)},
                {"shown", shown}};
}

}  // namespace engine::driver
