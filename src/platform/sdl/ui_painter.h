// UiPainter: the interface canvases over the 3D scene, in the draw list's order (the order the
// event system hit-tests in reverse): images with colour, alpha, sprites and fills, texts with
// wrapping, alignment and rich text, buttons tinted by their state. Internal to the SDL backend.
#pragma once

#include <vector>

#include "platform/sdl/interface_cover.h"
#include "platform/sdl/render_context.h"

namespace engine {
class Image;
class Text;
class World;
struct DrawItem;
}  // namespace engine

namespace engine::sdl {

class UiPainter {
public:
    void Paint(RenderContext& ctx, const World& world);
    void Paint(RenderContext& ctx, const std::vector<DrawItem>& items);

private:
    void DrawImage(RenderContext& ctx, const Image& image, const DrawItem& item);
    void DrawText(RenderContext& ctx, const Text& text, const DrawItem& item);
    void FillRounded(RenderContext& ctx, Rect r, float radius, SDL_Color color);

    std::vector<SDL_Vertex> polygon_, piece_;
};

// The outline of a rectangle (px) with rounded corners, clockwise on screen from the top left.
std::vector<Vec2> RoundedOutline(Rect r, float radius, int segmentsPerCorner = 5);

}  // namespace engine::sdl
