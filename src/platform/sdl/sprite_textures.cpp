#include "platform/sdl/sprite_textures.h"

#include <SDL_image.h>

#include "platform/log/log.h"
#include "platform/sdl/sprite_art.h"

namespace engine::sdl {

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, std::filesystem::path folder)
    : renderer_(renderer), folder_(std::move(folder)) {}

SpriteTextures::~SpriteTextures() {
    for (auto& [name, s] : sprites_)
        if (s.texture) SDL_DestroyTexture(s.texture);
}

const SpriteTextures::Sprite& SpriteTextures::Get(std::string_view name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    Sprite s;
    s.texture = Load(name, s.width, s.height);
    return sprites_.emplace(std::string(name), s).first->second;
}

SDL_Texture* SpriteTextures::Load(std::string_view name, int& w, int& h) {
    // A name never climbs out of the sprite folder.
    bool safe = !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/';
    if (safe && !folder_.empty()) {
        std::filesystem::path file = folder_ / (std::string(name) + ".png");
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) {
            if (SDL_Surface* s = IMG_Load(file.c_str())) {
                SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
                w = s->w, h = s->h;
                SDL_FreeSurface(s);
                if (t) {
                    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                    return t;
                }
            }
            Log::Warn("Sprite {} cannot be loaded: {}", file.string(), IMG_GetError());
        }
    }
    std::optional<PixelImage> art = SpriteArt::Paint(name);
    if (!art) return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, art->width, art->height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, art->pixels.data(), art->width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    w = art->width, h = art->height;
    return t;
}

}  // namespace engine::sdl
