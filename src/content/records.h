// The case records read from the shipped JSON files. Plain data: filled once when a file is
// read (and once more when voice clips are bound), then only read by the phases.
//
// Sections: conversations · subpoena · people and evidence · court · file roots
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/store/json_reader.h"

namespace engine {
class AudioClip;
}

namespace verdict {

using ClipRef = std::shared_ptr<const engine::AudioClip>;

// --- conversations ---

struct DialogC {
    std::string text;           // English line, also the localization key; may hold "{ShowAd}"
    std::string audioName;      // voice clip name, may be empty
    std::string animation;      // played on the talker when the line starts
    std::string postAnimation;  // played after the line has been typed
    int locButton = 0;          // >= 0 answer pair; -99 end after a tap; -k continue with line k
    ClipRef audio;              // bound from audioName

    void ReadFields(engine::JsonFields& f);
};

struct ButtonC {
    std::string text;
    std::string audioName;
    int locDialog = 0;  // talker line that answers; negative ends the conversation
    int cost = 0;       // price in gems; 0 or less is free
    ClipRef audio;

    void ReadFields(engine::JsonFields& f);
};

struct DialogEventC {
    std::vector<DialogC> dialog;
    std::vector<ButtonC> greenButton;
    std::vector<ButtonC> redButton;
    bool hasDialog = false;  // the JSON had a "dialog" list (an empty list counts as present)

    void ReadFields(engine::JsonFields& f);
};

// --- subpoena ---

struct SubpoenaButtonC {
    std::string text;
    std::string audioName;  // must name a clip of the case

    void ReadFields(engine::JsonFields& f);
};

struct SubpoenaButtonsC {
    std::vector<SubpoenaButtonC> greenButton;
    std::vector<SubpoenaButtonC> redButton;  // at least as long as greenButton

    void ReadFields(engine::JsonFields& f);
};

// --- people and evidence ---

struct CriminalC {
    std::string name, crime, job, record, sex, narrative, fullName;
    int age = 0;

    void ReadFields(engine::JsonFields& f);
};

struct EvidenceC {
    std::vector<std::string> names;  // [0] the right evidence, [1] the wrong one
    bool hasNames = false;           // the JSON had a "names" list

    void ReadFields(engine::JsonFields& f);
};

// --- court ---

struct SmallDialogC {
    std::string text, audioName, animation, preAnimation, postAnimation;

    void ReadFields(engine::JsonFields& f);
};

struct SmallDialogChoiceC {
    std::vector<SmallDialogC> win;
    std::vector<SmallDialogC> lose;

    void ReadFields(engine::JsonFields& f);
};

struct WitnessC {
    std::vector<SmallDialogC> dialog;
    std::vector<SmallDialogC> lawyerDialog;
    bool isDefender = false;

    void ReadFields(engine::JsonFields& f);
};

// --- file roots ---

struct ScenarioJson {
    DialogEventC court, lawyer, secretary, date;
    SubpoenaButtonsC subpoenaButtons;
    CriminalC criminal;
    std::vector<CriminalC> minorVerdict;
    EvidenceC evidence;
    SmallDialogC attacker, defender;
    SmallDialogChoiceC evidenceReaction, punishmentReaction;
    WitnessC witness;

    void ReadFields(engine::JsonFields& f);
};

struct ScenariosJson {
    std::vector<ScenarioJson> scenarios;
    void ReadFields(engine::JsonFields& f);
};

struct DateLevelJson {
    std::vector<DialogEventC> dateDialogs;
    void ReadFields(engine::JsonFields& f);
};

struct VerdictLevelJson {
    std::vector<CriminalC> verdictCriminals;
    void ReadFields(engine::JsonFields& f);
};

}  // namespace verdict
