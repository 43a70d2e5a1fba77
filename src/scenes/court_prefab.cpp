/*
 * Defers the court's building to a function that runs on a given root. The room must come before
 * the screens, which read the balloon handles it stores in CourtLevel.
 */
#include "scenes/court_prefab.h"

#include "scenes/court_parts.h"

namespace verdict {

engine::PrefabRef MakeCourtPhasePrefab(const CourtTuning& tuning) {
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->name = "CourtPhase";
    // Tuning is captured by value, so the prefab does not depend on the caller's object.
    prefab->build = [tuning](engine::GameObject& root) {
        auto& court = root.AddComponent<CourtLevel>();
        court_parts::BuildRoom(root, court, tuning);
        court_parts::BuildScreens(root, court, tuning);
        auto* gameObject = engine::GameObject::Create("GavelGame", &root.transform());
        auto& game = gameObject->AddComponent<WhackAMole>();
        game.SetEnabled(false);  // the court enables it at the end of its intro
        court_parts::BuildGavelGame(root, court, game, tuning);
    };
    return prefab;
}

}  // namespace verdict
