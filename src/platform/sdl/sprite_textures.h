// SpriteTextures: the texture of each sprite name (a PNG from the data folder, else sprite art),
// made on first use and kept. A name with no picture has no texture: it is drawn as a tinted
// rounded rectangle. Internal to the SDL backend.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/depth_raster.h"

namespace engine::sdl {

class SpriteTextures {
public:
    SpriteTextures(SDL_Renderer* renderer, std::filesystem::path folder);
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    struct Sprite {
        SDL_Texture* texture = nullptr;  // null: no picture for the name
        int width = 0, height = 0;       // px of the picture
        std::vector<uint32_t> pixels;    // ARGB copy for the 3D rasteriser
        CpuTexture cpu() const { return {pixels.data(), width, height, width}; }
    };
    const Sprite& Get(std::string_view name);
    size_t size() const { return sprites_.size(); }

private:
    void Load(std::string_view name, Sprite& into);

    SDL_Renderer* renderer_;
    std::filesystem::path folder_;
    std::map<std::string, Sprite, std::less<>> sprites_;
};

}  // namespace engine::sdl
