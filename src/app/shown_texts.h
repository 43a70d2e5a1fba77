// Every English text a player can read, with the file and place it comes from: the case files,
// the dates, the minor offenders' sheets, the small dilemmas' quarrels (dilemmas.json), the
// special-case table, the interface texts, the shown line tables and the few labels the code
// writes itself. The English text is the
// localization key, so this is the list the English localization file must cover.
#pragma once

#include <string>
#include <vector>

#include "content/content_report.h"
#include "platform/store/text_resources.h"

namespace verdict {

struct ShownText {
    std::string text;   // as the game looks it up (markers such as "{ShowAd}" removed)
    std::string file;   // relative to the data folder; empty for a label of the code
    std::string place;  // JSON path
};

// Labels the code shows as it writes them ("Name: ", "Day {0}" ...).
const std::vector<std::string>& FixedLabels();

// Texts without any letter are looked up as numbers and left out. A missing file has no texts;
// one that cannot be read is reported as a problem and skipped, and the others are still listed.
std::vector<ShownText> CollectShownTexts(const engine::TextResources& data, ContentReport& report);

}  // namespace verdict
