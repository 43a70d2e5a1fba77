/*
 * Lists renderers with the current Rendering while they are enabled and works out their boxes.
 * WorldBox carries the local bounds of the concrete renderer into the world. For WorldText those
 * bounds come from the layout that BlockOf describes, so they follow the laid-out text and not the
 * full text box.
 */
#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/render/rendering.h"
#include "platform/ui/text_layout.h"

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
    // A mirrored object has a negative scale, and fabs keeps its half extents positive.
    return {t.TransformPoint(local.center),
            t.rotation().Normalized(),
            {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)}};
}

Bounds MeshRenderer::localBounds() const {
    if (shape == Shape::Quad) return {{}, {size.x, size.y, 0}};
    return {{}, size};
}

float WorldText::BoxLeft() const {
    return alignment == Align::Left ? 0 : alignment == Align::Center ? -boxWidth * 0.5f : -boxWidth;
}

Bounds WorldText::localBounds() const {
    const TextLayout& layout = CachedLayout(BlockOf(*this));
    // Centred text 3 wide in a box 4 wide starts at -2 + 0.5 = -1.5, which puts its middle at 0.
    const float left = BoxLeft() + (alignment == Align::Left     ? 0
                                    : alignment == Align::Center ? (boxWidth - layout.width) * 0.5f
                                                                 : boxWidth - layout.width);
    return {{left + layout.width * 0.5f, 0, 0}, {layout.width, layout.height, 0}};
}

TextBlock BlockOf(const WorldText& t) {
    TextBlock block;
    block.text = t.text;
    block.font = t.font;
    block.size = t.fontSize;
    block.minSize = t.minFontSize;
    block.horizontal = t.alignment == WorldText::Align::Left     ? 0
                       : t.alignment == WorldText::Align::Center ? 1
                                                                 : 2;
    block.vertical = 1;
    // A box width of zero or less means one without a limit, so wrapping is off and the width
    // passed on is 0.
    block.wrap = t.boxWidth > 0;
    block.width = std::max(0.f, t.boxWidth);
    block.height = std::max(0.f, t.boxHeight);
    return block;
}

}  // namespace engine
