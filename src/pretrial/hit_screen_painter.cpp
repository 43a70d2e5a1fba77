/*
 * Turns a held pointer into ink: each frame's ray hit becomes one point of the current stroke, and
 * stroking_ remembers whether a stroke is open so that it is ended once.
 */
#include "pretrial/hit_screen_painter.h"

#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "pretrial/signature_pen.h"

namespace verdict {

void HitScreenPainter::Update() {
    auto* input = engine::Input::current;
    auto* layer = paintLayer.get();
    if (!mainCam) mainCam = engine::Camera::main();
    auto* camera = mainCam.get();
    const bool penMoving = !pen || pen->isActiveAndEnabled();
    if (!input || !layer || !camera || !engine::Physics::current || !penMoving || !input->pointerHeld()) {
        if (stroking_) layer->EndStroke();
        stroking_ = false;
        return;
    }
    engine::Ray ray = camera->ScreenPointToRay(input->pointerPosition());
    auto hit = engine::Physics::current->Raycast(ray, engine::Physics::kInfinity, surfaceLayer);
    if (!hit) {
        if (stroking_) layer->EndStroke();
        stroking_ = false;
        return;
    }
    // A new press opens a new stroke even if no frame without a hold came between the two.
    if (!stroking_ || input->pointerDown()) layer->BeginStroke();
    stroking_ = true;
    layer->AddPoint(hit->point - ray.direction * liftOffSurface);
}

}  // namespace verdict
