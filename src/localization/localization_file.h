// One localization file: {"items": [{"key": <normalised English text>, "value": <translation>}]}.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/store/json_reader.h"

namespace verdict {

struct LocalizationItem {
    std::string key, value;
    void ReadFields(engine::JsonFields& f);
};

struct LocalizationFile {
    std::vector<LocalizationItem> items;  // in file order
    bool hasItems = false;
    void ReadFields(engine::JsonFields& f);
};

// Throws ContentError naming the file and the place for a malformed file or a missing list.
LocalizationFile ReadLocalizationFile(std::string_view text, std::string_view fileName);

}  // namespace verdict
