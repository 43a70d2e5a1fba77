// The small dilemma's quarrels: two people, what each says, and the labels of the two answers.
// Scene content of the dilemma hall (read from data/dilemmas.json by the scene builder).
#pragma once

#include <string>
#include <vector>

#include "platform/core/prefab.h"

namespace verdict {

struct DilemmaC {
    bool leftGreen = true;            // the left person's side is the green answer
    engine::PrefabRef left, right;    // the two people
    std::string leftText, rightText;  // English: what each says
    std::string greenText, redText;   // English: the labels of the answers
};

struct DilemmaLevelC {
    std::vector<DilemmaC> dilemmas;  // in queue order
};

}  // namespace verdict
