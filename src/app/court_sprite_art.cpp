/*
 * Paints each picture from plain shapes on a PixelPainter and hands the finished image back
 * through Take. RegisterCourtSpriteArt ties each painter to a sprite name; the painters share one
 * signature and ignore their string argument. Positions are fractions of the image with y growing
 * downwards, and a later shape covers an earlier one, so the order of the calls is part of each
 * picture.
 */
#include "app/court_sprite_art.h"

#include "platform/sdl/sprite_art.h"

namespace verdict {

namespace {

using engine::Color;
using engine::sdl::PixelImage;
using engine::sdl::PixelPainter;
using engine::sdl::SpriteArt;

// A speech balloon: a white rounded body with a tail at the bottom left, drawn in the image's colour.
PixelImage Balloon(std::string_view) {
    PixelPainter p(256, 160);
    const Color edge{0.15f, 0.15f, 0.2f, 1}, fill = Color::White();
    p.RoundedRect({0.0f, 0.0f, 1.0f, 0.84f}, 0.12f, edge);
    // Inset by 0.015 of 256 pixels across and 0.025 of 160 down, about 4 pixels each way, so the
    // outline looks equally thick on all sides.
    p.RoundedRect({0.015f, 0.025f, 0.97f, 0.79f}, 0.11f, fill);
    p.Polygon({{0.16f, 0.8f}, {0.34f, 0.8f}, {0.12f, 1.0f}}, edge);
    // Starts at y 0.78, inside the white body that ends at 0.815, so it paints over the outline
    // there and the tail opens into the balloon.
    p.Polygon({{0.18f, 0.78f}, {0.31f, 0.78f}, {0.15f, 0.95f}}, fill);
    return p.Take();
}

// Vertical iron bars with two cross bands; the gaps stay clear.
PixelImage PrisonBars(std::string_view) {
    PixelPainter p(256, 456);
    const Color iron{0.16f, 0.17f, 0.2f, 1}, shine{0.38f, 0.4f, 0.46f, 1};
    for (int i = 0; i < 6; ++i) {
        // Centres run from 0.08 to 0.92, leaving equal margins left and right.
        const float x = 0.08f + 0.168f * float(i);
        p.Bar({x, 0.0f}, {x, 1.0f}, 0.05f, iron);
        p.Bar({x - 0.012f, 0.0f}, {x - 0.012f, 1.0f}, 0.012f, shine);
    }
    // Drawn last so the bands pass in front of the bars and their highlights.
    for (float y : {0.18f, 0.82f}) p.RoundedRect({0.0f, y, 1.0f, 0.035f}, 0.01f, iron);
    return p.Take();
}

// The dark disc behind an execution icon. It has to be painted first, or it would hide the icon.
void Backing(PixelPainter& p) {
    p.Ellipse({0.5f, 0.5f}, {0.48f, 0.48f}, {0.16f, 0.14f, 0.22f, 1});
}

PixelImage Electric(std::string_view) {
    PixelPainter p(128, 128);
    Backing(p);
    p.Polygon({{0.58f, 0.1f}, {0.28f, 0.55f}, {0.48f, 0.55f}, {0.4f, 0.9f}, {0.74f, 0.42f}, {0.53f, 0.42f}},
              {1.0f, 0.86f, 0.2f, 1});
    return p.Take();
}

PixelImage Fire(std::string_view) {
    PixelPainter p(128, 128);
    Backing(p);
    p.Polygon({{0.5f, 0.1f}, {0.74f, 0.45f}, {0.76f, 0.7f}, {0.5f, 0.88f}, {0.24f, 0.7f}, {0.28f, 0.42f}},
              {0.95f, 0.35f, 0.1f, 1});
    p.Polygon({{0.5f, 0.4f}, {0.63f, 0.62f}, {0.5f, 0.82f}, {0.37f, 0.62f}}, {1.0f, 0.85f, 0.25f, 1});
    return p.Take();
}

PixelImage Rope(std::string_view) {
    PixelPainter p(128, 128);
    Backing(p);
    const Color rope{0.8f, 0.62f, 0.36f, 1};
    p.Bar({0.5f, 0.08f}, {0.5f, 0.45f}, 0.07f, rope);
    // The ring's top edge reaches above y 0.45, where the rope ends, so the two join.
    p.Ring({0.5f, 0.62f}, 0.18f, 0.07f, rope);
    return p.Take();
}

PixelImage Pill(std::string_view) {
    PixelPainter p(128, 128);
    Backing(p);
    p.Bar({0.32f, 0.68f}, {0.5f, 0.5f}, 0.2f, {0.3f, 0.8f, 0.4f, 1});
    p.Bar({0.5f, 0.5f}, {0.68f, 0.32f}, 0.2f, Color::White());
    return p.Take();
}

PixelImage Dynamite(std::string_view) {
    PixelPainter p(128, 128);
    Backing(p);
    const Color red{0.8f, 0.15f, 0.12f, 1};
    // Sticks 0.14 wide at a spacing of 0.16 leave a gap of 0.02 between them.
    for (float x : {0.34f, 0.5f, 0.66f}) p.RoundedRect({x - 0.07f, 0.38f, 0.14f, 0.44f}, 0.03f, red);
    p.Bar({0.5f, 0.38f}, {0.6f, 0.2f}, 0.03f, {0.2f, 0.2f, 0.2f, 1});
    p.Ellipse({0.62f, 0.17f}, {0.06f, 0.06f}, {1.0f, 0.8f, 0.2f, 1});
    return p.Take();
}

PixelImage Gun(std::string_view) {
    PixelPainter p(128, 128);
    Backing(p);
    const Color steel{0.7f, 0.72f, 0.78f, 1};
    p.RoundedRect({0.18f, 0.34f, 0.64f, 0.14f}, 0.03f, steel);
    // Begins at y 0.46, above the barrel's lower edge at 0.48, so no seam shows.
    p.Polygon({{0.5f, 0.46f}, {0.66f, 0.46f}, {0.6f, 0.78f}, {0.46f, 0.78f}}, steel);
    p.Bar({0.46f, 0.5f}, {0.42f, 0.6f}, 0.03f, steel);
    return p.Take();
}

}  // namespace

void RegisterCourtSpriteArt() {
    SpriteArt::Register("balloon", Balloon);
    SpriteArt::Register("prison_bars", PrisonBars);
    SpriteArt::Register("execution_electric", Electric);
    SpriteArt::Register("execution_fire", Fire);
    SpriteArt::Register("execution_rope", Rope);
    SpriteArt::Register("execution_pill", Pill);
    SpriteArt::Register("execution_dynamite", Dynamite);
    SpriteArt::Register("execution_gun", Gun);
}

}  // namespace verdict
