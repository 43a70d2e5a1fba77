// Renderer: base of everything drawn in the 3D world. It knows its colour and the box it
// occupies in its object's local space; the window draws it, the driver measures it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/enabled_list.h"
#include "platform/core/math.h"
#include "platform/physics/geometry.h"

namespace engine {

class Renderer : public Component {
public:
    Color color = Color::White();  // alpha 0 draws nothing

    // Box in the object's local units, before its transform.
    virtual Bounds localBounds() const = 0;
    // That box placed by the object's world pose.
    OrientedBox WorldBox() const;

protected:
    // Enabled renderers are listed for the window (Rendering::renderers).
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class Rendering;
    EnabledListSlot listSlot_;
};

class MeshRenderer : public Renderer {
public:
    enum class Shape { Box, Sphere, Cylinder, Quad };
    Shape shape = Shape::Box;
    // Local units: box edges; sphere and cylinder diameter in x and z, height in y; a quad lies
    // in the local XY plane facing -Z.
    Vec3 size{1, 1, 1};

    Bounds localBounds() const override;
    std::string TypeName() const override { return "MeshRenderer"; }
};

class SpriteRenderer : public Renderer {
public:
    std::string sprite;    // sprite name; empty draws a plain rectangle of `color`
    Vec2 size{1, 1};       // world units at scale 1, in the local XY plane
    int sortingOrder = 0;  // higher draws over lower among sprites
    bool flipX = false;

    Bounds localBounds() const override { return {{}, {size.x, size.y, 0}}; }
    std::string TypeName() const override { return "SpriteRenderer"; }
};

class WorldText : public Renderer {
public:
    enum class Align { Left, Center, Right };
    std::string text;
    float fontSize = 1;  // world units: height of one line at scale 1
    Align alignment = Align::Center;
    std::string font;       // empty: the default font
    float boxWidth = 0;     // world units the lines may fill (wrapping); 0: one line per line break
    float boxHeight = 0;    // world units; 0: unbounded
    float minFontSize = 0;  // a text too big for its box shrinks down to this; 0: never shrinks

    // The laid-out lines, measured as the window draws them.
    Bounds localBounds() const override;
    // Left and top edge of the text's box, from its anchor (the transform's origin).
    float BoxLeft() const;
    float BoxTop() const { return boxHeight * 0.5f; }
    std::string TypeName() const override { return "WorldText"; }
};

}  // namespace engine
