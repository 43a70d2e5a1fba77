// The line tables as the game ships them (data/text/), for tests of the phases that draw from them.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/line_tables.h"

namespace verdict::testing {

inline LineTables ShippedLineTables(std::string_view file, const std::vector<std::string>& required) {
    std::ifstream in(std::filesystem::path(VERDICT_SOURCE_DIR) / "data" / file);
    std::stringstream text;
    text << in.rdbuf();
    return ReadLineTables(text.str(), file, required);
}

}  // namespace verdict::testing
