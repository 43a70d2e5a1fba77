// Camera: a perspective view of the world onto the reference canvas (1080 x 1920, origin
// bottom-left, +Y up). The camera looks down its +Z axis with +Y up (left-handed world).
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/enabled_list.h"
#include "platform/core/math.h"
#include "platform/physics/geometry.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60;  // degrees, vertical
    float nearClip = 0.3f;   // world units
    float farClip = 1000;    // world units
    float depth = 0;         // cameras with a higher depth draw later (on top)
    Color clearColor{0.19f, 0.3f, 0.47f, 1};

    // Width over height of the reference canvas.
    static float aspect();
    // The first enabled camera on an active object tagged "MainCamera", or null. Only enabled
    // cameras are looked at, so this does not grow with the scene.
    static Camera* main();
    // Enabled cameras on active objects, in the order they draw (depth, then creation).
    static std::vector<Camera*> AllInDrawOrder();

    // Ray from the near plane through a canvas point.
    Ray ScreenPointToRay(Vec2 canvasPoint) const;
    // Canvas x, y and the depth in front of the camera (world units along its forward axis;
    // negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // Inverse of WorldToScreenPoint: canvas x, y at the given depth.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;

    std::string TypeName() const override { return "Camera"; }

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class Rendering;
    float TanHalfFov() const;
    EnabledListSlot listSlot_;
};

}  // namespace engine
