// Looks: every look of characters.json reads, every location's four people have a look (or are
// said to fall back to the generic one), every evidence name has a look (its icon is drawn from
// it), and the decoy pool is large enough and apart from the case items.
#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <set>

#include "app/check_data_parts.h"
#include "content/scenario.h"
#include "platform/store/json_document.h"
#include "scenes/case_scene.h"
#include "scenes/character_looks.h"
#include "scenes/evidence_items.h"
#include "scenes/pretrial_tuning.h"

namespace verdict::check_data {

namespace {

// Cross-checks names between data files and reports into the shared ContentReport. People come
// first: the look names read from the character file are compared with the four generic roles,
// then with one name per location and role. Evidence follows: the catalogue is reduced to two sets
// of keys, looks and decoys, and the names gathered from the case files are looked up in both.
// Those names are also collected, so that the last pass can find catalogue items nothing refers
// to.
constexpr const char* kCharacters = "characters.json";
constexpr const char* kItems = "evidence/items.json";
constexpr const char* kRoles[] = {"accused", "witness", "lawyer", "prosecutor"};

// The look names written in characters.json (each also read through the game's reader).
std::set<std::string> PeopleLooks(const Context& c) {
    // A look that fails to read becomes a problem through the callback instead of an exception
    // here.
    const auto names = ReadEveryCharacterLook(
        c.data, [&](const engine::ContentError& e) { c.report.ProblemText(e.what()); });
    return {names.begin(), names.end()};
}

struct CaseEvidence {
    std::string file;
    // Kept in file order and as written, since the index becomes part of the reported JSON path.
    std::vector<std::string> names;
};

std::vector<CaseEvidence> EvidenceOfCases(const Context& c) {
    std::vector<CaseEvidence> cases;
    for (const std::string& location : CaseLocations())
        for (const std::string& file :
             {"scenarios/" + location + ".json", "scenarios/" + location + "_alt.json"}) {
            // A location may lack either file, so absence is skipped here; Read would report it as
            // a problem.
            if (!c.data.Exists(file)) continue;
            auto text = c.Read(file);
            if (!text) continue;
            try {
                cases.push_back({file, ReadScenariosFile(*text, file).scenarios.front().evidence.names});
            } catch (const engine::ContentError&) {
                // Reported by the case checks.
            }
        }
    return cases;
}

}  // namespace

void CheckLooks(const Context& c) {
    const std::set<std::string> people = PeopleLooks(c);
    for (const char* role : kRoles)
        if (!people.count(role))
            c.report.Problem(kCharacters, std::string("$.looks.") + role,
                             std::string("the generic look of the ") + role + " is missing");
    for (const std::string& location : CaseLocations()) {
        // Without a main case file the location gets no notes about its people.
        if (!c.data.Exists("scenarios/" + location + ".json")) continue;
        for (const char* role : kRoles) {
            const std::string name = location + "_" + role;
            if (!people.count(name))
                c.report.Note(
                    kCharacters, "$.looks." + name,
                    std::string("no look: the ") + role + " of " + location + " uses the generic look");
        }
    }

    std::vector<EvidenceItemDef> catalogue;
    // Stops here on failure, because an empty catalogue would make every evidence name look
    // unknown.
    if (!c.Try([&] { catalogue = ReadEvidenceCatalogue(); })) return;
    std::set<std::string> looks, decoys;
    for (const auto& item : catalogue) {
        looks.insert(ItemKey(item.name));
        if (item.decoy) decoys.insert(ItemKey(item.name));
    }
    std::set<std::string> caseItems;
    for (const auto& entry : EvidenceOfCases(c)) {
        for (size_t i = 0; i < entry.names.size(); ++i) {
            const std::string at = "$.scenarios[0].evidence.names[" + std::to_string(i) + "]";
            const std::string key = ItemKey(entry.names[i]);
            caseItems.insert(key);
            if (!looks.count(key))
                c.report.Problem(entry.file, at,
                                 "no look named '" + entry.names[i] + "' in " + kItems +
                                     ": the item and its icon would be a plain bag");
            else if (decoys.count(key))
                c.report.Problem(entry.file, at,
                                 "'" + entry.names[i] + "' is also a decoy in " + kItems +
                                     ": the queue could bring it twice");
        }
    }
    PretrialTuning tuning;
    // The result is ignored: after a failed read the decoy count is still compared, using the
    // values tuning holds by then.
    c.Try([&] { tuning = ReadPretrialTuning(); });
    // Clamped before the cast, as a negative int would become a huge size_t: 6 agents need 4
    // decoys, 1 agent needs 0. Decoys are counted by key, so names differing only in case count
    // once.
    const size_t needed = size_t(std::max(0, tuning.agentCount - 2));
    if (decoys.size() < needed)
        c.report.Problem(kItems, "$.items",
                         std::to_string(decoys.size()) + " decoys for the " + std::to_string(needed) +
                             " unrelated items a queue of " + std::to_string(tuning.agentCount) +
                             " agents brings");
    // Items of a case file that could not be read are missing from caseItems, so they can show up
    // here too.
    for (const auto& item : catalogue)
        if (!item.decoy && !caseItems.count(ItemKey(item.name)))
            c.report.Note(kItems, "$.items", "'" + item.name + "' is neither a decoy nor named by a case");
}

}  // namespace verdict::check_data
