// Sections: colours · image shapes and fills · texts · the list
#include "platform/sdl/ui_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/rect_transform.h"
#include "platform/sdl/sprite_art.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/widgets.h"

namespace engine::sdl {

namespace {

constexpr float kInvisible = 0.002f;  // alpha below which nothing is drawn

// --- colours ---

// A button tints the graphic on its own object by its state.
Color ButtonTint(const Graphic& g) {
    const Button* b = g.gameObject().GetComponent<Button>();
    if (!b || !b->enabled()) return Color::White();
    if (!b->IsInteractable()) return b->disabledColor;
    return b->pressed ? b->pressedColor : b->normalColor;
}

Color Tinted(const Graphic& g, const DrawItem& item) {
    Color tint = ButtonTint(g);
    return {g.color.r * tint.r, g.color.g * tint.g, g.color.b * tint.b, item.alpha * tint.a};
}

}  // namespace

// --- image shapes and fills ---

std::vector<Vec2> RoundedOutline(Rect r, float radius, int segments) {
    radius = std::clamp(radius, 0.f, std::min(r.w, r.h) * 0.5f);
    if (radius < 0.5f) return {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    std::vector<Vec2> out;
    const Vec2 centres[4] = {{r.x + r.w - radius, r.y + radius},
                             {r.x + r.w - radius, r.y + r.h - radius},
                             {r.x + radius, r.y + r.h - radius},
                             {r.x + radius, r.y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        float start = -kPi / 2 + float(corner) * kPi / 2;  // screen angles, y down: top-right first
        for (int s = 0; s <= segments; ++s) {
            float a = start + float(s) / float(segments) * kPi / 2;
            out.push_back(
                {centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius});
        }
    }
    return out;
}

namespace {

// Turn of an element about the screen's axis (degrees, counter-clockwise in canvas space): what
// its rotation does to its own x axis; a tilt about x or y leaves it alone.
float TurnOf(const RectTransform& rt) {
    const Vec3 x = rt.localRotation * Vec3{1, 0, 0};
    return std::atan2(x.y, x.x);
}

// Pixel outline of an element laid out upright, turned about the pivot of each turned element
// from itself outwards (the layout itself never turns).
void TurnOutline(RenderContext& ctx, const RectTransform* rt, std::vector<SDL_Vertex>& outline) {
    for (const Transform* t = rt; t; t = t->parent()) {
        const auto* r = dynamic_cast<const RectTransform*>(t);
        if (!r) break;
        const float turn = TurnOf(*r);
        if (std::fabs(turn) < 1e-4f) continue;
        const Vec2 pivot = ctx.box.ToPixels(r->CanvasPivot());
        const float c = std::cos(turn), s = std::sin(turn);  // pixel y points down: the turn flips
        for (SDL_Vertex& v : outline) {
            const float dx = v.position.x - pivot.x, dy = v.position.y - pivot.y;
            v.position = {pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c};
        }
    }
}

bool Turned(const RectTransform* rt) {
    for (const Transform* t = rt; t; t = t->parent()) {
        const auto* r = dynamic_cast<const RectTransform*>(t);
        if (!r) return false;
        if (std::fabs(TurnOf(*r)) >= 1e-4f) return true;
    }
    return false;
}

// Texture position of a pixel inside the image's rectangle.
Vec2 UvOf(Vec2 p, Rect r) {
    return {r.w > 0 ? (p.x - r.x) / r.w : 0, r.h > 0 ? (p.y - r.y) / r.h : 0};
}

Rect FitAspect(Rect r, float aspect) {
    if (aspect <= 0 || r.w <= 0 || r.h <= 0) return r;
    if (r.w / r.h > aspect) {
        float w = r.h * aspect;
        return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
    }
    float h = r.w / aspect;
    return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

}  // namespace

// Plain rectangles are filled directly (the software renderer fills spans far faster than it
// walks a triangle's bounding box); a rounded one is three rectangles and four corner fans.
void UiPainter::FillRounded(RenderContext& ctx, Rect r, float radius, SDL_Color c) {
    ctx.batch.Flush();
    SDL_SetRenderDrawBlendMode(ctx.renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(ctx.renderer, c.r, c.g, c.b, c.a);
    radius = std::clamp(std::round(radius), 0.f, std::floor(std::min(r.w, r.h) * 0.5f));
    // Whole pixels, so the pieces neither overlap nor leave gaps.
    float x0 = std::round(r.x), y0 = std::round(r.y), x1 = std::round(r.x + r.w), y1 = std::round(r.y + r.h);
    if (radius < 1) {
        SDL_FRect all{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderFillRectF(ctx.renderer, &all);
        return;
    }
    SDL_FRect pieces[3] = {{x0, y0 + radius, x1 - x0, y1 - y0 - 2 * radius},
                           {x0 + radius, y0, x1 - x0 - 2 * radius, radius},
                           {x0 + radius, y1 - radius, x1 - x0 - 2 * radius, radius}};
    SDL_RenderFillRectsF(ctx.renderer, pieces, 3);
    const Vec2 centres[4] = {{x1 - radius, y0 + radius},
                             {x1 - radius, y1 - radius},
                             {x0 + radius, y1 - radius},
                             {x0 + radius, y0 + radius}};
    constexpr int kSegments = 6;
    for (int corner = 0; corner < 4; ++corner) {
        float start = -kPi / 2 + float(corner) * kPi / 2;
        polygon_.clear();
        polygon_.push_back(Vertex(centres[corner], c));
        for (int s = 0; s <= kSegments; ++s) {
            float a = start + float(s) / kSegments * kPi / 2;
            polygon_.push_back(Vertex(
                {centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius}, c));
        }
        ctx.batch.Polygon(nullptr, polygon_.data(), polygon_.size());
    }
}

void UiPainter::DrawImage(RenderContext& ctx, const Image& image, const DrawItem& item) {
    Color color = Tinted(image, item);
    if (color.a <= kInvisible) return;
    Rect r = ctx.box.ToPixels(item.rect);
    if (r.w <= 0 || r.h <= 0) return;
    SDL_Texture* texture = nullptr;
    bool rounded = false;
    if (image.sprite == SpriteArt::kRounded) {
        rounded = true;  // a rounded rectangle in the image's own colour
    } else if (!image.sprite.empty()) {
        const SpriteTextures::Sprite& s = ctx.sprites.Get(image.sprite);
        texture = s.texture;
        if (texture && image.preserveAspect && s.height > 0)
            r = FitAspect(r, float(s.width) / float(s.height));
        if (!texture) {
            Color tint = SpriteArt::TintOf(image.sprite);
            color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a};
            rounded = true;
        }
    }
    SDL_Color col = ToSdl(color);
    const bool whole = image.type != Image::Type::Filled || image.fillAmount >= 1;
    const bool turned = Turned(image.rectTransform());
    if (!texture && whole && !turned) {
        FillRounded(ctx, r, rounded ? std::min(std::min(r.w, r.h) * 0.2f, 40 * ctx.box.scale) : 0, col);
        return;
    }
    polygon_.clear();
    float radius = rounded ? std::min(std::min(r.w, r.h) * 0.2f, 40 * ctx.box.scale) : 0;
    for (Vec2 p : RoundedOutline(r, radius)) polygon_.push_back(Vertex(p, col, UvOf(p, r)));

    const float fill = std::clamp(image.fillAmount, 0.f, 1.f);
    // Filled parts are cut upright, then turned with the element.
    auto emit = [&](std::vector<SDL_Vertex>& outline) {
        if (turned) TurnOutline(ctx, image.rectTransform(), outline);
        ctx.batch.Polygon(texture, outline.data(), outline.size());
    };
    if (image.type != Image::Type::Filled || fill >= 1) {
        emit(polygon_);
        return;
    }
    if (fill <= 0) return;
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal: {
            bool fromRight = image.fillOrigin == 1;
            float edge = fromRight ? r.x + r.w * (1 - fill) : r.x + r.w * fill;
            piece_ = fromRight ? ClipPolygon(polygon_, {1, 0}, edge) : ClipPolygon(polygon_, {-1, 0}, -edge);
            emit(piece_);
            return;
        }
        case Image::FillMethod::Vertical: {
            bool fromTop = image.fillOrigin == 1;
            float edge = fromTop ? r.y + r.h * fill : r.y + r.h * (1 - fill);
            piece_ = fromTop ? ClipPolygon(polygon_, {0, -1}, -edge) : ClipPolygon(polygon_, {0, 1}, edge);
            emit(piece_);
            return;
        }
        case Image::FillMethod::Radial360: {
            // Screen angles (y down). The origin is where the fill starts: bottom, right, top, left.
            static constexpr float kOrigin[4] = {kPi / 2, 0, -kPi / 2, kPi};
            float start = kOrigin[std::clamp(image.fillOrigin, 0, 3)];
            // Clockwise on screen is increasing angle when y points down.
            float sweep = 2 * kPi * fill * (image.fillClockwise ? 1.f : -1.f);
            Vec2 c = r.Center();
            int sectors = int(std::ceil(std::fabs(sweep) / (kPi / 2) - 1e-4f));
            for (int i = 0; i < sectors; ++i) {
                float a0 = start + sweep * float(i) / float(sectors);
                float a1 = start + sweep * float(i + 1) / float(sectors);
                if (sweep < 0) std::swap(a0, a1);
                // Keep the points between the rays at a0 and a1 (each sector is under a quarter turn).
                Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
                Vec2 n0{-d0.y, d0.x}, n1{d1.y, -d1.x};
                piece_ = ClipPolygon(polygon_, n0, n0.x * c.x + n0.y * c.y);
                piece_ = ClipPolygon(piece_, n1, n1.x * c.x + n1.y * c.y);
                emit(piece_);
            }
            return;
        }
    }
}

// --- texts ---

void UiPainter::DrawText(RenderContext& ctx, const Text& text, const DrawItem& item) {
    if (text.text.empty() || text.maxVisibleCharacters == 0) return;
    Color color = Tinted(text, item);
    if (color.a <= kInvisible) return;
    Rect r = ctx.box.ToPixels(item.rect);
    float canvasScale = 1;
    if (RectTransform* rt = text.rectTransform()) canvasScale = std::fabs(rt->CanvasScale().y);
    // Laid out in the widget's own units and drawn scaled, so the lines break as they are
    // measured headless.
    const float scale = ctx.box.scale * canvasScale;
    if (text.fontSize * scale < 1) return;
    const TextLayout& layout = ctx.layouts.Get(CurrentTextMetrics(), BlockOf(text));
    // Glyphs are upright rectangles: copied straight from the atlas (cheaper than textured
    // triangles in the software renderer), with the colour set on the atlas per glyph.
    ctx.batch.Flush();
    SDL_Color last{0, 0, 0, 0};
    SDL_Texture* lastTexture = nullptr;
    ForEachGlyph(ctx, layout, color, text.maxVisibleCharacters, scale, [&](const GlyphQuad& q) {
        if (q.texture != lastTexture || q.color.r != last.r || q.color.g != last.g || q.color.b != last.b ||
            q.color.a != last.a) {
            SDL_SetTextureColorMod(q.texture, q.color.r, q.color.g, q.color.b);
            SDL_SetTextureAlphaMod(q.texture, q.color.a);
            last = q.color;
            lastTexture = q.texture;
        }
        SDL_Rect src{int(std::lround(q.source.x * 1024)), int(std::lround(q.source.y * 1024)),
                     int(std::lround(q.source.w * 1024)), int(std::lround(q.source.h * 1024))};
        // Whole pixels: a glyph copied at a fraction lands a pixel early or late, and small
        // text would look unevenly spaced.
        SDL_FRect dst{std::round(r.x + q.rect.x), std::round(r.y + q.rect.y), q.rect.w, q.rect.h};
        SDL_RenderCopyF(ctx.renderer, q.texture, &src, &dst);
    });
    if (lastTexture) {
        SDL_SetTextureColorMod(lastTexture, 255, 255, 255);
        SDL_SetTextureAlphaMod(lastTexture, 255);
    }
}

// --- the list ---

InterfaceCover CoverOf(const std::vector<DrawItem>& items, Vec2 canvas) {
    // Spans [from, to] of canvas height under full-width opaque images.
    std::vector<std::pair<float, float>> spans;
    for (const DrawItem& item : items) {
        auto* image = dynamic_cast<const Image*>(item.graphic.get());
        if (!image || !image->sprite.empty()) continue;  // sprites may be see-through
        if (image->type == Image::Type::Filled && image->fillAmount < 1) continue;
        if (Tinted(*image, item).a < 1) continue;
        const Rect& r = item.rect;
        if (r.x > 0 || r.x + r.w < canvas.x || r.h <= 0) continue;
        spans.emplace_back(r.y, r.y + r.h);
    }
    std::sort(spans.begin(), spans.end());
    InterfaceCover cover;
    // From the bottom up, then from the top down.
    float reach = 0;
    for (const auto& [from, to] : spans)
        if (from <= reach) reach = std::max(reach, to);
    cover.bottom = std::min(reach, canvas.y);
    float low = canvas.y;
    for (auto it = spans.rbegin(); it != spans.rend(); ++it)
        if (it->second >= low) low = std::min(low, it->first);
    cover.top = canvas.y - std::max(low, 0.f);
    return cover;
}

void UiPainter::Paint(RenderContext& ctx, const World& world) {
    Paint(ctx, BuildDrawList(world));
}

void UiPainter::Paint(RenderContext& ctx, const std::vector<DrawItem>& items) {
    for (const DrawItem& item : items) {
        Graphic* g = item.graphic.get();
        if (!g) continue;
        if (auto* image = dynamic_cast<Image*>(g))
            DrawImage(ctx, *image, item);
        else if (auto* text = dynamic_cast<Text*>(g))
            DrawText(ctx, *text, item);
    }
    ctx.batch.Flush();
}

}  // namespace engine::sdl
