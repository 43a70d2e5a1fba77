// PixelImage: a frame read back from the renderer, for tests, benchmarks and screenshots.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace engine::sdl {

struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, rows from the top

    uint32_t Raw(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    Color At(int x, int y) const {
        uint32_t p = Raw(x, y);
        return {float((p >> 16) & 0xFF) / 255.f, float((p >> 8) & 0xFF) / 255.f, float(p & 0xFF) / 255.f,
                float(p >> 24) / 255.f};
    }
};

}  // namespace engine::sdl
