#include "scenes/pretrial_tuning.h"

#include "platform/store/errors.h"
#include "scenes/tuning_file.h"

namespace verdict {

namespace {
constexpr const char* kFile = "tuning/pretrial.json";
}

void SignatureOutlineDef::ReadFields(engine::JsonFields& f) {
    f.Field("name", name);
    f.Field("points", points);
    f.Field("dashes", dashes);
}

void PretrialTuning::ReadFields(engine::JsonFields& f) {
    f.Field("walkDuration", walkDuration);
    f.Field("walkPathType", walkPathType);
    f.Field("fadeDurationOfButtons", fadeDurationOfButtons);
    f.Field("subpoenaWriteDuration", subpoenaWriteDuration);
    f.Field("reactionEffects", reactionEffects);
    f.Field("penFollowSpeed", penFollowSpeed);
    f.Field("penForwardDistance", penForwardDistance);
    f.Field("penRadius", penRadius);
    f.Field("dashSize", dashSize);
    f.Field("inkWidth", inkWidth);
    f.Field("signatures", signatures);
    f.Field("oldSignatureTemplates", oldSignatureTemplates);
    f.Field("newSignatureTemplates", newSignatureTemplates);
    f.Field("peopleWalkDuration", peopleWalkDuration);
    f.Field("agentCount", agentCount);
}

PretrialTuning ReadPretrialTuning() {
    PretrialTuning tuning = ReadTuningFile<PretrialTuning>(kFile);
    auto broken = [](const std::string& where, const std::string& what) {
        throw engine::ContentError(std::string(kFile) + ": " + where + ": " + what);
    };
    if (tuning.walkPathType != "Linear" && tuning.walkPathType != "CatmullRom")
        broken("$.walkPathType",
               "expected \"Linear\" or \"CatmullRom\", found \"" + tuning.walkPathType + "\"");
    if (tuning.agentCount < 5) broken("$.agentCount", "the order table needs at least 5 agents");
    if (tuning.subpoenaWriteDuration < tuning.fadeDurationOfButtons)
        broken("$.subpoenaWriteDuration", "a phrase must take at least as long as the buttons fade");
    for (size_t i = 0; i < tuning.signatures.size(); ++i) {
        const auto& s = tuning.signatures[i];
        const std::string where = "$.signatures[" + std::to_string(i) + "]";
        if (s.points.size() < 2) broken(where + ".points", "an outline needs at least two points");
        for (const auto& p : s.points)
            if (p.size() != 2) broken(where + ".points", "every point is an [x, y] pair");
        if (s.dashes < 1) broken(where + ".dashes", "an outline needs at least one dash");
    }
    OutlinesNamed(tuning, tuning.oldSignatureTemplates);
    OutlinesNamed(tuning, tuning.newSignatureTemplates);
    return tuning;
}

std::vector<const SignatureOutlineDef*> OutlinesNamed(const PretrialTuning& tuning,
                                                      const std::vector<std::string>& names) {
    std::vector<const SignatureOutlineDef*> out;
    for (const auto& name : names) {
        const SignatureOutlineDef* found = nullptr;
        for (const auto& s : tuning.signatures)
            if (s.name == name) found = &s;
        if (!found)
            throw engine::ContentError(std::string(kFile) + ": no signature outline named '" + name + "'");
        out.push_back(found);
    }
    return out;
}

}  // namespace verdict
