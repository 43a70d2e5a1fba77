// StackedRows: lays the active rows of a panel out top-down with even gaps, so rows that a
// group hides leave no holes, and fits the panel's height to them (plus room kept at the
// bottom for its close button). Runs when enabled and after every frame's updates, since
// other components show and hide rows when the panel opens.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/rect_transform.h"

namespace verdict {

class StackedRows : public engine::Component {
public:
    std::vector<engine::Handle<engine::RectTransform>> rows;  // top-anchored, in order
    float top = 170;            // canvas px from the panel's top to the first row
    float spacing = 20;         // canvas px between rows
    float bottomReserve = 230;  // canvas px below the last row

    void Layout();

protected:
    void OnEnable() override { Layout(); }
    void LateUpdate() override { Layout(); }
};

}  // namespace verdict
