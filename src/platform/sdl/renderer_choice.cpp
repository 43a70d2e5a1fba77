/*
 * Finds out whether an SDL renderer's OpenGL runs on the processor: OpenGlRendererName fetches the
 * driver's string and IsSoftwareOpenGl searches it for known software implementations.
 */
#include "platform/sdl/renderer_choice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace engine::sdl {

bool IsSoftwareOpenGl(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // Names added here must be lower case, as the input was lowered first.
    for (std::string_view software : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"})
        if (lower.find(software) != std::string::npos) return true;
    return false;
}

// The view points at text owned by the OpenGL implementation, so copy it if it is needed after the
// renderer is destroyed.
std::string_view OpenGlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
    const std::string_view name = info.name;
    if (name != "opengl" && name != "opengles2" && name != "opengles") return {};
    // The renderer's context is the current one right after it was made.
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* text = getString(kGlRenderer);
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view{};
}

}  // namespace engine::sdl
