/*
 * Collects painted points into strokes and lists the layer with the current Rendering while it is
 * enabled. AddPoint filters a point, opens a stroke when none is open and stores the point in
 * local space. Clear resets it all, including the warning that the layer is full.
 */
#include "platform/render/paint_layer.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/render/rendering.h"

namespace engine {

void PaintLayer::OnEnable() {
    if (Rendering::current) Rendering::current->paintLayers.Add(*this);
}

void PaintLayer::OnDisable() {
    if (Rendering::current) Rendering::current->paintLayers.Remove(*this);
}

void PaintLayer::BeginStroke() {
    strokes_.push_back({{}, brushColor, brushWidth});
    strokeOpen_ = true;
}

bool PaintLayer::AddPoint(Vec3 worldPoint) {
    if (!std::isfinite(worldPoint.x) || !std::isfinite(worldPoint.y) || !std::isfinite(worldPoint.z))
        return false;
    if (pointCount_ >= maxPoints) {
        if (!warnedFull_)
            Log::Warn("PaintLayer {} is full ({} points); further paint is dropped", gameObject().Path(),
                      maxPoints);
        warnedFull_ = true;
        return false;
    }
    if (!strokeOpen_) BeginStroke();
    Vec3 local = transform().InverseTransformPoint(worldPoint);
    Stroke& stroke = strokes_.back();
    // Spacing is compared in world space, so the object's scale does not alter it. A stroke's
    // first point has no predecessor and skips the test.
    if (!stroke.points.empty() && minPointSpacing > 0 &&
        Distance(transform().TransformPoint(stroke.points.back()), worldPoint) < minPointSpacing)
        return false;
    stroke.points.push_back(local);
    ++pointCount_;
    return true;
}

void PaintLayer::Clear() {
    strokes_.clear();
    pointCount_ = 0;
    strokeOpen_ = false;
    warnedFull_ = false;
}

}  // namespace engine
