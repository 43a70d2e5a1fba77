/*
 * Turns the courtroom's JSON tuning file into a CourtTuning and refuses values that play cannot
 * use. The two ReadFields methods tie JSON keys to members. ReadCourtTuning gets the struct from
 * ReadTuningFile, checks it rule by rule and returns it. The first broken rule throws a
 * ContentError with the file and a JSON path, so a caller gets either checked values or an
 * exception.
 */
#include "scenes/court_tuning.h"

#include <utility>

#include "platform/store/errors.h"
#include "scenes/tuning_file.h"

namespace verdict {

namespace {
constexpr const char* kFile = "tuning/court.json";
// The error text for the icon count spells out the 6 by hand, so a change here needs the same
// change there and in the default list of executionSprites.
constexpr int kExecutionKinds = 6;
}  // namespace

void CourtBalloonLook::ReadFields(engine::JsonFields& f) {
    f.Field("width", width);
    f.Field("height", height);
    f.Field("tip", tip);
    f.Field("textBox", textBox);
    f.Field("fontSize", fontSize);
    f.Field("minFontSize", minFontSize);
}

void CourtTuning::ReadFields(engine::JsonFields& f) {
    f.Field("baloonFadeDuration", baloonFadeDuration);
    f.Field("executionPrice", executionPrice);
    f.Field("executionSprites", executionSprites);
    f.Field("clickCooldown", clickCooldown);
    f.Field("blockRows", blockRows);
    f.Field("splintersPerBlock", splintersPerBlock);
    f.Field("splinterMass", splinterMass);
    f.Field("explosionForce", explosionForce);
    f.Field("explosionRadius", explosionRadius);
    f.Field("crowdCount", crowdCount);
    f.Field("counselBalloon", counselBalloon);
    f.Field("witnessBalloon", witnessBalloon);
    f.Field("accusedBalloon", accusedBalloon);
    f.Field("balloonTextWidth", balloonTextWidth);
    f.Field("balloonTextHeight", balloonTextHeight);
}

CourtTuning ReadCourtTuning() {
    CourtTuning tuning = ReadTuningFile<CourtTuning>(kFile);
    // Throws and does not return, so the first failed check ends the load and later checks can
    // count on the earlier ones.
    auto broken = [](const std::string& where, const std::string& what) {
        throw engine::ContentError(std::string(kFile) + ": " + where + ": " + what);
    };
    if (tuning.executionPrice < 0) broken("$.executionPrice", "a price cannot be negative");
    if (tuning.executionSprites.size() != size_t(kExecutionKinds))
        broken("$.executionSprites", "one icon for each of the 6 executions");
    if (tuning.clickCooldown < 0.2f)
        broken("$.clickCooldown", "at least the 0.2 s swing, or a block could be struck twice");
    if (tuning.blockRows.empty()) broken("$.blockRows", "the gavel game needs at least one row");
    // The path names the row by its index from 0: rows of 5, 0 and 4 fail at $.blockRows[1].
    for (size_t i = 0; i < tuning.blockRows.size(); ++i)
        if (tuning.blockRows[i] < 1 || tuning.blockRows[i] > 12)
            broken("$.blockRows[" + std::to_string(i) + "]", "a row holds 1 to 12 blocks");
    if (tuning.splinterMass <= 0) broken("$.splinterMass", "must be more than 0");
    if (tuning.baloonFadeDuration < 0) broken("$.baloonFadeDuration", "cannot be negative");
    if (tuning.splintersPerBlock < 0 || tuning.crowdCount < 0) broken("$", "counts cannot be negative");
    const std::pair<const char*, const CourtBalloonLook*> balloons[] = {
        {"counselBalloon", &tuning.counselBalloon},
        {"witnessBalloon", &tuning.witnessBalloon},
        {"accusedBalloon", &tuning.accusedBalloon}};
    for (const auto& [name, look] : balloons) {
        const std::string where = std::string("$.") + name;
        if (look->width <= 0 || look->height <= 0 || look->textBox <= 0)
            broken(where, "a balloon and its text need a size");
        // Equal sizes pass and leave no room to shrink. With the minimum above 0 and at most
        // fontSize, this also proves fontSize positive.
        if (look->minFontSize <= 0 || look->minFontSize > look->fontSize)
            broken(where + ".minFontSize", "between 0 and the font size");
    }
    const std::pair<const char*, float> shares[] = {{"balloonTextWidth", tuning.balloonTextWidth},
                                                    {"balloonTextHeight", tuning.balloonTextHeight}};
    // A share of 0.9 on a balloon 1.5 wide gives the text 1.35 world units.
    for (const auto& [name, share] : shares)
        if (share <= 0 || share > 1)
            broken(std::string("$.") + name,
                   "the text covers a share of its balloon, more than 0 and at most 1");
    return tuning;
}

}  // namespace verdict
