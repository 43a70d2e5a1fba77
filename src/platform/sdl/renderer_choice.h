// Which SDL renderer the window draws with. An accelerated renderer is the cheapest when a GPU
// does its work; an OpenGL implemented in software (Mesa's llvmpipe on a machine without a GPU,
// a virtual X server) does the same work on the processor, with threads of its own, on top of the
// game's own rasteriser: there SDL's software renderer writing straight to the window costs far
// less. Internal to the SDL backend.
#pragma once

#include <string_view>

struct SDL_Renderer;

namespace engine::sdl {

// True for the GL_RENDERER strings of OpenGL implementations that run on the processor.
bool IsSoftwareOpenGl(std::string_view glRenderer);

// The GL_RENDERER string of an OpenGL renderer, empty for other kinds.
std::string_view OpenGlRendererName(SDL_Renderer* renderer);

}  // namespace engine::sdl
