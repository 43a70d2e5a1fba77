// What a renderer needs to know besides the scene: the fonts and where sprite pictures live.
#pragma once

#include <filesystem>

#include "platform/sdl/font_table.h"

namespace engine::sdl {

struct RenderSettings {
    FontTable fonts = FontTable::SystemDefaults();
    std::filesystem::path spriteFolder;  // <data>/sprites; empty: sprite art only
    bool stillLayer = true;  // what stands still in the 3D scene is drawn once and kept (DepthRaster)
};

}  // namespace engine::sdl
