/*
 * Counts the users of each SDL library in one process-wide table. SdlUse starts a part when its
 * count is 0 and stops it when the count returns to 0; SDL as a whole is quit once no part is left
 * running.
 */
#include "platform/sdl/sdl_use.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <array>

#include "platform/sdl/sdl_error.h"

namespace engine::sdl {

namespace {

// Indexed by the enum's value, so a new SdlPart needs a larger array.
std::array<int, 4> users{};  // per SdlPart

bool Start(SdlPart part) {
    switch (part) {
        case SdlPart::kTtf:
            return TTF_Init() == 0;
        case SdlPart::kImage:
            // IMG_Init returns the formats that are ready, not an error code.
            return (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
        case SdlPart::kVideo:
            return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        case SdlPart::kAudio:
            return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    return false;
}

void Stop(SdlPart part) {
    switch (part) {
        case SdlPart::kTtf:
            TTF_Quit();
            break;
        case SdlPart::kImage:
            IMG_Quit();
            break;
        case SdlPart::kVideo:
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            break;
        case SdlPart::kAudio:
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            break;
    }
    // SdlUse has already lowered the count when this runs. SDL_WasInit does not report SDL_ttf or
    // SDL_image, so their counts are checked separately.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0 && users[size_t(SdlPart::kTtf)] == 0 &&
        users[size_t(SdlPart::kImage)] == 0)
        SDL_Quit();
}

const char* Name(SdlPart part) {
    switch (part) {
        case SdlPart::kTtf:
            return "SDL_ttf";
        case SdlPart::kImage:
            return "SDL_image (PNG)";
        case SdlPart::kVideo:
            return "SDL video";
        case SdlPart::kAudio:
            return "SDL audio";
    }
    return "SDL";
}

}  // namespace

SdlUse::SdlUse(SdlPart part) : part_(part) {
    int& n = users[size_t(part)];
    // The count rises only after a successful start: a constructor that throws runs no destructor,
    // so nothing would lower it again.
    if (n == 0 && !Start(part)) throw SdlError(SdlErrorText(Name(part)));
    ++n;
}

SdlUse::~SdlUse() {
    int& n = users[size_t(part_)];
    if (--n == 0) Stop(part_);
}

std::string SdlErrorText(const char* what) {
    const char* e = SDL_GetError();
    return std::string(what) + ": " + (e && *e ? e : "unknown SDL error");
}

}  // namespace engine::sdl
