// Sprite art: pictures for sprite names, painted in code while the game ships no image files.
// A sprite name is looked up in this order when it is first drawn:
//   1. <data>/sprites/<name>.png (a name with "/" is a sub-folder), loaded with SDL_image
//   2. a painter registered here for the exact name, or for a prefix ending in "/"
//   3. otherwise the name is drawn as a rounded rectangle tinted by a hash of the name
// Built-in painters: "gem", "star", "coin", "heart", "check", "cross", "arrow", "play", "circle",
// "ring", "poster", and "photo/<anything>" (a head-and-shoulders silhouette tinted by the rest of
// the name). The interface name "rounded" is a rounded rectangle in the image's own colour.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/sdl/pixel_image.h"

namespace engine::sdl {

// Anti-aliased shapes on a transparent picture. Coordinates are fractions of the picture:
// (0, 0) top left, (1, 1) bottom right.
class PixelPainter {
public:
    PixelPainter(int width, int height);
    void Polygon(const std::vector<Vec2>& points, Color color);
    void Ellipse(Vec2 center, Vec2 radii, Color color);
    void Ring(Vec2 center, float radius, float thickness, Color color);
    void RoundedRect(Rect rect, float radius, Color color);  // rect.y is the top edge here
    // A bar from a to b of the given thickness (for handles, ticks, strokes).
    void Bar(Vec2 a, Vec2 b, float thickness, Color color);
    PixelImage Take() { return std::move(image_); }

private:
    template <class Inside>
    void Cover(float x0, float y0, float x1, float y1, Color color, Inside inside);
    void Blend(int x, int y, Color color, float coverage);
    PixelImage image_;
};

using SpritePainterFunction = std::function<PixelImage(std::string_view name)>;

class SpriteArt {
public:
    static constexpr const char* kRounded = "rounded";

    // A painter for one name, or for every name starting with `prefix` when it ends in "/".
    // A later registration of the same key replaces the earlier one.
    static void Register(std::string nameOrPrefix, SpritePainterFunction painter);
    // The picture for a name, when a painter knows it.
    static std::optional<PixelImage> Paint(std::string_view name);
    // The tint a name without a picture is drawn in (pale, stable for a name).
    static Color TintOf(std::string_view name);
};

}  // namespace engine::sdl
