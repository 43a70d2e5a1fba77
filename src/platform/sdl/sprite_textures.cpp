/*
 * Makes and keeps an SDL texture and an ARGB pixel copy for each sprite name that has a picture.
 * Get answers from the map, or adds an entry and lets Load fill it, first from a PNG under the
 * folder, then from SpriteArt::Paint. The textures belong to the renderer passed in, so this
 * object must be destroyed before that renderer is.
 */
#include "platform/sdl/sprite_textures.h"

#include <SDL_image.h>

#include <cstring>
#include <optional>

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
    // The entry is added before loading and stays even when no picture is found, so a missing name
    // is not looked for again. Map nodes do not move, so returned references stay valid as names
    // are added.
    Sprite& s = sprites_[std::string(name)];
    Load(name, s);
    return s;
}

void SpriteTextures::Load(std::string_view name, Sprite& into) {
    auto make = [&](const uint32_t* pixels, int w, int h) {
        SDL_Texture* t =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!t) return;
        SDL_UpdateTexture(t, nullptr, pixels, w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        into.texture = t;
        into.width = w;
        into.height = h;
        into.pixels.assign(pixels, pixels + size_t(w) * size_t(h));
    };
    // A name never climbs out of the sprite folder.
    bool safe = !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/';
    if (safe && !folder_.empty()) {
        std::filesystem::path file = folder_ / (std::string(name) + ".png");
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) {
            SDL_Surface* loaded = IMG_Load(file.c_str());
            SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
            if (loaded) SDL_FreeSurface(loaded);
            if (s) {
                std::vector<uint32_t> pixels(size_t(s->w) * size_t(s->h));
                SDL_LockSurface(s);
                // Copied row by row because a surface's pitch can be wider than w * 4 bytes.
                for (int y = 0; y < s->h; ++y)
                    std::memcpy(pixels.data() + size_t(y) * size_t(s->w),
                                static_cast<const uint8_t*>(s->pixels) + y * s->pitch, size_t(s->w) * 4);
                SDL_UnlockSurface(s);
                int w = s->w, h = s->h;
                SDL_FreeSurface(s);
                make(pixels.data(), w, h);
                if (into.texture) return;
            }
            Log::Warn("Sprite {} cannot be loaded: {}", file.string(), IMG_GetError());
        }
    }
    // Also reached when the file failed to load or its texture could not be made, and for names
    // the folder check refused.
    if (std::optional<PixelImage> art = SpriteArt::Paint(name))
        make(art->pixels.data(), art->width, art->height);
}

}  // namespace engine::sdl
