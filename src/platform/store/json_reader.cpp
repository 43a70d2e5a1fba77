/*
 * Turns JSON text into plain fields, with errors that say where the trouble sits. ReadDocument
 * parses through ParseJson and hands the root to a callback; ReadObject and ReadArray then walk
 * down, calling back into the header's templates, until a scalar ReadValue checks the type and
 * stores the result. Each level adds a JsonPath frame on the stack that points at its parent, so
 * frames, nodes and the parsed document are usable only while the read is running. Syntax errors
 * report line and column, while type errors report the path.
 */
#include "platform/store/json_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "platform/store/errors.h"
#include "platform/store/json_document.h"

namespace engine {

namespace {

// nlohmann's messages read "[json.exception.parse_error.101] parse error at line 1, column 2: what" or
// "[json.exception.out_of_range.406] what"; the position is ours to report, so keep only the what.
std::string LibraryReason(const std::string& message) {
    // The space matters: the bracketed id spells parse_error with an underscore, so the match
    // lands on the sentence after it, and the next ": " ends the position.
    const std::size_t at = message.find("parse error");
    if (at != std::string::npos) {
        const std::size_t colon = message.find(": ", at);
        if (colon != std::string::npos) return message.substr(colon + 2);
    }
    if (message.starts_with("[json.exception.")) {
        const std::size_t end = message.find("] ");
        if (end != std::string::npos) return message.substr(end + 2);
    }
    return message;
}

// Where the parser gave up, for the errors that reach the handler but are thrown without a byte
// offset (a number too large for a double). Reads nothing into memory.
class ErrorPosition : public nlohmann::json_sax<nlohmann::json> {
public:
    std::size_t offset = 0;  // of the first byte of the offending token

