// Scene content of the pre-trial phases (data/tuning/pretrial.json): walk and fade times, typing
// times, the signature outlines and the pen, the evidence hall's walks. Missing keys keep these
// defaults.
#pragma once

#include <string>
#include <vector>

#include "platform/store/json_reader.h"

namespace verdict {

// A signature outline: a line through points on the paper (x across, y up the page, in paper
// units of 1 = the paper's width) with `dashes` dashes spread evenly along it.
struct SignatureOutlineDef {
    std::string name;
    std::vector<std::vector<float>> points;  // [x, y] pairs
    int dashes = 10;

    void ReadFields(engine::JsonFields& f);
};

// Where things lie on the subpoena paper, in world units from its middle: x across (+ right),
// z along it (+ toward the title at its top edge).
struct SubpoenaPaperTuning {
    static constexpr float kWidth = 0.3f, kLength = 0.42f;  // the sheet itself
    float titleZ = 0.185f, titleSize = 0.026f;
    // The typed body: a stretch across the sheet from under the title down to above the stamp's
    // print and the signature. The text is laid out in a box of textBoxWidth x textBoxHeight px,
    // drawn as large as that stretch of the sheet allows in each view.
    float textTop = 0.16f, textBottom = -0.075f;
    float textX = -0.005f, textWidth = 0.272f;  // its middle and its width across the sheet
    float textBoxWidth = 600, textBoxHeight = 430;
    float fontSize = 37, minFontSize = 35;   // px of that box
    float printX = 0.095f, printZ = -0.13f;  // the stamp's print, its centre, beside the signature
    float printSize = 0.075f;
    std::vector<float> stampRaised{0.02f, 0.11f,
                                   -0.08f};  // the raised stamp from the print, [x, y, z]: in front of it
    float signatureX = -0.045f, signatureZ = -0.125f;  // the outline's centre
    float signatureLineZ = -0.165f, signatureLineWidth = 0.2f;

    void ReadFields(engine::JsonFields& f);
};

struct PretrialTuning {
    // --- the office and the secretary ---
    float walkDuration = 3;                   // s, each of her walks
    std::string walkPathType = "CatmullRom";  // "Linear" or "CatmullRom"
    // --- the subpoena ---
    float fadeDurationOfButtons = 0.3f;  // s
    float subpoenaWriteDuration = 1.5f;  // s, a phrase without voice
    int reactionEffects = 8;             // one is used up per line
    // --- the signature and the stamp ---
    float penFollowSpeed = 20;          // 1/s
    float penForwardDistance = 0.004f;  // world units above the paper
    float penRadius = 0.012f;           // world units, the erasing tip
    float dashSize = 0.012f;            // world units
    float inkWidth = 0.005f;            // world units
    SubpoenaPaperTuning paper;
    std::vector<SignatureOutlineDef> signatures;
    std::vector<std::string> oldSignatureTemplates, newSignatureTemplates;  // by outline name
    // --- the evidence hall ---
    float peopleWalkDuration = 3;  // s
    int agentCount = 5;

    void ReadFields(engine::JsonFields& f);
};

// data/tuning/pretrial.json (defaults with a warning when it is missing; ContentError when it is
// malformed or an outline is unusable).
PretrialTuning ReadPretrialTuning();
// Outlines named by the list, in its order; ContentError for an unknown name.
std::vector<const SignatureOutlineDef*> OutlinesNamed(const PretrialTuning& tuning,
                                                      const std::vector<std::string>& names);

}  // namespace verdict
