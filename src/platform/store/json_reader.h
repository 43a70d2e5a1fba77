#pragma once

// Reading shipped JSON into plain records.
//
// A record lists its fields once:
//
//   struct CriminalC {
//       std::string name;
//       int age = 0;
//       std::vector<std::string> crimes;
//       void ReadFields(engine::JsonFields& f) {
//           f.Field("name", name);
//           f.Field("age", age);
//           f.Field("crimes", crimes);
//       }
//   };
//
// Field types: bool, int, float, std::string, records, and std::vector of any of these (nested freely).
// A missing key or null keeps the field's default; unknown keys are ignored; a value of the wrong type
// throws ContentError naming the file and the JSON path ("s1.json: $.scenarios[0].age: expected an
// integer, found a string").

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Parses `text`; a syntax error (a truncated file included) throws ContentError
// "fileName:line:column: what", line and column counted from 1, columns in bytes.
nlohmann::json ParseJson(std::string_view text, std::string_view fileName);

// Where a value sits inside its file, as a chain of stack frames; rendered only for an error message.
struct JsonPath {
    const JsonPath* parent = nullptr;  // null at the root "$"
    std::string_view key;              // object member, when not an index
    std::size_t index = 0;             // array element, when isIndex
    bool isIndex = false;

    std::string ToString() const;
};

class JsonFields;

template <class T>
concept JsonRecord = requires(T& record, JsonFields& fields) {
    record.ReadFields(fields);
};

namespace json_detail {

[[noreturn]] void ThrowTypeError(std::string_view fileName, const JsonPath& path, std::string_view expected,
                                 const nlohmann::json& found);

void ReadValue(const nlohmann::json& json, bool& out, std::string_view fileName, const JsonPath& path);
void ReadValue(const nlohmann::json& json, int& out, std::string_view fileName, const JsonPath& path);
void ReadValue(const nlohmann::json& json, float& out, std::string_view fileName, const JsonPath& path);
void ReadValue(const nlohmann::json& json, std::string& out, std::string_view fileName, const JsonPath& path);
template <class T>
void ReadValue(const nlohmann::json& json, std::vector<T>& out, std::string_view fileName,
               const JsonPath& path);
template <JsonRecord T>
void ReadValue(const nlohmann::json& json, T& out, std::string_view fileName, const JsonPath& path);

}  // namespace json_detail

// Handed to a record's ReadFields: maps the keys of one JSON object onto the record's fields.
class JsonFields {
public:
    JsonFields(const nlohmann::json& object, std::string_view fileName, const JsonPath& path)
        : object_(object), fileName_(fileName), path_(path) {}

    template <class T>
    void Field(std::string_view key, T& out) {
        auto it = object_.find(key);
        if (it == object_.end() || it->is_null()) return;
        const JsonPath here{&path_, key};
        json_detail::ReadValue(*it, out, fileName_, here);
    }

    // Whether Field(key, ...) would set anything: the key is present and not null.
    bool Has(std::string_view key) const {
        auto it = object_.find(key);
        return it != object_.end() && !it->is_null();
    }

    std::string_view fileName() const { return fileName_; }
    const JsonPath& path() const { return path_; }

private:
    const nlohmann::json& object_;  // always an object
    std::string_view fileName_;
    const JsonPath& path_;
};

namespace json_detail {

// Null elements become default values, as a null field keeps its default.
template <class T>
void ReadValue(const nlohmann::json& json, std::vector<T>& out, std::string_view fileName,
               const JsonPath& path) {
    if (!json.is_array()) ThrowTypeError(fileName, path, "an array", json);
    std::vector<T> items;
    items.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        T item{};  // a local, not items[i]: std::vector<bool> hands out no bool&
        if (!json[i].is_null()) {
            const JsonPath here{&path, {}, i, true};
            ReadValue(json[i], item, fileName, here);
        }
        items.push_back(std::move(item));
    }
    out = std::move(items);
}

template <JsonRecord T>
void ReadValue(const nlohmann::json& json, T& out, std::string_view fileName, const JsonPath& path) {
    if (!json.is_object()) ThrowTypeError(fileName, path, "an object", json);
    JsonFields fields(json, fileName, path);
    out.ReadFields(fields);
}

}  // namespace json_detail

// Reads an already parsed document (a record, a vector, or a plain value) into `out`.
template <class T>
void ReadJson(const nlohmann::json& json, T& out, std::string_view fileName) {
    const JsonPath root;
    if (json.is_null()) return;
    json_detail::ReadValue(json, out, fileName, root);
}

// Parses `text` and reads it into a fresh T.
template <class T>
T ParseJsonAs(std::string_view text, std::string_view fileName) {
    T out{};
    ReadJson(ParseJson(text, fileName), out, fileName);
    return out;
}

}  // namespace engine