    // Each value event returns true because false would stop the parser before it reaches the
    // error.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::json::exception&) override {
        // The position counts the bytes read up to the end of the token: position 12 with a 5-byte
        // token gives offset 7. The min keeps the unsigned subtraction from wrapping.
        offset = position - std::min(position, lastToken.size());
        return false;
    }
};

[[noreturn]] void ThrowAt(std::string_view text, std::string_view fileName, std::size_t offset,
                          const std::string& reason) {
    // An offset past the end is pulled back to the text's size, so a truncated file is reported
    // just after its last byte.
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const std::size_t line = 1 + std::size_t(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    // For "{\n  x" and offset 4, one newline precedes, so the line is 2; it sits at index 1, the
    // line starts at 2, and the column is 4 - 2 + 1 = 3.
    const std::size_t column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    throw ContentError(std::string(fileName) + ":" + std::to_string(line) + ":" + std::to_string(column) +
                       ": " + reason);
}

// Decides whether a key can follow a dot in a path. max_age can; an empty key, 2nd or a-b needs
// brackets and quotes. The casts are there because the ctype functions are undefined for negative
// char values.
bool IsPlainKey(std::string_view key) {
    if (key.empty() || std::isdigit(static_cast<unsigned char>(key.front()))) return false;
    return std::all_of(key.begin(), key.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

std::string Describe(const nlohmann::json& json) {
    switch (json.type()) {
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            // Numbers are shown with their value, since a range error would be puzzling without
            // it.
            return "the number " + json.dump();
        default:
            return "an unsupported value";
    }
}

}  // namespace

nlohmann::json ParseJson(std::string_view text, std::string_view fileName) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // `byte` counts the characters read, the offending one included; past the end when truncated.
        ThrowAt(text, fileName, e.byte == 0 ? 0 : e.byte - 1, LibraryReason(e.what()));
    } catch (const nlohmann::json::exception& e) {
        // parse_error derives from exception, so its handler has to come first. The text is parsed
        // a second time here just to learn the offset, which stays 0, hence 1:1, if no error event
        // arrives.
        ErrorPosition where;
        nlohmann::json::sax_parse(text.begin(), text.end(), &where);
        ThrowAt(text, fileName, where.offset, LibraryReason(e.what()));
    }
}

std::string JsonPath::ToString() const {
    std::string tail;
    // Walks from the value up to the root, so each step goes in at the front: ".age", then
    // "[0].age", then ".scenarios[0].age". The root frame has no parent and adds nothing but the
    // "$".
    for (const JsonPath* p = this; p->parent != nullptr; p = p->parent) {
        std::string step;
        if (p->isIndex) {
            step = "[" + std::to_string(p->index) + "]";
        } else if (IsPlainKey(p->key)) {
            step = "." + std::string(p->key);
        } else {
            // Dumping the key as a JSON string adds the quotes and escapes any inside it: a-b
            // becomes ["a-b"].
            step = "[" + nlohmann::json(std::string(p->key)).dump() + "]";
        }
        tail.insert(0, step);
    }
    return "$" + tail;
}

const void* JsonFields::Find(std::string_view key) const {
    const nlohmann::json& json = JsonOf(object_);
    auto it = json.find(key);
    // Treating null like a missing key here is what makes Field keep the default and Has answer
    // false. The pointer returned leads into the parsed document and must not outlive it.
    if (it == json.end() || it->is_null()) return nullptr;
    return &*it;
}

namespace json_detail {

// Declared ahead because the JsonValue overloads below forward to them. That split lets the header
// offer overloads that never mention the library's type.
void ReadValue(const nlohmann::json& json, bool& out, std::string_view fileName, const JsonPath& path);
void ReadValue(const nlohmann::json& json, int& out, std::string_view fileName, const JsonPath& path);
void ReadValue(const nlohmann::json& json, float& out, std::string_view fileName, const JsonPath& path);
void ReadValue(const nlohmann::json& json, std::string& out, std::string_view fileName, const JsonPath& path);

void ReadValue(const JsonValue& value, bool& out) {
    ReadValue(JsonOf(value), out, value.fileName, value.path);
}
void ReadValue(const JsonValue& value, int& out) {
    ReadValue(JsonOf(value), out, value.fileName, value.path);
}
void ReadValue(const JsonValue& value, float& out) {
    ReadValue(JsonOf(value), out, value.fileName, value.path);
}
void ReadValue(const JsonValue& value, std::string& out) {
    ReadValue(JsonOf(value), out, value.fileName, value.path);
}

void ReadArray(const JsonValue& value, FunctionRef<void(std::size_t)> size,
               FunctionRef<void(const JsonValue*)> element) {
    const nlohmann::json& json = JsonOf(value);
    if (!json.is_array()) ThrowTypeError(value.fileName, value.path, "an array", json);
    // The length comes before the first element so that the caller can reserve room once.
    size(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (json[i].is_null()) {
            // A null element is still announced, so later elements keep their index.
            element(nullptr);
            continue;
        }
        // This frame lives for one iteration and borrows the parent's path, so the callback must
        // not keep the item.
        const JsonPath here{&value.path, {}, i, true};
        const JsonValue item{&json[i], value.fileName, here};
        element(&item);
    }
}

void ReadObject(const JsonValue& value, FunctionRef<void(JsonFields&)> read) {
    const nlohmann::json& json = JsonOf(value);
    // JsonFields expects an object, so the check has to come before it is built.
    if (!json.is_object()) ThrowTypeError(value.fileName, value.path, "an object", json);
    JsonFields fields(value);
    read(fields);
}

void ReadDocument(std::string_view text, std::string_view fileName,
                  FunctionRef<void(const JsonValue&)> read) {
    // This local owns every node the callback sees; whatever the callback keeps must be copied
    // out.
    const nlohmann::json json = ParseJson(text, fileName);
    // The callback is skipped for a null document, which leaves ParseJsonAs returning its default
    // T.
    if (json.is_null()) return;
    const JsonPath root;
    read(JsonValue{&json, fileName, root});
}

void ThrowTypeError(std::string_view fileName, const JsonPath& path, std::string_view expected,
                    const nlohmann::json& found) {
    // The path is rendered only here, so successful reads never pay for building the text.
    throw ContentError(std::string(fileName) + ": " + path.ToString() + ": expected " +
                       std::string(expected) + ", found " + Describe(found));
}

void ReadValue(const nlohmann::json& json, bool& out, std::string_view fileName, const JsonPath& path) {
    // Nothing is converted: 0, 1 and "true" are all refused, and out keeps its value when this
    // throws.
    if (!json.is_boolean()) ThrowTypeError(fileName, path, "true or false", json);
    out = json.get<bool>();
}

void ReadValue(const nlohmann::json& json, int& out, std::string_view fileName, const JsonPath& path) {
    constexpr std::int64_t kMin = std::numeric_limits<int>::min();
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    if (json.is_number_integer()) {  // signed or unsigned
        constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
        constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
        // Unsigned values are compared as 64-bit unsigned, because one above the signed 64-bit
        // maximum would not survive get<int64_t>. 3000000000 exceeds 2147483647 and is refused; -5
        // takes the signed branch.
        const bool fits = json.is_number_unsigned()
                              ? json.get<std::uint64_t>() <= static_cast<std::uint64_t>(kIntMax)
                              : json.get<std::int64_t>() >= kIntMin && json.get<std::int64_t>() <= kIntMax;
        if (!fits) ThrowTypeError(fileName, path, "a 32-bit integer", json);
        out = json.get<int>();
        return;
    }
    // 50.0 is an integer written with a point; 2.5 is not.
    if (json.is_number_float()) {
        const double value = json.get<double>();
        // The range is tested before the cast, since converting an out-of-range double to int is
        // undefined. 1e3 passes as 1000; 2.5 fails the trunc test and 3e9 the range, and both end
        // in the error below.
        if (std::trunc(value) == value && value >= kMin && value <= kMax) {
            out = static_cast<int>(value);
            return;
        }
    }
    ThrowTypeError(fileName, path, "an integer", json);
}

void ReadValue(const nlohmann::json& json, float& out, std::string_view fileName, const JsonPath& path) {
    if (!json.is_number()) ThrowTypeError(fileName, path, "a number", json);
    const double value = json.get<double>();
    // Compared as a double, before narrowing: 1e39 is beyond the largest float, about 3.4e38.
    // Integers are accepted as well, and extra precision is rounded away.
    if (std::abs(value) > std::numeric_limits<float>::max()) {
        ThrowTypeError(fileName, path, "a number in the range of a float", json);
    }
    out = static_cast<float>(value);
}

void ReadValue(const nlohmann::json& json, std::string& out, std::string_view fileName,
               const JsonPath& path) {
    if (!json.is_string()) ThrowTypeError(fileName, path, "a string", json);
    // get_ref avoids a temporary string; the assignment makes out's own copy, which may outlive
    // the document.
    out = json.get_ref<const std::string&>();
}

}  // namespace json_detail
}  // namespace engine
