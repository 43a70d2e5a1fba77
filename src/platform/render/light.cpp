/*
 * Lists enabled lights with the current Rendering and takes the front one as primary; without a
 * Rendering nothing is listed and there is no primary light.
 */
#include "platform/render/light.h"

#include "platform/core/transform.h"
#include "platform/render/rendering.h"

namespace engine {

Vec3 Light::direction() const {
    return transform().forward();
}

void Light::OnEnable() {
    if (Rendering::current) Rendering::current->lights.Add(*this);
}

void Light::OnDisable() {
    if (Rendering::current) Rendering::current->lights.Remove(*this);
}

Light* Light::Primary() {
    if (!Rendering::current || Rendering::current->lights.empty()) return nullptr;
    return Rendering::current->lights.items().front();
}

}  // namespace engine
