// The text widgets of the game as it builds them: the case scene with every phase template, the
// bonus phases and the lobby are built headless, and every text widget is noted with its box.
// The localization check measures each translation in the widgets that show it: interface texts
// in the labels that show their key, case content in the widgets marked with its kind.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/text_layout.h"

namespace verdict {

struct TextBox {
    std::string widget;  // object path
    float width = 0, height = 0, fontSize = 48, minFontSize = 0, lineSpacing = 1;
    bool wrap = true, bold = false, richText = true;
    int horizontal = 1, vertical = 1;

    // The block of `text` in this box, in `font`.
    engine::TextBlock Block(std::string_view text, std::string_view font) const;
};

struct TextCensus {
    std::map<std::string, std::vector<TextBox>> byKind;  // ShownTextKind::kind -> boxes
    std::map<std::string, std::vector<TextBox>> byKey;   // normalised English key of a label -> boxes
    std::string failure;                                 // why nothing was measured (empty: all went well)
};

// Starts the game on `dataDir` with a throw-away save folder; never throws.
TextCensus TakeTextCensus(const std::filesystem::path& dataDir);

}  // namespace verdict
