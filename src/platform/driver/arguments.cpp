/*
 * Reads the fields of one request and turns each mistake into a CommandError. The constructor
 * compares the request's keys with the command's allowed list, so an unknown field fails before a
 * getter can run. The getters look their field up through Raw, answer nullopt when it is absent
 * and check its JSON type before converting it. Only a reference to the request is kept, so the
 * request must outlive the Arguments object.
 */
#include "platform/driver/arguments.h"

#include <cmath>
#include <limits>

namespace engine::driver {

using json = nlohmann::ordered_json;

std::string_view JsonTypeName(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "boolean";
        // The library stores signed and unsigned integers as different types; a script sees one
        // "integer".
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "integer";
        case json::value_t::number_float:
            return "number";
        case json::value_t::string:
            return "string";
        case json::value_t::array:
            return "array";
        case json::value_t::object:
            return "object";
        default:
            return "value";
    }
}

Arguments::Arguments(const json& request, std::string_view command,
                     std::initializer_list<std::string_view> allowed)
    : request_(request), command_(command) {
    for (const auto& [key, value] : request.items()) {
        if (key == "cmd") continue;
        bool known = false;
        for (std::string_view a : allowed) known = known || a == key;
        if (!known) Fail("unknown argument '" + key + "'");
    }
}

void Arguments::Fail(std::string_view message) const {
    throw CommandError(command_ + ": " + std::string(message));
}

void Arguments::WrongType(std::string_view field, std::string_view expected) const {
    // The const operator[] requires the key to exist, so call this only for a field already found
    // in the request.
    Fail("'" + std::string(field) + "' must be " + std::string(expected) + ", got " +
         std::string(JsonTypeName(request_[std::string(field)])));
}

bool Arguments::Has(std::string_view field) const {
    return request_.contains(field);
}

const json* Arguments::Raw(std::string_view field) const {
    auto it = request_.find(field);
    // The pointer leads into the request itself. A field holding null counts as present, so a
    // typed getter rejects it with "got null" instead of returning nullopt.
    return it == request_.end() ? nullptr : &*it;
}

std::optional<int64_t> Arguments::Integer(std::string_view field) const {
    const json* v = Raw(field);
    if (!v) return std::nullopt;
    // Parsed non-negative integers arrive as unsigned, so the range is checked before the cast:
    // 9223372036854775807 passes, 9223372036854775808 fails.
    if (v->is_number_unsigned()) {
        auto u = v->get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int64_t>::max()))
            Fail("'" + std::string(field) + "' is too large");
        return int64_t(u);
    }
    // A number written as 3.0 is stored as a float and is rejected here.
    if (!v->is_number_integer()) WrongType(field, "an integer");
    return v->get<int64_t>();
}

std::optional<double> Arguments::Number(std::string_view field) const {
    const json* v = Raw(field);
    if (!v) return std::nullopt;
    // Integers count as numbers too: 3 is returned as 3.0.
    if (!v->is_number()) WrongType(field, "a number");
    double d = v->get<double>();
    if (!std::isfinite(d)) Fail("'" + std::string(field) + "' must be finite");
    return d;
}

std::optional<std::string> Arguments::String(std::string_view field) const {
    const json* v = Raw(field);
    if (!v) return std::nullopt;
    if (!v->is_string()) WrongType(field, "a string");
    return v->get<std::string>();
}

std::optional<bool> Arguments::Bool(std::string_view field) const {
    const json* v = Raw(field);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) WrongType(field, "a boolean");
    return v->get<bool>();
}

std::string_view Arguments::ExactlyOneOf(std::initializer_list<std::string_view> fields) const {
    std::string_view found;
    std::string names;
    int count = 0;
    for (std::string_view f : fields) {
        if (!names.empty()) names += ", ";
        names += "'" + std::string(f) + "'";
        if (Has(f)) {
            found = f;
            ++count;
        }
    }
    // None and several fail with the same message. The returned view shares the text the caller
    // passed in.
    if (count != 1) Fail("give exactly one of " + names);
    return found;
}

}  // namespace engine::driver
