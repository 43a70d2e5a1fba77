/*
 * Runs one signing from the outline's creation to the move to the stamp. Awake places the outline,
 * Update tests it on each release, and a pass leads to FinishSignature while a miss resets pen,
 * dashes and ink. SignByKeys queues pointer events instead of erasing dashes itself, so keyboard
 * signing goes through the same Update. signed_ ends the testing and also tells the keyboard
 * routine whether another try is needed.
 */
#include "pretrial/signature_script.h"

#include "common/group_flags.h"
#include "common/pref_keys.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/store/prefs.h"
#include "platform/time/clock.h"
#include "platform/ui/screen_query.h"
#include "pretrial/camera_moves.h"
#include "ui/choice_mark.h"
#include "ui/general_ui.h"

namespace verdict {

void SignatureScript::Awake() {
    if (!MainCamera) MainCamera = engine::Camera::main();
    if (auto* hint = tutorialobj.get()) hint->SetActive(true);
    if (auto* hint = InfinityHandTutorial.get()) hint->SetActive(true);
    ClearInk();

    const auto& templates = GroupFlags::OverallFineTuning ? NewSignatureTemplates : OldSignatureTemplates;
    if (!templates.empty()) {
        const int count = int(templates.size());
        // Wraps the stored index into the list, negative values included: with 4 outlines, 6 picks
        // 2 and -1 picks 3.
        const int pick = ((engine::Prefs().GetInt(prefs::kScenarioIndex) % count) + count) % count;
        const auto& outline = templates[size_t(pick)];
        auto* spawn = signatureSpawnPosition.get();
        if (outline && spawn) {
            auto* copy = engine::Instantiate(*outline, spawn->parent(), false);
            copy->transform().SetPosition(spawn->position());
            copy->transform().SetRotation(spawn->rotation());
            copy->SetActive(true);
            Signature = copy;
            // The callback lives on the outline copy, so it holds a handle and looks the script up
            // at each key press rather than keeping a raw pointer.
            engine::Handle<SignatureScript> self(this);
            copy->AddComponent<KeyboardTap>().onKey = [self] {
                if (auto* script = self.get(); script && script->isActiveAndEnabled())
                    script->StartCoroutine(script->SignByKeys(), "SignatureScript.SignByKeys");
            };
        }
    } else {
        engine::Log::Warn("No signature outlines: the first release signs");
    }
    if (auto* follower = kalemskript.get()) follower->SetEnabled(true);
}

void SignatureScript::Update() {
    auto* input = engine::Input::current;
    if (!input || signed_) return;
    if (input->pointerDown()) {
        if (auto* ui = GeneralUI::UI.get()) ui->OnClickVibrate();
        if (auto* hint = tutorialobj.get()) hint->SetActive(false);
        if (auto* hint = InfinityHandTutorial.get()) hint->SetActive(false);
    }
    if (!input->pointerUp()) return;
    if (isAllDashedDisabled()) {
        // A signed outline stays signed: later releases (the tap on the stamp) test nothing.
        signed_ = true;
        FinishSignature();
        return;
    }
    // The pen leaves for its idle position before the dashes come back, because SignaturePen
    // switches off a dash that enters its trigger.
    if (auto* penTransform = SignaturePenTransform.get(); penTransform && SignaturePen_IdlePos)
        penTransform->SetPosition(SignaturePen_IdlePos->position());
    ResetDashes();
    ClearInk();
    // This later clear also removes ink added after this point in the same frame.
    StartCoroutine(ClearInkAtEndOfFrame(), "SignatureScript.ClearInk");
    ClearInk();
}

// Counts inactive children as erased. Without an outline it returns true, so the first release
// signs; an outline with no children passes too, since 0 is not greater than 0. With 8 dashes the
// test compares 56 with ten times the erased count, so 5 fail and 6 pass.
bool SignatureScript::isAllDashedDisabled() {
    auto* outline = Signature.get();
    if (!outline) return true;
    const auto& dashes = outline->transform().children();
    int erased = 0;
    for (engine::Transform* dash : dashes) erased += dash->gameObject().activeSelf() ? 0 : 1;
    // In whole numbers, so 7 of 10 is exactly 70 %.
    if (int(dashes.size()) * kSignedShareTenths > erased * 10) return false;
    for (engine::Transform* dash : dashes) dash->gameObject().SetActive(false);
    return true;
}

void SignatureScript::ResetDashes() {
    if (auto* outline = Signature.get())
        for (engine::Transform* dash : outline->transform().children()) dash->gameObject().SetActive(true);
}

void SignatureScript::FinishSignature() {
    // The lambda copies the handle, not the script, and looks the stamp up only when the camera's
    // zoom completes.
    auto openStamp = [stamp = stampObject] {
        if (auto* s = stamp.get()) s->SetActive(true);
    };
    auto* camera = MainCamera.get();
    if (camera && StampCamera) {
        MoveCameraTo(*camera, *StampCamera, kStampMove).zoom.OnComplete(openStamp);
    } else {
        openStamp();
    }
}

// Space or Enter sign for a player without a pointer: the pen is led along the dashes one step
// a frame, as a finger would, so the ink, the erasing and the check are the same as a drag's.
engine::Routine SignatureScript::SignByKeys() {
    auto* outline = Signature.get();
    auto* input = engine::Input::current;
    if (!outline || !input || signed_) co_return;
    // The path is collected before the stroke begins, since the pen switches dashes off along the
    // way. Dashes without a screen rectangle are left out.
    std::vector<engine::Vec2> points;
    for (engine::Transform* dash : outline->transform().children())
        if (auto rect = engine::ScreenRectOf(dash->gameObject())) points.push_back(rect->Center());
    if (points.empty()) co_return;
    engine::Handle<KeyboardTap> key = outline->GetComponent<KeyboardTap>();
    if (auto* tap = key.get()) tap->SetEnabled(false);  // one stroke at a time
    using engine::PointerPhase;
    input->QueuePointer(PointerPhase::Down, points.front());
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    // The stroke stands still while the game does (the history open, the window in the back).
    const engine::Until going{[] { return !engine::Clock::current || !engine::Clock::current->held(); }};
    // Each gap between dash centres takes 6 frames, with t going from 1/6 to 1, so the last step
    // lands on the next centre. Three dashes make 12 moves; a single one gives just a press and a
    // release.
    for (size_t i = 1; i < points.size(); ++i)
        for (int k = 1; k <= kKeyStepsPerDash; ++k) {
            const float t = float(k) / float(kKeyStepsPerDash);
            co_await going;
            // The input is fetched again after each wait, since it may have gone while the routine
            // was suspended.
            if (!engine::Input::current) co_return;
            engine::Input::current->QueuePointer(PointerPhase::Move,
                                                 points[i - 1] + (points[i] - points[i - 1]) * t);
            co_await engine::NextFrame{};
        }
    co_await going;
    if (!engine::Input::current) co_return;
    engine::Input::current->QueuePointer(PointerPhase::Up, points.back());
    // These frames give Update time to see the release and set signed_ before the line below reads
    // it.
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    if (auto* tap = key.get(); tap && !signed_) tap->SetEnabled(true);  // missed: the key may try again
}

void SignatureScript::ClearInk() {
    if (auto* ink = signatureTexture.get()) ink->Clear();
}

engine::Routine SignatureScript::ClearInkAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    ClearInk();
}

}  // namespace verdict
