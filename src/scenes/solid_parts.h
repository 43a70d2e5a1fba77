// Low-poly looks made of solids, as the data files describe them:
//   {"shape": "box", "size": [0.3, 0.2, 0.5], "position": [0, 0.1, 0], "rotation": [0, 0, 0],
//    "color": [0.4, 0.3, 0.2]}
// Used by the evidence items and the office decorations.
#pragma once

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/store/json_reader.h"

namespace verdict {

struct SolidPartDef {
    std::string shape = "box";                   // box, sphere, cylinder or quad
    std::vector<float> size{0.1f, 0.1f, 0.1f};   // world units at scale 1
    std::vector<float> position{0, 0, 0};        // local
    std::vector<float> rotation{0, 0, 0};        // degrees
    std::vector<float> color{0.8f, 0.8f, 0.8f};  // r, g, b (0..1)

    void ReadFields(engine::JsonFields& f);
};

// Throws ContentError naming `where` (the file and the JSON path of the part) when the shape is
// unknown or a vector does not have three numbers.
void CheckSolidPart(const SolidPartDef& part, const std::string& where);
// A point or a set of angles from three numbers (already checked).
engine::Vec3 V3(const std::vector<float>& v);
// Builds the parts as children of `root`, named Part0, Part1 ...
void BuildSolidParts(engine::GameObject& root, const std::vector<SolidPartDef>& parts);

}  // namespace verdict
