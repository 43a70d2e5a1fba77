// Scoped use of SDL's libraries: the first user initialises a library and the last one shuts it
// down again, so tests, the window and offscreen renderers can come and go in one process.
// Internal to the SDL backend.
#pragma once

#include <string>

namespace engine::sdl {

enum class SdlPart { kTtf, kImage, kVideo, kAudio };

class SdlUse {
public:
    explicit SdlUse(SdlPart part);  // throws SdlError when the library cannot start
    ~SdlUse();
    SdlUse(const SdlUse&) = delete;
    SdlUse& operator=(const SdlUse&) = delete;

private:
    SdlPart part_;
};

// The last SDL error with some context.
std::string SdlErrorText(const char* what);

}  // namespace engine::sdl
