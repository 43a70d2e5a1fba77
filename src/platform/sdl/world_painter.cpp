// Sections: view and light · solids · sprites and texts · particles and paint · sorting
#include "platform/sdl/world_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/figure.h"
#include "platform/render/light.h"
#include "platform/render/paint_layer.h"
#include "platform/render/particle_effect.h"
#include "platform/sdl/sprite_art.h"

namespace engine::sdl {

namespace {

constexpr float kTextBias = 0.01f;    // world units a text sits in front of what it is written on
constexpr float kInkBias = 0.005f;    // paint in front of its paper
constexpr float kSortingStep = 0.001f;  // per sprite sorting order

Camera* ViewCamera() {
    if (Camera* c = Camera::main(); c && c->isActiveAndEnabled()) return c;
    auto all = Camera::AllInDrawOrder();
    return all.empty() ? nullptr : all.front();
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

uint32_t Mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

float Unit(uint32_t h) { return float(h & 0xFFFFFF) / float(0xFFFFFF); }

}  // namespace

// --- view and light ---

Color WorldPainter::ClearColor() {
    Camera* c = ViewCamera();
    return c ? c->clearColor.WithAlpha(1) : Color::Black();
}

Vec2 WorldPainter::Project(Vec3 v) const {
    return {view_.center.x + v.x / v.z * view_.focal, view_.center.y - v.y / v.z * view_.focal};
}

void WorldPainter::Paint(RenderContext& ctx, const World& world) {
    vertices_.clear();
    primitives_.clear();
    Camera* camera = ViewCamera();
    if (!camera) return;
    const float fov = std::clamp(camera->fieldOfView, 0.01f, 179.f);
    view_.position = camera->transform().position();
    view_.toView = camera->transform().rotation().Normalized().Inverse();
    view_.focal = ctx.box.canvas.y * 0.5f / std::tan(fov * 0.5f * kDeg2Rad) * ctx.box.scale;
    view_.nearClip = std::max(1e-4f, camera->nearClip);
    view_.farClip = camera->farClip;
    view_.center = ctx.box.ToPixels(ctx.box.canvas * 0.5f);

    shade_ = {};
    if (Light* light = Light::Primary()) {
        shade_.lit = true;
        shade_.toLight = (-light->direction()).Normalized();
        shade_.light = {light->color.r * light->intensity, light->color.g * light->intensity,
                        light->color.b * light->intensity, 1};
        shade_.ambient = std::clamp(light->ambient, 0.f, 1.f);
    }

    for (Renderer* r : world.FindObjectsOfType<Renderer>()) {
        if (!r->isActiveAndEnabled() || r->color.a <= 0) continue;
        if (auto* m = dynamic_cast<MeshRenderer*>(r)) Mesh(*m);
        else if (auto* f = dynamic_cast<Figure*>(r)) FigureBody(*f);
        else if (auto* s = dynamic_cast<SpriteRenderer*>(r)) Sprite(ctx, *s);
        else if (auto* t = dynamic_cast<WorldText*>(r)) WorldLabel(ctx, *t);
    }
    for (ParticleEffect* p : world.FindObjectsOfType<ParticleEffect>())
        if (p->isActiveAndEnabled() && p->isAlive()) Particles(ctx, *p);
    for (PaintLayer* p : world.FindObjectsOfType<PaintLayer>())
        if (p->isActiveAndEnabled() && !p->empty()) Strokes(*p);

    // --- sorting ---
    std::sort(primitives_.begin(), primitives_.end(), [](const Primitive& a, const Primitive& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    for (const Primitive& p : primitives_) {
        if (p.fan)
            ctx.batch.Polygon(p.texture, vertices_.data() + p.first, p.count);
        else
            ctx.batch.Triangles(p.texture, vertices_.data() + p.first, p.count);
    }
    ctx.batch.Flush();
}

bool WorldPainter::AddPolygon(std::vector<ViewPoint>& poly, SDL_Texture* texture, SDL_Color color, float bias) {
    // Near plane (Sutherland-Hodgman on z); the far plane drops whole polygons only.
    clipped_.clear();
    bool anyNear = false;
    for (size_t i = 0; i < poly.size(); ++i) {
        const ViewPoint& a = poly[i];
        const ViewPoint& b = poly[(i + 1) % poly.size()];
        bool ina = a.p.z >= view_.nearClip, inb = b.p.z >= view_.nearClip;
        anyNear = anyNear || a.p.z <= view_.farClip;
        if (ina) clipped_.push_back(a);
        if (ina != inb) {
            float t = (view_.nearClip - a.p.z) / (b.p.z - a.p.z);
            clipped_.push_back({Lerp(a.p, b.p, t), Lerp(a.uv, b.uv, t)});
        }
    }
    if (clipped_.size() < 3 || !anyNear) return false;
    float depth = 0;
    uint32_t first = uint32_t(vertices_.size());
    for (const ViewPoint& v : clipped_) {
        depth += v.p.z;
        vertices_.push_back(Vertex(Project(v.p), color, v.uv));
    }
    primitives_.push_back({depth / float(clipped_.size()) - bias, uint32_t(primitives_.size()), texture, first,
                           uint32_t(clipped_.size()), true});
    return true;
}

void WorldPainter::AddTriangles(SDL_Texture* texture, float depth, size_t firstVertex) {
    if (vertices_.size() <= firstVertex) return;
    primitives_.push_back({depth, uint32_t(primitives_.size()), texture, uint32_t(firstVertex),
                           uint32_t(vertices_.size() - firstVertex), false});
}

// --- solids ---

void WorldPainter::Solid(const UnitMesh& mesh, Vec3 position, Quat rotation, Vec3 scale, Color color) {
    if (color.a <= 0) return;
    auto safe = [](float s) { return std::fabs(s) < 1e-6f ? (s < 0 ? -1e-6f : 1e-6f) : s; };
    const Vec3 inverseScale{1 / safe(scale.x), 1 / safe(scale.y), 1 / safe(scale.z)};
    for (const MeshFace& face : mesh.faces) {
        Vec3 normal = (rotation * Scale(face.normal, inverseScale)).Normalized();
        Vec3 firstCorner = position + rotation * Scale(mesh.corners[size_t(face.first)], scale);
        if (mesh.closed && Dot(normal, firstCorner - view_.position) >= 0) continue;  // faces away
        if (!mesh.closed && Dot(normal, firstCorner - view_.position) > 0) normal = -normal;  // two-sided
        scratch_.clear();
        for (int i = 0; i < face.count; ++i) {
            Vec3 w = position + rotation * Scale(mesh.corners[size_t(face.first + i)], scale);
            scratch_.push_back({view_.toView * (w - view_.position), {}});
        }
        Color c = color;
        if (shade_.lit) {
            float k = shade_.ambient + (1 - shade_.ambient) * std::max(0.f, Dot(normal, shade_.toLight));
            c = {color.r * shade_.light.r * k, color.g * shade_.light.g * k, color.b * shade_.light.b * k, color.a};
        }
        AddPolygon(scratch_, nullptr, ToSdl(c));
    }
}

void WorldPainter::Mesh(const MeshRenderer& m) {
    const Transform& t = m.transform();
    Solid(UnitMeshFor(m.shape), t.position(), t.rotation().Normalized(), Scale(m.size, t.lossyScale()), m.color);
}

void WorldPainter::FigureBody(const Figure& figure) {
    const Transform& t = figure.transform();
    const Vec3 position = t.position(), scale = t.lossyScale();
    const Quat rotation = t.rotation().Normalized();
    for (const FigurePart& part : figure.Parts()) {
        Solid(UnitMeshFor(part.shape), position + rotation * Scale(part.center, scale),
              (rotation * part.rotation).Normalized(), Scale(part.size, scale), part.color);
    }
}

// --- sprites and texts ---

void WorldPainter::Sprite(RenderContext& ctx, const SpriteRenderer& s) {
    const Transform& t = s.transform();
    SDL_Texture* texture = nullptr;
    Color color = s.color;
    if (!s.sprite.empty()) {
        texture = ctx.sprites.Get(s.sprite).texture;
        if (!texture) color = Multiply(SpriteArt::TintOf(s.sprite), color);
    }
    const float hx = s.size.x * 0.5f, hy = s.size.y * 0.5f;
    const float u0 = s.flipX ? 1.f : 0.f, u1 = s.flipX ? 0.f : 1.f;
    const Vec3 corners[4] = {{-hx, hy, 0}, {hx, hy, 0}, {hx, -hy, 0}, {-hx, -hy, 0}};
    const Vec2 uvs[4] = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
    scratch_.clear();
    for (int i = 0; i < 4; ++i)
        scratch_.push_back({view_.toView * (t.TransformPoint(corners[i]) - view_.position), uvs[i]});
    AddPolygon(scratch_, texture, ToSdl(color), kSortingStep * float(s.sortingOrder));
}

void WorldPainter::WorldLabel(RenderContext& ctx, const WorldText& text) {
    if (text.text.empty() || text.fontSize <= 0) return;
    const Transform& t = text.transform();
    Vec3 anchor = view_.toView * (t.position() - view_.position);
    if (anchor.z < view_.nearClip || anchor.z > view_.farClip) return;
    // Rasterise at the size the text has on screen where it stands.
    const float pxPerLocal = view_.focal / anchor.z * std::fabs(t.lossyScale().y);
    const float fontPx = text.fontSize * pxPerLocal;
    if (fontPx < 2) return;  // too far away to read
    TextBlock block;
    block.text = text.text;
    block.font = text.font;
    block.pixelSize = fontPx;
    block.unit = pxPerLocal;
    block.horizontal = text.alignment == WorldText::Align::Left ? 0 : text.alignment == WorldText::Align::Center ? 1 : 2;
    block.vertical = 1;
    block.wrap = false;
    const TextLayout& layout = ctx.layouts.Get(ctx.glyphs, block);
    // With a zero-wide box the layout is centred on the anchor; glyphs come back in px around it.
    SDL_Texture* page = nullptr;
    size_t first = vertices_.size();
    auto flush = [&] {
        AddTriangles(page, anchor.z - kTextBias, first);
        first = vertices_.size();
    };
    ForEachGlyph(ctx, layout, text.color, -1, [&](const GlyphQuad& q) {
        if (q.texture != page) {
            flush();
            page = q.texture;
        }
        const float x0 = q.rect.x / fontPx * text.fontSize, x1 = (q.rect.x + q.rect.w) / fontPx * text.fontSize;
        const float y0 = -q.rect.y / fontPx * text.fontSize, y1 = -(q.rect.y + q.rect.h) / fontPx * text.fontSize;
        const Vec3 local[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
        const Vec2 uv[4] = {{q.source.x, q.source.y},
                            {q.source.x + q.source.w, q.source.y},
                            {q.source.x + q.source.w, q.source.y + q.source.h},
                            {q.source.x, q.source.y + q.source.h}};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            Vec3 p = view_.toView * (t.TransformPoint(local[i]) - view_.position);
            if (p.z < view_.nearClip) return;  // a glyph that reaches behind the camera is left out
            v[i] = Vertex(Project(p), q.color, uv[i]);
        }
        for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(v[i]);
    });
    flush();
}

// --- particles and paint ---

void WorldPainter::Particles(RenderContext& ctx, const ParticleEffect& e) {
    if (e.count <= 0 || e.duration <= 0 || e.lifetime <= 0) return;
    SDL_Texture* texture = ctx.sprites.Get(e.sprite.empty() ? "circle" : e.sprite).texture;
    Color color = e.color;
    if (!texture && !e.sprite.empty()) color = Multiply(SpriteArt::TintOf(e.sprite), color);
    const float interval = e.duration / float(e.count);
    const float now = e.elapsed();
    const float emittedUntil = e.isPlaying() ? now : e.stopTime();
    const Vec3 origin = e.transform().position();
    const uint32_t seed = uint32_t(e.instanceId() * 2654435761u);
    long firstIndex = std::max(0L, long(std::floor((now - e.lifetime) / interval)));
    long lastIndex = long(std::floor(emittedUntil / interval));
    firstIndex = std::max(firstIndex, lastIndex - 2000);  // a bound for silly settings
    size_t first = vertices_.size();
    float depthSum = 0;
    int drawn = 0;
    for (long i = firstIndex; i <= lastIndex; ++i) {
        float born = float(i) * interval;
        float age = now - born;
        if (born > emittedUntil || age < 0 || age >= e.lifetime) continue;
        // A direction on the unit sphere, the same for this particle every frame.
        uint32_t h = Mix(seed ^ uint32_t(i) * 0x9E3779B9u);
        float z = Unit(h) * 2 - 1, a = Unit(Mix(h)) * 2 * kPi, r = std::sqrt(std::max(0.f, 1 - z * z));
        Vec3 dir{r * std::cos(a), z, r * std::sin(a)};
        Vec3 p = view_.toView * (origin + dir * (e.speed * age) - view_.position);
        if (p.z < view_.nearClip || p.z > view_.farClip) continue;
        Vec2 c = Project(p);
        float half = e.size * 0.5f * view_.focal / p.z;
        SDL_Color col = ToSdl(color.WithAlpha(color.a * (1 - age / e.lifetime)));
        SDL_Vertex v[4] = {Vertex({c.x - half, c.y - half}, col, {0, 0}), Vertex({c.x + half, c.y - half}, col, {1, 0}),
                           Vertex({c.x + half, c.y + half}, col, {1, 1}), Vertex({c.x - half, c.y + half}, col, {0, 1})};
        for (int k : {0, 1, 2, 0, 2, 3}) vertices_.push_back(v[k]);
        depthSum += p.z;
        ++drawn;
    }
    if (drawn) AddTriangles(texture, depthSum / float(drawn), first);
}

void WorldPainter::Strokes(const PaintLayer& layer) {
    const Transform& t = layer.transform();
    const float scale = std::fabs(t.lossyScale().x);
    size_t first = vertices_.size();
    float depthSum = 0;
    int points = 0;
    auto dot = [&](Vec2 c, float radius, SDL_Color col) {
        constexpr int kSides = 8;
        for (int k = 0; k < kSides; ++k) {
            float a0 = 2 * kPi * float(k) / kSides, a1 = 2 * kPi * float(k + 1) / kSides;
            vertices_.push_back(Vertex(c, col));
            vertices_.push_back(Vertex({c.x + std::cos(a0) * radius, c.y + std::sin(a0) * radius}, col));
            vertices_.push_back(Vertex({c.x + std::cos(a1) * radius, c.y + std::sin(a1) * radius}, col));
        }
    };
    for (const PaintLayer::Stroke& stroke : layer.strokes()) {
        SDL_Color col = ToSdl(stroke.color);
        bool havePrevious = false;
        Vec2 previous{};
        float previousRadius = 0;
        for (Vec3 local : stroke.points) {
            Vec3 p = view_.toView * (t.TransformPoint(local) - view_.position);
            if (p.z < view_.nearClip) {
                havePrevious = false;
                continue;
            }
            Vec2 c = Project(p);
            float radius = std::max(0.5f, stroke.width * scale * 0.5f * view_.focal / p.z);
            dot(c, radius, col);
            if (havePrevious) {
                Vec2 d = c - previous;
                float len = d.Length();
                if (len > 0) {
                    Vec2 n0{-d.y / len * previousRadius, d.x / len * previousRadius};
                    Vec2 n1{-d.y / len * radius, d.x / len * radius};
                    SDL_Vertex q[4] = {Vertex(previous + n0, col), Vertex(c + n1, col), Vertex(c - n1, col),
                                       Vertex(previous - n0, col)};
                    for (int k : {0, 1, 2, 0, 2, 3}) vertices_.push_back(q[k]);
                }
            }
            previous = c;
            previousRadius = radius;
            havePrevious = true;
            depthSum += p.z;
            ++points;
        }
    }
    if (points) AddTriangles(nullptr, depthSum / float(points) - kInkBias, first);
}

}  // namespace engine::sdl
