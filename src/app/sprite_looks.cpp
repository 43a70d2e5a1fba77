#include "app/sprite_looks.h"

#include "app/court_sprite_art.h"
#include "platform/sdl/sprite_art.h"

namespace verdict {

namespace {

using engine::Color;
using engine::Vec2;
using engine::sdl::PixelImage;
using engine::sdl::PixelPainter;

PixelImage Gavel(std::string_view) {
    PixelPainter p(128, 128);
    const Color wood{0.45f, 0.26f, 0.12f}, dark{0.3f, 0.16f, 0.07f}, band{0.85f, 0.7f, 0.3f};
    p.Bar({0.2f, 0.85f}, {0.62f, 0.42f}, 0.09f, wood);  // handle
    // The head lies across the end of the handle.
    p.Polygon({{0.42f, 0.22f}, {0.62f, 0.08f}, {0.92f, 0.5f}, {0.72f, 0.64f}}, dark);
    p.Polygon({{0.5f, 0.3f}, {0.6f, 0.23f}, {0.84f, 0.56f}, {0.74f, 0.63f}}, wood);
    p.Bar({0.52f, 0.2f}, {0.8f, 0.58f}, 0.03f, band);
    return p.Take();
}

PixelImage Stamp(std::string_view) {
    PixelPainter p(128, 128);
    const Color red{0.75f, 0.12f, 0.12f}, handle{0.3f, 0.2f, 0.15f};
    p.Ellipse({0.5f, 0.2f}, {0.16f, 0.12f}, handle);             // knob
    p.RoundedRect({0.44f, 0.25f, 0.12f, 0.38f}, 0.03f, handle);  // neck
    p.RoundedRect({0.18f, 0.6f, 0.64f, 0.16f}, 0.03f, handle);   // block
    p.RoundedRect({0.15f, 0.75f, 0.7f, 0.1f}, 0.02f, red);       // inked rubber
    return p.Take();
}

// A hand pointing up for the hints: light with a dark outline, so it reads on paper and on the
// desk. The fingertip is at the top centre of the picture.
PixelImage HintHand(std::string_view) {
    PixelPainter p(128, 128);
    const Color outline{0.22f, 0.14f, 0.1f}, skin{1, 0.9f, 0.78f};
    auto hand = [&](float grow, Color color) {
        p.Bar({0.5f, 0.1f}, {0.5f, 0.52f}, 0.15f + grow, color);  // index finger
        p.RoundedRect({0.32f - grow / 2, 0.44f - grow / 2, 0.46f + grow, 0.46f + grow}, 0.12f,
                      color);                                       // palm
        p.Bar({0.36f, 0.66f}, {0.18f, 0.5f}, 0.12f + grow, color);  // thumb
        for (float x : {0.63f, 0.73f}) p.Ellipse({x, 0.5f}, {0.06f + grow / 2, 0.08f + grow / 2}, color);
    };
    hand(0.07f, outline);
    hand(0, skin);
    return p.Take();
}

}  // namespace

void RegisterGameSpriteArt() {
    engine::sdl::SpriteArt::Register("hint_hand", HintHand);
    engine::sdl::SpriteArt::Register("gavel", Gavel);
    engine::sdl::SpriteArt::Register("stamp", Stamp);
    RegisterCourtSpriteArt();
}

}  // namespace verdict
