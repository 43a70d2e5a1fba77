// StackedRows: keeps a column of rows packed. The active rows stand one below the other from
// the top of the panel and the panel's height follows them, so a row hidden for this player (a
// toggle of another group, the legal links that give way to the privacy settings) leaves no gap.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/rect_transform.h"

namespace verdict {

class StackedRows : public engine::Component {
public:
    std::vector<engine::Handle<engine::RectTransform>> rows;  // top to bottom, anchored to the top
    engine::Handle<engine::RectTransform> panel;              // resized to fit; may be empty
    float top = 0;      // canvas px from the panel's top edge to the first row
    float spacing = 0;  // canvas px between two rows
    float bottom = 0;   // canvas px from the last row to the panel's bottom edge

    void Arrange();

protected:
    void OnEnable() override { Arrange(); }
    void LateUpdate() override { Arrange(); }  // rows come and go while the panel is open
};

}  // namespace verdict
