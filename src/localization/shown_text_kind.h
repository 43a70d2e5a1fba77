// Which kind of content a text widget shows ("line.court", "answer", "evidence" ...), so the
// localization check can measure every translation of that kind in the very widget that shows
// it. Nothing in play reads it.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace verdict {

class ShownTextKind : public engine::Component {
public:
    std::string kind;
    std::string TypeName() const override { return "ShownTextKind"; }
};

}  // namespace verdict
