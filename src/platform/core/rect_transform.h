// RectTransform: the layout of an interface element, laid out inside its parent's rectangle
// (or the whole reference canvas at the top). Canvas space: origin bottom-left, +Y up,
// units are reference-canvas pixels.
#pragma once

#include "platform/core/transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{};       // pivot offset from the anchor reference point
    Vec2 sizeDelta{100.f, 100.f};  // size minus the anchor rectangle's size
    Vec2 pivot{0.5f, 0.5f};

    // Reference canvas (the interface is laid out for a 1080 x 1920 portrait screen).
    static inline Vec2 canvasSize{1080.f, 1920.f};

    // Own rectangle in local units, relative to the pivot.
    Rect rect() const;
    // Rectangle in canvas space, including the scale of this element and its ancestors.
    Rect CanvasRect() const;
    // Canvas position of the pivot and the accumulated scale.
    Vec2 CanvasPivot() const;
    Vec2 CanvasScale() const;

    // Offsets of the lower-left and upper-right corners from their anchors.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);
    void SetWidth(float w);  // keeps the anchors
    void SetHeight(float h);
    // Stretch over the whole parent.
    void Stretch();

    std::string TypeName() const override { return "RectTransform"; }

private:
    struct Frame {
        Vec2 origin;  // canvas position of the local origin (this element's pivot)
        Vec2 scale;
    };
    Frame CanvasFrame() const;
    Rect ParentLocalRect() const;
};

}  // namespace engine
