#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// The saved progress cannot be opened, read or written. The message is meant for the player's eyes: it
// names the file and says what to do.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const std::string& message) : std::runtime_error(message) {}
};

// Shipped data is broken or asked for in a way that is not allowed. The message names the file and the
// place (line and column, or a JSON path).
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
