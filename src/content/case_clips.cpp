/*
 * Walks a case record in a fixed order and lists its named voice clips, each with the line it
 * speaks and the JSON path it came from. Single entries are filtered and formatted by one helper,
 * lists go through a template on top of it, and the conversation walk feeds the walk of the whole
 * case. The list of distinct names is derived from that walk. The uniqueness check takes such a
 * list and writes what it finds into a ContentReport.
 */
#include "content/case_clips.h"

#include <map>
#include <set>

namespace verdict {

namespace {

// For example "$.scenarios[0].court", "dialog" and 2 give "$.scenarios[0].court.dialog[2]".
std::string At(std::string_view where, const char* list, size_t i) {
    return std::string(where) + "." + list + "[" + std::to_string(i) + "]";
}

// A line without a clip name is dropped here, so two unnamed lines can't later count as a name
// used twice.
void Add(std::vector<ClipUse>& out, const std::string& name, const std::string& text, std::string place) {
    if (!name.empty()) out.push_back({name, text, std::move(place) + ".audioName"});
}

template <class Line>
void AddAll(std::vector<ClipUse>& out, const std::vector<Line>& lines, std::string_view where,
            const char* list) {
    // The index counts unnamed lines too, so the place still matches the position in the JSON
    // array after a skipped entry.
    for (size_t i = 0; i < lines.size(); ++i) Add(out, lines[i].audioName, lines[i].text, At(where, list, i));
}

}  // namespace

std::vector<ClipUse> ConversationClipUses(const DialogEventC& d, std::string_view where) {
    std::vector<ClipUse> out;
    AddAll(out, d.dialog, where, "dialog");
    AddAll(out, d.greenButton, where, "greenButton");
    AddAll(out, d.redButton, where, "redButton");
    return out;
}

// The order of these calls matters: it sets the order of DeclaredClipNames and decides which of
// two equal names CheckClipNamesUnique treats as the first.
std::vector<ClipUse> CaseClipUses(const ScenarioJson& c, std::string_view root) {
    const std::string r(root);
    std::vector<ClipUse> out;
    auto append = [&out](std::vector<ClipUse> more) { out.insert(out.end(), more.begin(), more.end()); };
    append(ConversationClipUses(c.secretary, r + ".secretary"));
    append(ConversationClipUses(c.lawyer, r + ".lawyer"));
    append(ConversationClipUses(c.court, r + ".court"));
    append(ConversationClipUses(c.date, r + ".date"));
    AddAll(out, c.subpoenaButtons.greenButton, r + ".subpoenaButtons", "greenButton");
    AddAll(out, c.subpoenaButtons.redButton, r + ".subpoenaButtons", "redButton");
    Add(out, c.attacker.audioName, c.attacker.text, r + ".attacker");
    Add(out, c.defender.audioName, c.defender.text, r + ".defender");
    AddAll(out, c.evidenceReaction.win, r + ".evidenceReaction", "win");
    AddAll(out, c.evidenceReaction.lose, r + ".evidenceReaction", "lose");
    AddAll(out, c.punishmentReaction.win, r + ".punishmentReaction", "win");
    AddAll(out, c.punishmentReaction.lose, r + ".punishmentReaction", "lose");
    AddAll(out, c.witness.lawyerDialog, r + ".witness", "lawyerDialog");
    AddAll(out, c.witness.dialog, r + ".witness", "dialog");
    return out;
}

std::vector<std::string> DeclaredClipNames(const ScenarioJson& scenario) {
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (auto& use : CaseClipUses(scenario))
        if (seen.insert(use.name).second) names.push_back(use.name);
    return names;
}

void CheckClipNamesUnique(const std::vector<ClipUse>& uses, std::string_view fileName,
                          ContentReport& report) {
    // The pointers refer to elements of `uses`, which is not changed during the call, so they stay
    // valid.
    std::map<std::string, const ClipUse*> first;
    for (const auto& use : uses) {
        // emplace leaves an existing entry alone, so later uses are compared with the first one: a
        // name at places A, B and C gives two problems, at B and at C, both pointing back to A.
        auto [it, fresh] = first.emplace(use.name, &use);
        if (!fresh)
            report.Problem(std::string(fileName), use.place,
                           "the clip name '" + use.name + "' is already used at " + it->second->place);
    }
}

}  // namespace verdict
