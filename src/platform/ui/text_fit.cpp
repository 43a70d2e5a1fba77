// A Text widget's own layout: its box, font and sizes as the text model sees them. The painter
// draws this layout scaled to the screen, so what the driver and the checks measure is what shows.
#include "platform/core/rect_transform.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/widgets.h"

namespace engine {

TextBlock BlockOf(const Text& t) {
    TextBlock block;
    block.text = t.text;
    block.richText = t.richText;
    block.font = t.font;
    block.size = t.fontSize;
    block.minSize = t.minFontSize;
    block.bold = t.bold;
    const int a = int(t.alignment);
    block.horizontal = a % 3;
    block.vertical = a / 3;
    block.wrap = t.wrap;
    block.lineSpacing = t.lineSpacing;
    if (const RectTransform* rt = t.rectTransform()) {
        const Rect r = rt->rect();
        block.width = std::max(0.f, r.w);
        block.height = std::max(0.f, r.h);
    }
    return block;
}

const TextLayout& Text::Layout() const {
    return CachedLayout(BlockOf(*this));
}

bool Text::Fits() const {
    return text.empty() || Layout().fits();
}

}  // namespace engine
