// SignatureScript: the signing rules. A signature outline (its direct children are the dashes)
// lies on the paper; the pen erases dashes while the finger traces. A release with at least 70 %
// of the dashes erased signs and moves the camera to the stamp; otherwise pen, dashes and ink
// are reset for another try.
//
// Sections: scene content · run-time state · operations
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/render/camera.h"
#include "platform/render/paint_layer.h"
#include "pretrial/hit_screen_painter.h"
#include "pretrial/signature_pen.h"

namespace verdict {

class SignatureScript : public engine::Component {
public:
    // --- scene content ---
    engine::Handle<engine::PaintLayer> signatureTexture;  // the ink on the paper
    engine::Handle<HitScreenPainter> hitScreen;           // paints the stroke; runs by itself
    engine::Handle<SignaturePen> penScript;
    std::vector<engine::PrefabRef> OldSignatureTemplates, NewSignatureTemplates;
    engine::Handle<engine::Transform> signatureSpawnPosition;
    engine::Handle<engine::GameObject> pen;
    engine::Handle<engine::GameObject> tutorialobj, InfinityHandTutorial;
    engine::Handle<engine::Transform> SignaturePenTransform, SignaturePen_IdlePos;
    engine::Handle<engine::Camera> MainCamera;  // the scene's main camera when left empty
    engine::Handle<engine::Camera> StampCamera;
    engine::Handle<engine::GameObject> stampObject;
    engine::Handle<FollowMouseWithRaycast> kalemskript;

    // --- run-time state ---
    engine::Handle<engine::GameObject> Signature;  // the outline copy of this case

    // --- operations ---
    void FinishSignature();
    // Passes with at least 70 % of the dashes erased, and then erases them all.
    bool isAllDashedDisabled();
    void ResetDashes();

    static constexpr int kSignedShareTenths = 7;  // 70 %
    static constexpr float kStampMove = 1;        // s
    static constexpr int kKeyStepsPerDash = 6;    // frames of the keyboard's stroke between dashes

protected:
    void Awake() override;
    void Update() override;

private:
    void ClearInk();
    engine::Routine ClearInkAtEndOfFrame();
    engine::Routine SignByKeys();

    bool signed_ = false;
};

}  // namespace verdict
