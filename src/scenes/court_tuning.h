// Tuning values of the courtroom, read from data/tuning/court.json when the court template is made.
#pragma once

#include <string>
#include <vector>

#include "platform/store/json_reader.h"

namespace verdict {

struct CourtTuning {
    float baloonFadeDuration = 0.3f;  // s, the accused's balloon
    int executionPrice = 50;          // gems, shown on the execute button
    std::vector<std::string> executionSprites{"execution_electric", "execution_fire",     "execution_rope",
                                              "execution_pill",     "execution_dynamite", "execution_gun"};
    float clickCooldown = 0.3f;           // s between counted gavel taps
    std::vector<int> blockRows{5, 6, 4};  // blocks per row of the gavel game
    int splintersPerBlock = 8;
    float splinterMass = 30;      // kg: heavy enough that the burst stays in view
    float explosionForce = 5000;  // N
    float explosionRadius = 100;  // world units
    int crowdCount = 6;           // people in the gallery

    void ReadFields(engine::JsonFields& f);
};

// ContentError, naming the file and the place, for a malformed file or values play cannot use.
CourtTuning ReadCourtTuning();

}  // namespace verdict
