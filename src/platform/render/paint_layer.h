// PaintLayer: strokes painted onto a surface (the paper of a signature). The game adds points as
// the pointer drags; the window draws each stroke as a line of round dots and joints. Points are
// given in world space and kept in the layer object's local space, so the paint moves with the
// paper.
//
//   auto& ink = paper->AddComponent<PaintLayer>();
//   ink.BeginStroke();
//   ink.AddPoint(hit.point);   // every frame the pointer is held
//   ink.Clear();               // a fresh sheet
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/enabled_list.h"
#include "platform/core/math.h"

namespace engine {

class PaintLayer : public Component {
public:
    struct Stroke {
        std::vector<Vec3> points;  // local to the layer's object
        Color color = Color::Black();
        float width = 0.01f;  // world units at scale 1
    };

    Color brushColor = Color::Black();
    float brushWidth = 0.01f;   // world units
    float minPointSpacing = 0;  // world units; closer points are dropped (0 keeps every point)
    size_t maxPoints = 20000;   // over every stroke; further points are dropped with one warning

    // Starts a new stroke with the current brush; the next points go there.
    void BeginStroke();
    // Adds a world point to the current stroke (starting one when there is none). False when the
    // point was dropped (too close to the last one, not a finite number, or the layer is full).
    bool AddPoint(Vec3 worldPoint);
    void EndStroke() { strokeOpen_ = false; }
    void Clear();

    const std::vector<Stroke>& strokes() const { return strokes_; }
    size_t pointCount() const { return pointCount_; }
    bool empty() const { return pointCount_ == 0; }

    std::string TypeName() const override { return "PaintLayer"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Rendering;
    EnabledListSlot listSlot_;
    std::vector<Stroke> strokes_;
    size_t pointCount_ = 0;
    bool strokeOpen_ = false;
    bool warnedFull_ = false;
};

}  // namespace engine
