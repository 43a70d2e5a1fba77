// The evidence items' looks (data/evidence/items.json): low-poly solids per item, an icon, and
// whether the item belongs to the shared pool of unrelated decoys. The case scene takes the items
// named in a location's case file; the boot controller takes the decoys.
//
//   {"items": [{"name": "muddy boot", "decoy": false, "rotation": [0, 30, 0],
//               "parts": [{"shape": "box", "size": [0.3, 0.2, 0.5], "position": [0, 0.1, 0],
//                          "rotation": [0, 0, 0], "color": [0.4, 0.3, 0.2]}]}]}
#pragma once

#include <string>
#include <vector>

#include "flow/controller.h"
#include "platform/store/json_reader.h"
#include "platform/store/text_resources.h"
#include "scenes/solid_parts.h"

namespace verdict {

using EvidencePartDef = SolidPartDef;

struct EvidenceItemDef {
    std::string name;
    bool decoy = false;
    std::vector<float> rotation{0, 0, 0};  // degrees: the item's own turn when it is shown
    std::vector<EvidencePartDef> parts;

    void ReadFields(engine::JsonFields& f);
};

// Reads and checks the catalogue (ContentError naming the file and the place).
std::vector<EvidenceItemDef> ReadEvidenceCatalogue();
std::vector<EvidenceItemDef> ReadEvidenceCatalogue(const engine::TextResources& data);
// An item of the catalogue; its icon is its name in lower case, which is how the case scene's
// icon lookup finds it.
EvidenceItem MakeEvidenceItem(const EvidenceItemDef& def);
// A plain evidence bag with a tag, for a name the catalogue has no look for.
EvidenceItem MakeFallbackEvidenceItem(const std::string& name);

// The shared pool of unrelated items.
std::vector<EvidenceItem> MakeDecoyEvidence();
// The items named in the location's case file (its first case), in their order; a name without
// a look gets the plain bag, with a warning.
std::vector<EvidenceItem> MakeCaseEvidence(const std::string& location);

}  // namespace verdict
