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
