// The special-case table: display name, job line and full name of every special location,
// read from special_cases.json into GroupHandler::rvCasesInfo.
//
//   {"cases":[{"location":"ss1","textName":...,"job":...,"fullName":...}, ...]}
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "flow/group_handler.h"
#include "platform/store/text_resources.h"

namespace verdict {

inline constexpr std::string_view kSpecialCasesFile = "special_cases.json";

// Every special location ("ss1" ... "ss11") must have exactly one entry. Throws ContentError
// naming the file and the JSON path of a missing, unknown or repeated location.
std::map<std::string, SpecialCaseInfo> ReadSpecialCases(std::string_view text, std::string_view fileName);

// Reads the shipped file and replaces GroupHandler::rvCasesInfo. Throws ContentError (the table
// is left as it was).
void LoadSpecialCases(const engine::TextResources& resources);

}  // namespace verdict
