// Rendering: what the window draws and the game looks through, as it enables itself: cameras,
// lights, renderers, particle effects and paint layers. The engine keeps one; the frame and the
// window walk these lists instead of searching the world.
#pragma once

#include "platform/core/enabled_list.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/paint_layer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/renderer.h"

namespace engine {

class Rendering {
public:
    static inline Rendering* current = nullptr;

    EnabledList<Camera, &Camera::listSlot_> cameras;
    EnabledList<Light, &Light::listSlot_> lights;
    EnabledList<Renderer, &Renderer::listSlot_> renderers;
    EnabledList<ParticleEffect, &ParticleEffect::listSlot_> particles;
    EnabledList<PaintLayer, &PaintLayer::listSlot_> paintLayers;
};

}  // namespace engine
