/*
 * Flies the main camera between poses on a board and, separately, puts a chosen case into the
 * saved progress before loading it. A note's tap hands its marker, duration and location to the
 * level, which runs one coroutine per flight. isZooming is the lock they share: both zoom requests
 * return while it is set, and the coroutine clears it at its end. JumpToCase uses no board state;
 * it checks the location, writes the progress keys and then asks Controller to load the scene.
 */
#include "flow/case_selection_level.h"

#include <charconv>

#include "common/pref_keys.h"
#include "flow/controller.h"
#include "platform/core/game_object.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/store/prefs.h"
#include "platform/tween/tweens.h"
#include "platform/ui/widgets.h"

namespace verdict {

using engine::Log;

void CaseNote::OnMouseDown() {
    if (auto* board = levelScript.get()) board->ZoomTo(ZoomCamera, ZoomDuration, location);
}

// A successful SceneLoad leaves the cover closed, so without this call the board would stay hidden
// behind it.
void CaseSelectionLevel::Start() {
    if (auto* controller = Controller::controllerInstance.get()) controller->CloseLoadingScreen();
}

void CaseSelectionLevel::ZoomTo(engine::Handle<engine::Camera> marker, float duration,
                                const std::string& location) {
    // The marker is checked before the lock is taken, so a note without one cannot leave the board
    // locked.
    if (isZooming || !marker) return;
    isZooming = true;
    selectedLocation = location;
    StartCoroutine(Zoom(marker, duration, true), "CaseSelectionLevel.ZoomIn");
}

void CaseSelectionLevel::ZoomOut() {
    if (isZooming) return;
    // The fade starts together with the flight out, while on the way in it waits for the camera to
    // arrive.
    FadeInOut(0);
    isZooming = true;
    StartCoroutine(Zoom(ZoomedOutCamera, ZoomOutDuration, false), "CaseSelectionLevel.ZoomOut");
}

engine::Routine CaseSelectionLevel::Zoom(engine::Handle<engine::Camera> marker, float duration,
                                         bool fadeInAfter) {
    auto* camera = engine::Camera::main();
    auto* to = marker.get();
    // With no camera or marker the flight is skipped, but the lock is still released below.
    if (camera && to) {
        engine::DoFieldOfView(*camera, to->fieldOfView, duration);
        engine::DoMove(camera->transform(), to->transform().position(), duration);
        // Waiting for the rotation covers all three tweens, since they start together with the
        // same duration.
        co_await engine::DoRotate(camera->transform(), to->transform().rotation(), duration);
    }
    isZooming = false;
    if (fadeInAfter) FadeInOut(1);
}

void CaseSelectionLevel::ZoomedIn() {
    FadeInOut(1);
}

void CaseSelectionLevel::FadeInOut(float fadeValue) {
    for (const auto& handle : SelectionUI) {
        auto* object = handle.get();
        if (!object) continue;
        // A faded-in object must be active to be seen; the exact comparison works because callers
        // pass literal 0 or 1.
        if (fadeValue == 1) object->SetActive(true);
        if (auto* image = object->GetComponent<engine::Image>())
            engine::DoFade(*image, fadeValue, UIFadeInDuration);
        if (auto* text = object->GetComponent<engine::Text>())
            engine::DoFade(*text, fadeValue, UIFadeInDuration);
    }
}

bool JumpToCase(const std::string& location, int phase) {
    // The digits must run to the end of the name: "s12" gives 12, while "lobby" or an overflowing
    // number gives 0 and is refused below.
    auto number = [&](size_t prefix) {
        int n = 0;
        auto [end, error] = std::from_chars(location.data() + prefix, location.data() + location.size(), n);
        return error == std::errc{} && end == location.data() + location.size() ? n : 0;
    };
    auto* controller = Controller::controllerInstance.get();
    if (!controller || !engine::Engine::Get().scenes().Has(location)) {
        Log::Warn("Jump to '{}' refused: no such case, or no boot controller", location);
        return false;
    }
    auto& store = engine::Prefs();
    const bool special = location.starts_with("ss");
    const int n = number(special ? 2 : 1);
    if (n < 1) {
        Log::Warn("Jump to '{}' refused: not a case location", location);
        return false;
    }
    // Writing starts only after every check has passed, so a refused jump leaves the saved
    // progress as it was.
    store.SetInt(prefs::kLevelIndex, phase);
    if (special) {
        // The counters are zero-based: "ss3" stores 2, which ChooseScenario turns back into "ss3"
        // when no funnel is on.
        store.SetInt(prefs::kSpecialScenarioIndex, n - 1);
        store.SetInt(prefs::kShouldSpecialCaseAppear, 1);
        // The case's end counts it as one of the cycle's cases after a first normal one.
        if (store.GetInt(prefs::kScenarioIndex) < 1) store.SetInt(prefs::kScenarioIndex, 1);
        store.SetInt(prefs::kTimesProposedVip, 0);
    } else {
        store.SetInt(prefs::kScenarioIndex, n - 1);
        // ChooseScenario subtracts this count from the scenario index, so a leftover value would
        // shift the normal case number.
        store.SetInt(prefs::kTimesProposedVip, 0);
        store.SetInt(prefs::kShouldSpecialCaseAppear, 0);
    }
    // LoadScene does not touch this flag; on the usual path ChooseScenario sets it, so a direct
    // jump has to.
    controller->specialCaseSelected = special;
    Log::Info("Developer jump: {} at phase {}", location, phase);
    controller->LoadScene(location);
    return true;
}

}  // namespace verdict
