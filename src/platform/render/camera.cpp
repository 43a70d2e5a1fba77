/*
 * Converts between canvas points and world positions, and keeps enabled cameras listed in
 * Rendering. The conversions share one model: canvas coordinates become -1..1, then scale by the
 * tangent of half the vertical field of view, and by the aspect ratio for x.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/rendering.h"

namespace engine {

namespace {
Vec2 Canvas() {
    return RectTransform::canvasSize;
}
}  // namespace

float Camera::aspect() {
    return Canvas().x / Canvas().y;
}

void Camera::OnEnable() {
    if (Rendering::current) Rendering::current->cameras.Add(*this);
}

void Camera::OnDisable() {
    if (Rendering::current) Rendering::current->cameras.Remove(*this);
}

Camera* Camera::main() {
    if (!Rendering::current) return nullptr;
    // The first match in list order wins; depth plays no part here.
    for (Camera* c : Rendering::current->cameras.items())
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllInDrawOrder() {
    if (!Rendering::current) return {};
    std::vector<Camera*> out = Rendering::current->cameras.items();
    // Sorts a copy, leaving the shared list alone; equal depths keep the list's order.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

float Camera::TanHalfFov() const {
    float fov = std::clamp(fieldOfView, 0.01f, 179.f);  // a degenerate angle never divides by zero
    return std::tan(fov * 0.5f * kDeg2Rad);
}

Ray Camera::ScreenPointToRay(Vec2 canvasPoint) const {
    Vec2 size = Canvas();
    // Maps 0..width to -1..1: x = 540 on a 1080 canvas gives 0, the centre.
    float ndcX = canvasPoint.x / size.x * 2 - 1;
    float ndcY = canvasPoint.y / size.y * 2 - 1;
    float t = TanHalfFov();
    Vec3 view{ndcX * t * aspect(), ndcY * t, 1};  // point on the plane one unit ahead
    Quat rot = transform().rotation().Normalized();
    // view has z = 1, so scaling by nearClip lands on the near plane. Distances along the ray
    // therefore count from there, not from the camera.
    Vec3 origin = transform().position() + rot * (view * nearClip);
    return {origin, (rot * view).Normalized()};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 view = transform().rotation().Normalized().Inverse() * (world - transform().position());
    Vec2 size = Canvas();
    // Dividing by this depth would blow up, so the canvas centre stands in for x and y.
    if (std::fabs(view.z) < 1e-7f) return {size.x * 0.5f, size.y * 0.5f, view.z};  // on the camera plane
    float t = TanHalfFov();
    float ndcX = view.x / (view.z * t * aspect());
    float ndcY = view.y / (view.z * t);
    return {(ndcX + 1) * 0.5f * size.x, (ndcY + 1) * 0.5f * size.y, view.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 size = Canvas();
    float ndcX = screen.x / size.x * 2 - 1;
    float ndcY = screen.y / size.y * 2 - 1;
    float t = TanHalfFov();
    // At 60 degrees and depth 10, the top edge (ndcY = 1) lies 0.577 * 10 = 5.77 units above the
    // axis.
    Vec3 view{ndcX * t * aspect() * screen.z, ndcY * t * screen.z, screen.z};
    return transform().position() + transform().rotation().Normalized() * view;
}

}  // namespace engine
