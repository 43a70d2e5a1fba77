#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/render/rendering.h"

namespace engine {

void Renderer::OnEnable() {
    if (Rendering::current) Rendering::current->renderers.Add(*this);
}

void Renderer::OnDisable() {
    if (Rendering::current) Rendering::current->renderers.Remove(*this);
}

OrientedBox Renderer::WorldBox() const {
    const Transform& t = transform();
    Bounds local = localBounds();
    Vec3 scale = t.lossyScale();
    Vec3 half = Scale(local.size, scale) * 0.5f;
    return {t.TransformPoint(local.center),
            t.rotation().Normalized(),
            {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)}};
}

Bounds MeshRenderer::localBounds() const {
    if (shape == Shape::Quad) return {{}, {size.x, size.y, 0}};
    return {{}, size};
}

Bounds WorldText::localBounds() const {
    size_t lines = 1, longest = 0, current = 0;
    for (char c : text) {
        const auto ch = static_cast<unsigned char>(c);
        if (ch == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        if ((ch & 0xC0) != 0x80) longest = std::max(longest, ++current);  // UTF-8 lead bytes only
    }
    float w = 0.55f * fontSize * float(longest), h = fontSize * float(lines);
    float cx = alignment == Align::Left ? w * 0.5f : alignment == Align::Right ? -w * 0.5f : 0;
    return {{cx, 0, 0}, {w, h, 0}};
}

}  // namespace engine
