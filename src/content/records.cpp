/*
 * Ties the JSON keys of the case files to the record members, one ReadFields per record, from
 * single dialogue lines up to the file roots. A root names its child records as fields and each of
 * those brings its own ReadFields, so a file is read top down from its root. Voice clips are read
 * as names only; BindConversation later turns the names of a conversation into clip handles.
 */
#include "content/records.h"

namespace verdict {

void DialogC::ReadFields(engine::JsonFields& f) {
    f.Field("text", text);
    f.Field("audioName", audioName);
    f.Field("animation", animation);
    f.Field("postAnimation", postAnimation);
    f.Field("locButton", locButton);
}

void ButtonC::ReadFields(engine::JsonFields& f) {
    f.Field("text", text);
    f.Field("audioName", audioName);
    f.Field("locDialog", locDialog);
    f.Field("cost", cost);
}

void DialogEventC::ReadFields(engine::JsonFields& f) {
    // This flag, not the length of the list, decides in CopyCaseContent whether a lawyer or date
    // conversation exists: an empty "dialog" list still gives one, a missing key gives none.
    hasDialog = f.Has("dialog");
    f.Field("dialog", dialog);
    f.Field("greenButton", greenButton);
    f.Field("redButton", redButton);
}

void SubpoenaButtonC::ReadFields(engine::JsonFields& f) {
    f.Field("text", text);
    f.Field("audioName", audioName);
}

void SubpoenaButtonsC::ReadFields(engine::JsonFields& f) {
    f.Field("greenButton", greenButton);
    f.Field("redButton", redButton);
}

void CriminalC::ReadFields(engine::JsonFields& f) {
    f.Field("name", name);
    f.Field("crime", crime);
    f.Field("job", job);
    f.Field("record", record);
    f.Field("sex", sex);
    f.Field("narrative", narrative);
    f.Field("fullName", fullName);
    f.Field("age", age);
}

void EvidenceC::ReadFields(engine::JsonFields& f) {
    // Asked separately because an empty list and a missing one look alike in `names`: the empty
    // one fails CheckEvidence's count of two, the missing one makes the court skip the evidence
    // pictures.
    hasNames = f.Has("names");
    f.Field("names", names);
}

void SmallDialogC::ReadFields(engine::JsonFields& f) {
    f.Field("text", text);
    f.Field("audioName", audioName);
    f.Field("animation", animation);
    f.Field("preAnimation", preAnimation);
    f.Field("postAnimation", postAnimation);
}

void SmallDialogChoiceC::ReadFields(engine::JsonFields& f) {
    f.Field("win", win);
    f.Field("lose", lose);
}

void WitnessC::ReadFields(engine::JsonFields& f) {
    f.Field("dialog", dialog);
    f.Field("lawyerDialog", lawyerDialog);
    f.Field("isDefender", isDefender);
}

void ScenarioJson::ReadFields(engine::JsonFields& f) {
    f.Field("court", court);
    f.Field("lawyer", lawyer);
    f.Field("secretary", secretary);
    f.Field("date", date);
    f.Field("subpoenaButtons", subpoenaButtons);
    f.Field("criminal", criminal);
    f.Field("minorVerdict", minorVerdict);
    f.Field("evidence", evidence);
    f.Field("attacker", attacker);
    f.Field("defender", defender);
    f.Field("evidenceReaction", evidenceReaction);
    f.Field("punishmentReaction", punishmentReaction);
    f.Field("witness", witness);
}

void ScenariosJson::ReadFields(engine::JsonFields& f) {
    f.Field("scenarios", scenarios);
}
void DateLevelJson::ReadFields(engine::JsonFields& f) {
    f.Field("dateDialogs", dateDialogs);
}
void VerdictLevelJson::ReadFields(engine::JsonFields& f) {
    f.Field("verdictCriminals", verdictCriminals);
}

}  // namespace verdict
