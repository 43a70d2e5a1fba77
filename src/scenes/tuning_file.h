// Tuning values of a prefab, read from a JSON file of the data folder when the prefab is made.
// A missing file (or no data folder, as in tests of single parts) keeps the record's defaults
// with a warning; a malformed file throws ContentError naming the file and the place.
#pragma once

#include <string>
#include <string_view>

#include "platform/log/log.h"
#include "platform/store/json_reader.h"
#include "platform/store/resources.h"

namespace verdict {

// `fromFile`, when given, tells whether the values were read from the file.
template <engine::JsonRecord T>
T ReadTuningFile(std::string_view name, bool* fromFile = nullptr) {
    if (fromFile) *fromFile = false;
    if (!engine::HasResources()) {
        engine::Log::Warn("{}: no data folder installed; built-in values used", name);
        return T{};
    }
    auto text = engine::Resources().Load(name);
    if (!text) {
        engine::Log::Warn("{}: missing; built-in values used", name);
        return T{};
    }
    T values = engine::ParseJsonAs<T>(*text, name);
    if (fromFile) *fromFile = true;
    return values;
}

}  // namespace verdict
