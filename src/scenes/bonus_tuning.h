// Scene content of the bonus phases (data/tuning/bonus.json): the views, the places of the
// queues, the exits and the people of the minor-verdict court. Missing keys keep these defaults;
// a point is an [x, y, z] triple in world units.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/store/json_reader.h"

namespace verdict {

struct BonusView {
    std::vector<float> position{0, 2, -1.7f}, target{0, 1.2f, 2.5f};
    float fieldOfView = 60;

    void ReadFields(engine::JsonFields& f);
};

struct MinorVerdictTuning {
    BonusView view;
    std::vector<std::vector<float>> places;  // front first; as many offenders as places at most
    std::vector<float> exitArrested{-3.6f, 0, 1.6f}, exitForgiven{3.6f, 0, 1.6f};
    int offenderLooks = 8;  // "offender1" ... in data/characters.json
    // Where the case sheet hangs in the view's frame (x right, y up, z ahead): low enough that its
    // top right stays clear of the heads-up bar's "History" button.
    std::vector<float> sheetShown{0, 0.29f, 1.1f};

    void ReadFields(engine::JsonFields& f);
};

struct DilemmaTuning {
    BonusView view;
    std::vector<std::vector<float>> leftPlaces, rightPlaces;  // front first
    std::vector<float> leftExit{-4, 0, 1.2f}, rightExit{4, 0, 1.2f};

    void ReadFields(engine::JsonFields& f);
};

struct BonusTuning {
    MinorVerdictTuning minorVerdict;
    DilemmaTuning dilemma;

    void ReadFields(engine::JsonFields& f);
};

// data/tuning/bonus.json. ContentError, naming the place, for a point that is not three numbers,
// queues of different lengths or an empty queue.
BonusTuning ReadBonusTuning();

// A checked [x, y, z] triple.
engine::Vec3 ToVec3(const std::vector<float>& xyz);

}  // namespace verdict
