// Light: the one directional light the window shades the scene with (flat shading).
#pragma once

#include "platform/core/component.h"
#include "platform/core/enabled_list.h"
#include "platform/core/math.h"

namespace engine {

class Light : public Component {
public:
    float intensity = 1;  // multiplies the colour
    Color color = Color::White();
    float ambient = 0.35f;  // share of light every face gets, 0..1

    // The light travels along the object's forward axis.
    Vec3 direction() const;
    // The first enabled light on an active object, or null (the window then lights evenly).
    static Light* Primary();

    std::string TypeName() const override { return "Light"; }

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class Rendering;
    EnabledListSlot listSlot_;
};

}  // namespace engine
