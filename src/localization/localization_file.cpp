/*
 * Parses one localization file into key and value pairs, and refuses a file without the "items"
 * list.
 */
#include "localization/localization_file.h"

#include "platform/store/errors.h"

namespace verdict {

void LocalizationItem::ReadFields(engine::JsonFields& f) {
    f.Field("key", key);
    f.Field("value", value);
}

void LocalizationFile::ReadFields(engine::JsonFields& f) {
    // Remembered separately because an absent list and an empty one both leave items empty; only
    // the absent one is an error.
    hasItems = f.Has("items");
    f.Field("items", items);
}

LocalizationFile ReadLocalizationFile(std::string_view text, std::string_view fileName) {
    auto file = engine::ParseJsonAs<LocalizationFile>(text, fileName);
    if (!file.hasItems)
        throw engine::ContentError(std::string(fileName) + ": $.items: the list of texts is missing");
    return file;
}

}  // namespace verdict
