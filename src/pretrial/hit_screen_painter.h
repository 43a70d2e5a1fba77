// HitScreenPainter: the screen painter of the signature. While the finger is held it casts a ray
// through it onto the paint surfaces and adds the hit to the paint layer, so the stroke shows
// where the finger moves over the paper. A lift, or leaving the paper, ends the stroke.
#pragma once

#include "platform/core/component.h"
#include "platform/physics/geometry.h"
#include "platform/render/camera.h"
#include "platform/render/paint_layer.h"

namespace verdict {

class FollowMouseWithRaycast;

class HitScreenPainter : public engine::Component {
public:
    engine::Handle<engine::Camera> mainCam;  // the scene's main camera when left empty
    engine::Handle<engine::PaintLayer> paintLayer;
    engine::LayerMask surfaceLayer = engine::kAllLayers;
    // Paints only while this follower moves the pen (the stroke stops once the pen is put away).
    engine::Handle<FollowMouseWithRaycast> pen;
    float liftOffSurface = 0.001f;  // world units towards the camera, so the ink lies on top

protected:
    void Update() override;

private:
    bool stroking_ = false;
};

}  // namespace verdict
