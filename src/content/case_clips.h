// The voice clips a case file names: every non-empty audioName with its line and its place.
// The names a case uses are the clips it declares; the voice files behind them are optional.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/content_report.h"
#include "content/records.h"

namespace verdict {

struct ClipUse {
    std::string name;
    std::string text;   // the line the clip speaks
    std::string place;  // JSON path of the audioName
};

// Lines, then green answers, then red answers; `where` is the conversation's JSON path.
std::vector<ClipUse> ConversationClipUses(const DialogEventC& dialog, std::string_view where);
// Every clip of one case: its conversations, subpoena phrases and court lines.
std::vector<ClipUse> CaseClipUses(const ScenarioJson& scenario, std::string_view root = "$.scenarios[0]");
// The distinct names of a case, in the order they are first used.
std::vector<std::string> DeclaredClipNames(const ScenarioJson& scenario);

// A clip name stands for one line: a name used twice is a problem (the second line would speak
// the first one's words).
void CheckClipNamesUnique(const std::vector<ClipUse>& uses, std::string_view fileName, ContentReport& report);

}  // namespace verdict
