#pragma once

// A picture as the bytes of a PNG file, made in memory so the file can be written (and its errors
// seen) by the caller.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/pixel_image.h"

namespace engine::sdl {

// nullopt, with the reason in `error`, when the picture is empty or cannot be encoded.
std::optional<std::vector<std::uint8_t>> EncodePng(const PixelImage& image, std::string& error);

}  // namespace engine::sdl
