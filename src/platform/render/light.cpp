#include "platform/render/light.h"

#include "platform/core/world.h"

namespace engine {

Vec3 Light::direction() const {
    return transform().forward();
}

Light* Light::Primary() {
    if (!World::current) return nullptr;
    for (Light* l : World::current->FindObjectsOfType<Light>())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

}  // namespace engine
