#include "pretrial/signature_script.h"

#include "common/group_flags.h"
#include "common/pref_keys.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/store/prefs.h"
#include "pretrial/camera_moves.h"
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
        const int pick = ((engine::Prefs().GetInt(prefs::kScenarioIndex) % count) + count) % count;
        const auto& outline = templates[size_t(pick)];
        auto* spawn = signatureSpawnPosition.get();
        if (outline && spawn) {
            auto* copy = engine::Instantiate(*outline, spawn->parent(), false);
            copy->transform().SetPosition(spawn->position());
            copy->transform().SetRotation(spawn->rotation());
            copy->SetActive(true);
            Signature = copy;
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
    if (auto* penTransform = SignaturePenTransform.get(); penTransform && SignaturePen_IdlePos)
        penTransform->SetPosition(SignaturePen_IdlePos->position());
    ResetDashes();
    ClearInk();
    StartCoroutine(ClearInkAtEndOfFrame(), "SignatureScript.ClearInk");
    ClearInk();
}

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

void SignatureScript::ClearInk() {
    if (auto* ink = signatureTexture.get()) ink->Clear();
}

engine::Routine SignatureScript::ClearInkAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    ClearInk();
}

}  // namespace verdict
