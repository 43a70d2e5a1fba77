// The English texts of the interface (labels, titles, popups), by id, read from the text
// files under data/text/. The English text is also the localization key, so screens show
// Localize(InterfaceText::Get("lobby.play")).
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/store/text_resources.h"

namespace verdict {

class InterfaceText {
public:
    // Reads every "text/<area>.json" listed in "text/index.json" (a JSON array of area names);
    // each file is a flat object of id -> English text, and ids are prefixed "<area>.".
    // Throws ContentError for a malformed file or an id defined twice.
    static void Load(const engine::TextResources& resources);
    // The English text of an id; the id itself (logged once) when it is unknown.
    static std::string Get(std::string_view id);
    static void Clear();  // forgets every text (tests)
};

}  // namespace verdict
