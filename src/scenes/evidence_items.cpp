/*
 * Turns the evidence catalogue into templates of 3D items, each made of simple solid parts.
 * Reading checks the entire catalogue and throws at the first mistake, so the makers can rely on
 * its entries. A case's items come from the names in its scenario file, matched to the catalogue
 * without regard to case, with a plain bag for a name that has no entry. Decoys come from the
 * catalogue alone. The catalogue isn't kept between calls: both lists read it anew.
 */
#include "scenes/evidence_items.h"

#include <algorithm>
#include <cctype>

#include "common/lower_case.h"
#include "content/scenario.h"
#include "platform/log/log.h"
#include "platform/store/errors.h"
#include "platform/store/resources.h"
#include "scenes/pretrial_scene_kit.h"

namespace verdict {

namespace {

constexpr const char* kCatalogue = "evidence/items.json";

struct Catalogue {
    std::vector<EvidenceItemDef> items;
    void ReadFields(engine::JsonFields& f) { f.Field("items", items); }
};

}  // namespace

void EvidenceItemDef::ReadFields(engine::JsonFields& f) {
    f.Field("name", name);
    f.Field("decoy", decoy);
    f.Field("rotation", rotation);
    f.Field("parts", parts);
}

std::vector<EvidenceItemDef> ReadEvidenceCatalogue() {
    // No resources at all gives an empty catalogue, while resources without the file make the
    // other overload throw.
    if (!engine::HasResources()) return {};
    return ReadEvidenceCatalogue(engine::Resources());
}

std::vector<EvidenceItemDef> ReadEvidenceCatalogue(const engine::TextResources& data) {
    auto text = data.Load(kCatalogue);
    if (!text) throw engine::ContentError(std::string(kCatalogue) + ": the evidence catalogue is missing");
    auto catalogue = engine::ParseJsonAs<Catalogue>(*text, kCatalogue);
    // Holds the names in lower case, so "Knife" and "knife" count as the same item. Lookups ignore
    // case as well, and a second entry could never be found.
    std::vector<std::string> seen;
    for (size_t i = 0; i < catalogue.items.size(); ++i) {
        const auto& item = catalogue.items[i];
        const std::string where = std::string(kCatalogue) + ": $.items[" + std::to_string(i) + "]";
        if (item.name.empty()) throw engine::ContentError(where + ".name: an item needs a name");
        if (std::find(seen.begin(), seen.end(), Lower(item.name)) != seen.end())
            throw engine::ContentError(where + ".name: '" + item.name + "' is listed twice");
        seen.push_back(Lower(item.name));
        if (item.parts.empty()) throw engine::ContentError(where + ".parts: an item needs at least one part");
        // Must hold before MakeEvidenceItem, which turns the list into a vector of three angles.
        if (item.rotation.size() != 3) throw engine::ContentError(where + ".rotation: expected three angles");
        for (size_t p = 0; p < item.parts.size(); ++p)
            CheckSolidPart(item.parts[p], where + ".parts[" + std::to_string(p) + "]");
    }
    return catalogue.items;
}

EvidenceItem MakeEvidenceItem(const EvidenceItemDef& def) {
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->name = def.name;
    // Captures the definition by value, since the template may be built after the catalogue it
    // came from is gone.
    prefab->build = [def](engine::GameObject& root) {
        root.transform().localRotation = engine::Quat::Euler(V3(def.rotation));
        BuildSolidParts(root, def.parts);
    };
    // The template keeps the name as spelled, and the text beside it is in lower case.
    return {prefab, Lower(def.name)};
}

EvidenceItem MakeFallbackEvidenceItem(const std::string& name) {
    EvidenceItemDef bag;
    bag.name = name;
    // The bag is 0.4 high and centred at 0.2, so it stands on y 0. Its front face is at z -0.03,
    // and the red tag, 0.01 thick and centred at -0.035, lies flat against it.
    bag.parts = {{"box", {0.3f, 0.4f, 0.06f}, {0, 0.2f, 0}, {0, 0, 0}, {0.85f, 0.82f, 0.7f}},
                 {"box", {0.12f, 0.06f, 0.01f}, {0.06f, 0.3f, -0.035f}, {0, 0, 0}, {0.9f, 0.2f, 0.2f}}};
    return MakeEvidenceItem(bag);
}

std::vector<EvidenceItem> MakeDecoyEvidence() {
    std::vector<EvidenceItem> items;
    for (const auto& def : ReadEvidenceCatalogue())
        if (def.decoy) items.push_back(MakeEvidenceItem(def));
    return items;
}

std::vector<EvidenceItem> MakeCaseEvidence(const std::string& location) {
    std::vector<EvidenceItem> items;
    if (!engine::HasResources()) return items;
    const std::string file = "scenarios/" + location + ".json";
    auto text = engine::Resources().Load(file);
    if (!text) return items;  // the scenario manager reports a missing case file itself
    const auto scenarios = ReadScenariosFile(*text, file);
    const auto catalogue = ReadEvidenceCatalogue();
    // Only the first scenario of the file gives the evidence, so the list of scenarios must not be
    // empty here. Each name yields one item, in the file's order, whether or not the catalogue
    // knows it.
    for (const auto& name : scenarios.scenarios.front().evidence.names) {
        auto it = std::find_if(catalogue.begin(), catalogue.end(),
                               [&](const EvidenceItemDef& d) { return Lower(d.name) == Lower(name); });
        if (it != catalogue.end()) {
            // A copy, so the new spelling doesn't change the catalogue's entry, which a later name
            // may match again.
            EvidenceItemDef def = *it;
            def.name = name;  // as the case file spells it
            items.push_back(MakeEvidenceItem(def));
        } else {
            engine::Log::Warn("{}: no look for the evidence '{}' in {}; it is shown as a plain bag", file,
                              name, kCatalogue);
            items.push_back(MakeFallbackEvidenceItem(name));
        }
    }
    return items;
}

}  // namespace verdict
