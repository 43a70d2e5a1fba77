#pragma once

// The JSON-library side of the reader, for the few readers that walk a document themselves (tables
// keyed by name, files of id -> text). Records and everything else include json_reader.h only.

#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/store/json_reader.h"

namespace engine {

// Parses `text`; a syntax error (a truncated file included) throws ContentError
// "fileName:line:column: what", line and column counted from 1, columns in bytes.
nlohmann::json ParseJson(std::string_view text, std::string_view fileName);

// The library's value behind a JsonValue.
inline const nlohmann::json& JsonOf(const JsonValue& value) {
    return *static_cast<const nlohmann::json*>(value.node);
}

namespace json_detail {
[[noreturn]] void ThrowTypeError(std::string_view fileName, const JsonPath& path, std::string_view expected,
                                 const nlohmann::json& found);
}  // namespace json_detail

// Reads an already parsed document (a record, a vector, or a plain value) into `out`.
template <class T>
void ReadJson(const nlohmann::json& json, T& out, std::string_view fileName) {
    const JsonPath root;
    if (json.is_null()) return;
    json_detail::ReadValue(JsonValue{&json, fileName, root}, out);
}

}  // namespace engine
