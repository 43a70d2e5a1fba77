// The template of phase 2, the lawyer's entrance: the judge's chambers seen from the desk, with a
// lift in the back wall, doors on the left and the right, the routes in and the way out, a
// security camera under the ceiling and the lawyer's balloon. Tuning and routes are read from
// data/tuning/lawyer.json.
//
// Object names (for the driver): LawyerPhase/{Room, Lift/{LeftDoor, RightDoor}, Routes/{Lift,
// Left, Right, Exit}, SecurityCamera, LawyerSpawn, Balloon, TalkTexts/LawyerText}.
#pragma once

#include <string>
#include <vector>

#include "platform/core/prefab.h"
#include "platform/store/json_reader.h"

namespace verdict {

struct LawyerTuning {
    float walkDuration = 4;         // s, each walk
    bool comeFromElevator = false;  // every lawyer comes through the lift
    // World points [x, y, z] of the routes; the lawyer stops at the last point of each way in.
    std::vector<std::vector<float>> liftRoute, leftRoute, rightRoute, exitRoute;
    // Euler angles [x, y, z] in degrees the security camera turns to.
    std::vector<std::vector<float>> securityCameraLooks;
    // The talk balloon: its middle this high over where he stands, and its size (world units). Its
    // top right stays below the heads-up bar's "History" button.
    float balloonHeight = 2.22f;
    std::vector<float> balloonSize{1.9f, 0.8f};

    void ReadFields(engine::JsonFields& f);
};

// data/tuning/lawyer.json (defaults with a warning when it is missing; ContentError when it is
// malformed, a point is not three numbers or a route has no points).
LawyerTuning ReadLawyerTuning();

engine::PrefabRef MakeLawyerPhasePrefab(const LawyerTuning& tuning);

// Registers phase 2 with the phase catalog (reads the tuning now).
void RegisterLawyerPhase();

}  // namespace verdict
