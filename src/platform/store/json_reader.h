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
//   auto file = engine::ParseJsonAs<ScenariosFile>(text, "s1.json");
//
// Field types: bool, int, float, std::string, records, and std::vector of any of these (nested freely).
// A missing key or null keeps the field's default; unknown keys are ignored; a value of the wrong type
// throws ContentError naming the file and the JSON path ("s1.json: $.scenarios[0].age: expected an
// integer, found a string").
//
// This header is all a record needs and stays free of the JSON library; readers that walk a document
// themselves include json_document.h.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Where a value sits inside its file, as a chain of stack frames; rendered only for an error message.
struct JsonPath {
    const JsonPath* parent = nullptr;  // null at the root "$"
    std::string_view key;              // object member, when not an index
    std::size_t index = 0;             // array element, when isIndex
    bool isIndex = false;

    std::string ToString() const;
};

// One value of a parsed document and where it sits. `node` is the library's value; only the reader
// (json_reader.cpp, json_document.h) looks inside.
struct JsonValue {
    const void* node = nullptr;
    std::string_view fileName;
    const JsonPath& path;
};

class JsonFields;

template <class T>
concept JsonRecord = requires(T& record, JsonFields& fields) {
    record.ReadFields(fields);
};

namespace json_detail {

// A borrowed callable, so the templates below reach the reader without allocating.
template <class Signature>
class FunctionRef;
template <class R, class... Args>
class FunctionRef<R(Args...)> {
public:
    template <class F>
    FunctionRef(F& f)
        : object_(std::addressof(f)), call_([](void* o, Args... args) -> R {
              return (*static_cast<F*>(o))(std::forward<Args>(args)...);
          }) {}
    R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

private:
    void* object_;
    R (*call_)(void*, Args...);
};

void ReadValue(const JsonValue& value, bool& out);
void ReadValue(const JsonValue& value, int& out);
void ReadValue(const JsonValue& value, float& out);
void ReadValue(const JsonValue& value, std::string& out);
template <class T>
void ReadValue(const JsonValue& value, std::vector<T>& out);
template <JsonRecord T>
void ReadValue(const JsonValue& value, T& out);

// An array: `size` gets its length, then `element` each element in order (null for a null one).
void ReadArray(const JsonValue& value, FunctionRef<void(std::size_t)> size,
               FunctionRef<void(const JsonValue*)> element);
// An object: `read` gets its fields.
void ReadObject(const JsonValue& value, FunctionRef<void(JsonFields&)> read);
// Parses `text` and hands over the root, unless the document is null.
void ReadDocument(std::string_view text, std::string_view fileName, FunctionRef<void(const JsonValue&)> read);

}  // namespace json_detail

// Handed to a record's ReadFields: maps the keys of one JSON object onto the record's fields.
class JsonFields {
public:
    explicit JsonFields(const JsonValue& object) : object_(object) {}  // `object` holds an object

    template <class T>
    void Field(std::string_view key, T& out) {
        const void* node = Find(key);
        if (!node) return;
        const JsonPath here{&object_.path, key};
        json_detail::ReadValue(JsonValue{node, object_.fileName, here}, out);
    }

    // Whether Field(key, ...) would set anything: the key is present and not null.
    bool Has(std::string_view key) const { return Find(key) != nullptr; }

    std::string_view fileName() const { return object_.fileName; }
    const JsonPath& path() const { return object_.path; }
    const JsonValue& value() const { return object_; }

private:
    const void* Find(std::string_view key) const;  // null when missing or null

    JsonValue object_;
};

namespace json_detail {

// Null elements become default values, as a null field keeps its default.
template <class T>
void ReadValue(const JsonValue& value, std::vector<T>& out) {
    std::vector<T> items;
    auto size = [&items](std::size_t n) { items.reserve(n); };
    auto element = [&items](const JsonValue* json) {
        T item{};  // a local, not items[i]: std::vector<bool> hands out no bool&
        if (json) ReadValue(*json, item);
        items.push_back(std::move(item));
    };
    ReadArray(value, size, element);
    out = std::move(items);
}

template <JsonRecord T>
void ReadValue(const JsonValue& value, T& out) {
    auto read = [&out](JsonFields& fields) { out.ReadFields(fields); };
    ReadObject(value, read);
}

}  // namespace json_detail

// Parses `text` (a syntax error, a truncated file included, throws ContentError
// "fileName:line:column: what", line and column counted from 1, columns in bytes) and reads it into a
// fresh T: a record, a vector, or a plain value.
template <class T>
T ParseJsonAs(std::string_view text, std::string_view fileName) {
    T out{};
    auto read = [&out](const JsonValue& root) { json_detail::ReadValue(root, out); };
    json_detail::ReadDocument(text, fileName, read);
    return out;
}

}  // namespace engine
