// SdlError: SDL (or one of its libraries) refused something the backend needs.
#pragma once

#include <stdexcept>
#include <string>

namespace engine::sdl {

class SdlError : public std::runtime_error {
public:
    explicit SdlError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine::sdl
