// Tuning values of the courtroom, read from data/tuning/court.json when the court template is made.
#pragma once

#include <string>
#include <vector>

#include "platform/store/json_reader.h"

namespace verdict {

// A speech balloon of the court and the text inside it.
struct CourtBalloonLook {
    float width = 1.5f;  // world units of the sprite
    float height = 0.9f;
    float tip = 2.0f;        // world units above the speaker's spot where the tail ends
    float textBox = 760;     // canvas px across the text's own box, before it is scaled to the balloon
    float fontSize = 46;     // in the text's own box
    float minFontSize = 28;  // what a long line may shrink to; every line of every language fits at it

    void ReadFields(engine::JsonFields& f);
};

struct CourtTuning {
    float baloonFadeDuration = 0.3f;  // s, the accused's balloon
    int executionPrice = 50;          // gems, shown on the execute button
    std::vector<std::string> executionSprites{"execution_electric", "execution_fire",     "execution_rope",
                                              "execution_pill",     "execution_dynamite", "execution_gun"};
    float clickCooldown = 0.3f;           // s between counted gavel taps
    std::vector<int> blockRows{5, 6, 4};  // blocks per row of the gavel game
    int splintersPerBlock = 8;
    float splinterMass = 30;            // kg: heavy enough that the burst stays in view
    float explosionForce = 5000;        // N
    float explosionRadius = 100;        // world units
    int crowdCount = 6;                 // people in the gallery
    CourtBalloonLook counselBalloon{};  // the prosecutor's and the defender's
    CourtBalloonLook witnessBalloon{1.3f, 0.8f, 1.8f, 760, 46, 28};
    CourtBalloonLook accusedBalloon{2.3f, 1.0f, 2.0f, 860, 46, 28};
    // The share of the balloon's sprite the text may cover: the body above the tail, inside the
    // outline and clear of the round corners.
    float balloonTextWidth = 0.9f;
    float balloonTextHeight = 0.74f;

    void ReadFields(engine::JsonFields& f);
};

// ContentError, naming the file and the place, for a malformed file or values play cannot use.
CourtTuning ReadCourtTuning();

}  // namespace verdict
