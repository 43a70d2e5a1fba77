// Arguments: typed, checked access to the fields of one driver request. Every mistake (an
// unknown field, a field of the wrong type) becomes a CommandError whose message names the
// command and the field, so a QA script learns what it got wrong.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::driver {

// Answered as {"ok":false,"error":what()}; the driver goes on with the next line.
class CommandError : public std::runtime_error {
public:
    explicit CommandError(const std::string& message) : std::runtime_error(message) {}
};

class Arguments {
public:
    // request: the whole request object; allowed: the fields this command takes besides "cmd".
    Arguments(const nlohmann::ordered_json& request, std::string_view command,
              std::initializer_list<std::string_view> allowed);

    bool Has(std::string_view field) const;
    // Each getter: nullopt when the field is absent; CommandError when it holds another type.
    std::optional<int64_t> Integer(std::string_view field) const;
    std::optional<double> Number(std::string_view field) const;  // finite
    std::optional<std::string> String(std::string_view field) const;
    std::optional<bool> Bool(std::string_view field) const;
    const nlohmann::ordered_json* Raw(std::string_view field) const;

    // Exactly one of the fields must be present; returns which.
    std::string_view ExactlyOneOf(std::initializer_list<std::string_view> fields) const;

    const std::string& command() const { return command_; }
    [[noreturn]] void Fail(std::string_view message) const;

private:
    [[noreturn]] void WrongType(std::string_view field, std::string_view expected) const;

    const nlohmann::ordered_json& request_;
    std::string command_;
};

// "string", "number", "object", ... for error messages.
std::string_view JsonTypeName(const nlohmann::ordered_json& value);

}  // namespace engine::driver
