#include "scenes/court_tuning.h"

#include "platform/store/errors.h"
#include "scenes/tuning_file.h"

namespace verdict {

namespace {
constexpr const char* kFile = "tuning/court.json";
constexpr int kExecutionKinds = 6;
}  // namespace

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
}

CourtTuning ReadCourtTuning() {
    CourtTuning tuning = ReadTuningFile<CourtTuning>(kFile);
    auto broken = [](const std::string& where, const std::string& what) {
        throw engine::ContentError(std::string(kFile) + ": " + where + ": " + what);
    };
    if (tuning.executionPrice < 0) broken("$.executionPrice", "a price cannot be negative");
    if (tuning.executionSprites.size() != size_t(kExecutionKinds))
        broken("$.executionSprites", "one icon for each of the 6 executions");
    if (tuning.clickCooldown < 0.2f)
        broken("$.clickCooldown", "at least the 0.2 s swing, or a block could be struck twice");
    if (tuning.blockRows.empty()) broken("$.blockRows", "the gavel game needs at least one row");
    for (size_t i = 0; i < tuning.blockRows.size(); ++i)
        if (tuning.blockRows[i] < 1 || tuning.blockRows[i] > 12)
            broken("$.blockRows[" + std::to_string(i) + "]", "a row holds 1 to 12 blocks");
    if (tuning.splinterMass <= 0) broken("$.splinterMass", "must be more than 0");
    if (tuning.baloonFadeDuration < 0) broken("$.baloonFadeDuration", "cannot be negative");
    if (tuning.splintersPerBlock < 0 || tuning.crowdCount < 0) broken("$", "counts cannot be negative");
    return tuning;
}

}  // namespace verdict
