// Display data of the special locations, read from the content at boot and shown on the
// selection page and in the case.
#pragma once

#include <map>
#include <string>

namespace verdict {

// One special location: display name, job line, full name.
struct SpecialCaseInfo {
    std::string textName, job, fullName;
};

// By location ("ss1" ... "ss11").
using SpecialCaseTable = std::map<std::string, SpecialCaseInfo>;

}  // namespace verdict
