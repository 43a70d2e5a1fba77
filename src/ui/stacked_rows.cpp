/*
 * Packs the active rows by adding up their heights in y, which grows downwards.
 */
#include "ui/stacked_rows.h"

#include "platform/core/game_object.h"

namespace verdict {

void StackedRows::Arrange() {
    float y = top;
    bool any = false;
    for (const auto& handle : rows) {
        auto* row = handle.get();
        if (!row || !row->gameObject().activeSelf()) continue;
        // With top 10, spacing 5 and heights 40 and 60, the rows sit at -10 and -55.
        if (any) y += spacing;
        row->anchoredPosition.y = -y;
        y += row->sizeDelta.y;
        any = true;
    }
    if (auto* p = panel.get()) p->sizeDelta.y = y + bottom;
}

}  // namespace verdict
