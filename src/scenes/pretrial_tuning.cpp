/*
 * Reads the pre-trial tuning from JSON and refuses values that would not give a usable scene.
 * ReadPretrialTuning fills the structs through their ReadFields methods, then checks single
 * values, the signature outlines, the outline names and at last the layout of the paper. The order
 * matters, because the paper check indexes outline points that must already be known to be pairs.
 * A check that fails throws ContentError with the file's name in it, so a caller gets either a
 * complete tuning or none.
 */
#include "scenes/pretrial_tuning.h"

#include <algorithm>
#include <cmath>

#include "platform/store/errors.h"
#include "scenes/tuning_file.h"

namespace verdict {

namespace {
constexpr const char* kFile = "tuning/pretrial.json";

// Does not return, so code after a check may rely on what it tested. The message reads like
// "tuning/pretrial.json: $.agentCount: the order table needs at least 5 agents".
[[noreturn]] void Broken(const std::string& where, const std::string& what) {
    throw engine::ContentError(std::string(kFile) + ": " + where + ": " + what);
}

// The paper's text must lie on the sheet and clear of everything else drawn on it: the title,
// the stamp's print and the signature, whichever outline the case draws.
void CheckPaper(const SubpoenaPaperTuning& paper, const std::vector<SignatureOutlineDef>& outlines,
                float dashSize) {
    using P = SubpoenaPaperTuning;
    // Coordinates start at the sheet's middle, so its edges are at ±0.15 across and ±0.21 along.
    const float halfWidth = P::kWidth / 2, halfLength = P::kLength / 2;
    if (paper.textWidth <= 0 || paper.textWidth > P::kWidth)
        Broken("$.paper.textWidth", "more than 0 and at most the paper's width");
    // Taking the absolute offset tests both edges at once. The defaults give 0.005 + 0.136 =
    // 0.141, inside 0.15.
    if (std::fabs(paper.textX) + paper.textWidth / 2 > halfWidth)
        Broken("$.paper.textX", "the text must lie on the paper");
    if (paper.titleSize <= 0 || paper.titleZ + paper.titleSize / 2 > halfLength)
        Broken("$.paper.titleZ", "the title must lie on the paper");
    // titleZ is the title's middle. By default its lower edge is 0.185 - 0.013 = 0.172, which
    // leaves the text top at 0.16 clear of it.
    if (paper.textTop > paper.titleZ - paper.titleSize / 2)
        Broken("$.paper.textTop", "the text must start below the title");
    if (paper.textBottom >= paper.textTop || paper.textBottom <= -halfLength)
        Broken("$.paper.textBottom", "below the text's top and above the paper's lower edge");
    if (paper.textBoxWidth <= 0) Broken("$.paper.textBoxWidth", "must be more than 0");
    if (paper.textBoxHeight <= 0) Broken("$.paper.textBoxHeight", "must be more than 0");
    if (paper.fontSize <= 0) Broken("$.paper.fontSize", "must be more than 0");
    if (paper.minFontSize <= 0 || paper.minFontSize > paper.fontSize)
        Broken("$.paper.minFontSize", "between 0 and the font size");
    const float print = paper.printSize / 2;
    if (paper.printSize <= 0) Broken("$.paper.printSize", "must be more than 0");
    if (std::fabs(paper.printX) + print > halfWidth)
        Broken("$.paper.printX", "the print must lie on the paper");
    if (std::fabs(paper.printZ) + print > halfLength)
        Broken("$.paper.printZ", "the print must lie on the paper");
    // Print and text collide only when they overlap both along and across the sheet. By default
    // the print's top is -0.13 + 0.0375 = -0.0925, under the text's bottom of -0.075, so its place
    // across does not matter.
    if (paper.printZ + print > paper.textBottom &&
        std::fabs(paper.printX - paper.textX) - print < paper.textWidth / 2)
        Broken("$.paper.printZ", "the print must lie below the text or beside it");
    // The count is checked first because the next line indexes the list.
    if (paper.stampRaised.size() != 3) Broken("$.paper.stampRaised", "an [x, y, z] offset");
    if (paper.stampRaised[1] <= 0) Broken("$.paper.stampRaised", "the raised stamp must be above the paper");
    // Finds how far any outline reaches from its centre. Half a dash is added because dashes are
    // centred on the line.
    float across = dashSize / 2, up = dashSize / 2;
    for (const auto& outline : outlines)
        for (const auto& point : outline.points) {
            // Both axes scale by the width, since outline units are paper widths. A point at x =
            // 0.3 reaches 0.09 + 0.006 = 0.096 with the default dash, and with signatureX at
            // -0.045 that makes 0.141, still on the sheet.
            across = std::max(across, std::fabs(point[0]) * P::kWidth + dashSize / 2);
            // Keeps its sign, unlike the reach across, because it is compared only with the text
            // above the signature.
            up = std::max(up, point[1] * P::kWidth + dashSize / 2);
        }
    if (std::fabs(paper.signatureX) + across > halfWidth)
        Broken("$.paper.signatureX", "every signature outline must lie on the paper");
    // With the defaults the signature may reach 0.05 above its centre, so the highest outline
    // point can be at about 0.146 paper widths.
    if (paper.signatureZ + up > paper.textBottom)
        Broken("$.paper.signatureZ", "every signature outline must lie below the text");
    if (paper.signatureLineWidth <= 0 ||
        std::fabs(paper.signatureX) + paper.signatureLineWidth / 2 > halfWidth)
        Broken("$.paper.signatureLineWidth", "the line must lie on the paper, centred under the signature");
    if (paper.signatureLineZ >= paper.signatureZ || paper.signatureLineZ <= -halfLength)
        Broken("$.paper.signatureLineZ", "under the signature and above the paper's lower edge");
}
}  // namespace

void SignatureOutlineDef::ReadFields(engine::JsonFields& f) {
    f.Field("name", name);
    f.Field("points", points);
    f.Field("dashes", dashes);
}

// The key strings are the names used in the JSON file. CheckPaper repeats many of them in its
// error paths, so a renamed key has to change in both places.
void SubpoenaPaperTuning::ReadFields(engine::JsonFields& f) {
    f.Field("titleZ", titleZ);
    f.Field("titleSize", titleSize);
    f.Field("textTop", textTop);
    f.Field("textBottom", textBottom);
    f.Field("textX", textX);
    f.Field("textWidth", textWidth);
    f.Field("textBoxWidth", textBoxWidth);
    f.Field("textBoxHeight", textBoxHeight);
    f.Field("fontSize", fontSize);
    f.Field("minFontSize", minFontSize);
    f.Field("printX", printX);
    f.Field("printZ", printZ);
    f.Field("printSize", printSize);
    f.Field("stampRaised", stampRaised);
    f.Field("signatureX", signatureX);
    f.Field("signatureZ", signatureZ);
    f.Field("signatureLineZ", signatureLineZ);
    f.Field("signatureLineWidth", signatureLineWidth);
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
    f.Field("paper", paper);
    f.Field("signatures", signatures);
    f.Field("oldSignatureTemplates", oldSignatureTemplates);
    f.Field("newSignatureTemplates", newSignatureTemplates);
    f.Field("peopleWalkDuration", peopleWalkDuration);
    f.Field("agentCount", agentCount);
}

PretrialTuning ReadPretrialTuning() {
    PretrialTuning tuning = ReadTuningFile<PretrialTuning>(kFile);
    if (tuning.walkPathType != "Linear" && tuning.walkPathType != "CatmullRom")
        Broken("$.walkPathType",
               "expected \"Linear\" or \"CatmullRom\", found \"" + tuning.walkPathType + "\"");
    if (tuning.agentCount < 5) Broken("$.agentCount", "the order table needs at least 5 agents");
    // Equal times pass; the defaults are 1.5 s against 0.3 s.
    if (tuning.subpoenaWriteDuration < tuning.fadeDurationOfButtons)
        Broken("$.subpoenaWriteDuration", "a phrase must take at least as long as the buttons fade");
    // Runs before CheckPaper, which reads point[0] and point[1] of every outline without looking
    // at their size.
    for (size_t i = 0; i < tuning.signatures.size(); ++i) {
        const auto& s = tuning.signatures[i];
        const std::string where = "$.signatures[" + std::to_string(i) + "]";
        // Two points make the one segment that dashes need to be spread along.
        if (s.points.size() < 2) Broken(where + ".points", "an outline needs at least two points");
        for (const auto& p : s.points)
            if (p.size() != 2) Broken(where + ".points", "every point is an [x, y] pair");
        if (s.dashes < 1) Broken(where + ".dashes", "an outline needs at least one dash");
    }
    // The results are dropped; the calls are made for the exception, so that an unknown name fails
    // while the file is read and not when a signature is picked.
    OutlinesNamed(tuning, tuning.oldSignatureTemplates);
    OutlinesNamed(tuning, tuning.newSignatureTemplates);
    CheckPaper(tuning.paper, tuning.signatures, tuning.dashSize);
    return tuning;
}

// The pointers lead into tuning.signatures, so they hold only while that tuning lives and its list
// is not changed. A name listed twice gives the same pointer twice, and an empty list gives an
// empty result.
std::vector<const SignatureOutlineDef*> OutlinesNamed(const PretrialTuning& tuning,
                                                      const std::vector<std::string>& names) {
    std::vector<const SignatureOutlineDef*> out;
    for (const auto& name : names) {
        const SignatureOutlineDef* found = nullptr;
        // The search does not stop at the first match, so of two outlines with one name the later
        // is used.
        for (const auto& s : tuning.signatures)
            if (s.name == name) found = &s;
        if (!found)
            throw engine::ContentError(std::string(kFile) + ": no signature outline named '" + name + "'");
        out.push_back(found);
    }
    return out;
}

}  // namespace verdict
