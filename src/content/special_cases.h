// The special-case table: display name, job line and full name of every special location,
// read from special_cases.json (the boot keeps it in GroupHandler::rvCasesInfo).
//
//   {"cases":[{"location":"ss1","textName":...,"job":...,"fullName":...}, ...]}
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/special_case_info.h"
#include "platform/store/text_resources.h"

namespace verdict {

inline constexpr std::string_view kSpecialCasesFile = "special_cases.json";

// Every special location (`locations`: "ss1" ... "ss11") must have exactly one entry. Throws
// ContentError naming the file and the JSON path of a missing, unknown or repeated location.
SpecialCaseTable ReadSpecialCases(std::string_view text, std::string_view fileName,
                                  const std::vector<std::string>& locations);

// Reads the shipped file. Throws ContentError when it is missing or broken.
SpecialCaseTable LoadSpecialCases(const engine::TextResources& resources,
                                  const std::vector<std::string>& locations);

}  // namespace verdict
