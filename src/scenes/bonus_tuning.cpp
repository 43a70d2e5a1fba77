/*
 * Reads the bonus tuning, fills in queue places that were not given, then checks everything before
 * handing it out. The order matters: defaults go in first, so they pass through the same checks as
 * values from the file. The first problem found throws a ContentError that names the file and the
 * JSON path, and no partly checked tuning is returned.
 */
#include "scenes/bonus_tuning.h"

#include <string>

#include "platform/store/errors.h"
#include "scenes/tuning_file.h"

namespace verdict {

namespace {

constexpr const char* kFile = "tuning/bonus.json";

// Marked noreturn because it always throws; a message starts like "tuning/bonus.json:
// $.dilemma.leftPlaces[1]: ".
[[noreturn]] void Broken(const std::string& where, const std::string& what) {
    throw engine::ContentError(std::string(kFile) + ": " + where + ": " + what);
}

void CheckPoint(const std::vector<float>& xyz, const std::string& where) {
    if (xyz.size() != 3)
        Broken(where, "a point is [x, y, z], found " + std::to_string(xyz.size()) + " numbers");
}

void CheckPlaces(const std::vector<std::vector<float>>& places, const std::string& where) {
    if (places.empty()) Broken(where, "a queue needs at least one place");
    // The index goes into the path, so a bad second point is reported as places[1].
    for (size_t i = 0; i < places.size(); ++i) CheckPoint(places[i], where + "[" + std::to_string(i) + "]");
}

void CheckView(const BonusView& view, const std::string& where) {
    CheckPoint(view.position, where + ".position");
    CheckPoint(view.target, where + ".target");
    // Both bounds are exclusive, so 1 and 179 themselves fail. Written as a negated range test, it
    // also rejects NaN, which two separate "too small" and "too large" comparisons would let
    // through.
    if (!(view.fieldOfView > 1 && view.fieldOfView < 179))
        Broken(where + ".fieldOfView", "expected 1 ... 179");
}

}  // namespace

void BonusView::ReadFields(engine::JsonFields& f) {
    f.Field("position", position);
    f.Field("target", target);
    f.Field("fieldOfView", fieldOfView);
}

void MinorVerdictTuning::ReadFields(engine::JsonFields& f) {
    f.Field("view", view);
    f.Field("places", places);
    f.Field("exitArrested", exitArrested);
    f.Field("exitForgiven", exitForgiven);
    f.Field("offenderLooks", offenderLooks);
    f.Field("sheetShown", sheetShown);
}

void DilemmaTuning::ReadFields(engine::JsonFields& f) {
    f.Field("view", view);
    f.Field("leftPlaces", leftPlaces);
    f.Field("rightPlaces", rightPlaces);
    f.Field("leftExit", leftExit);
    f.Field("rightExit", rightExit);
}

void BonusTuning::ReadFields(engine::JsonFields& f) {
    f.Field("minorVerdict", minorVerdict);
    f.Field("dilemma", dilemma);
}

BonusTuning ReadBonusTuning() {
    BonusTuning tuning = ReadTuningFile<BonusTuning>(kFile);
    auto& minor = tuning.minorVerdict;
    // The struct gives the queues no default, so a missing key leaves the list empty and is filled
    // here, front place first.
    if (minor.places.empty())
        minor.places = {{0, 0, 1.5f}, {0.55f, 0, 2.55f}, {1.1f, 0, 3.6f}, {1.65f, 0, 4.65f}};
    auto& dilemma = tuning.dilemma;
    if (dilemma.leftPlaces.empty())
        dilemma.leftPlaces = {{-0.5f, 0, 2.2f}, {-0.85f, 0, 3.3f}, {-1.2f, 0, 4.4f}};
    if (dilemma.rightPlaces.empty())
        dilemma.rightPlaces = {{0.5f, 0, 2.2f}, {0.85f, 0, 3.3f}, {1.2f, 0, 4.4f}};

    CheckView(minor.view, "$.minorVerdict.view");
    CheckPlaces(minor.places, "$.minorVerdict.places");
    // Four is a minimum, matching the number of offenders drawn; the four default places just meet
    // it.
    if (minor.places.size() < 4) Broken("$.minorVerdict.places", "a group of offenders needs 4 places");
    CheckPoint(minor.exitArrested, "$.minorVerdict.exitArrested");
    CheckPoint(minor.exitForgiven, "$.minorVerdict.exitForgiven");
    CheckPoint(minor.sheetShown, "$.minorVerdict.sheetShown");
    if (minor.offenderLooks < 4)
        Broken("$.minorVerdict.offenderLooks", "4 offenders are drawn from the looks");
    CheckView(dilemma.view, "$.dilemma.view");
    CheckPlaces(dilemma.leftPlaces, "$.dilemma.leftPlaces");
    CheckPlaces(dilemma.rightPlaces, "$.dilemma.rightPlaces");
    // Each side gets its default on its own, so a file that gives four leftPlaces and no
    // rightPlaces fails here, 4 against the default 3.
    if (dilemma.leftPlaces.size() != dilemma.rightPlaces.size())
        Broken("$.dilemma.rightPlaces", "both queues need the same number of places");
    CheckPoint(dilemma.leftExit, "$.dilemma.leftExit");
    CheckPoint(dilemma.rightExit, "$.dilemma.rightExit");
    return tuning;
}

engine::Vec3 ToVec3(const std::vector<float>& xyz) {
    // Checks the size again because the indexing below needs three numbers and a caller may pass a
    // point that did not come through ReadBonusTuning.
    if (xyz.size() != 3) throw engine::ContentError(std::string(kFile) + ": a point is [x, y, z]");
    return {xyz[0], xyz[1], xyz[2]};
}

}  // namespace verdict
