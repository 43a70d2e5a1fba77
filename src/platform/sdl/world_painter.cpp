// Sections: view and light · clipping · solids · sprites and texts · particles and paint
#include "platform/sdl/world_painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/figure.h"
#include "platform/render/light.h"
#include "platform/render/paint_layer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/rendering.h"
#include "platform/sdl/sprite_art.h"

namespace engine::sdl {

namespace {

constexpr float kTextBias = 0.002f;     // world units a text sits in front of what it is written on
constexpr float kInkBias = 0.0015f;     // paint in front of its paper
// Subtracted from a sprite's sort depth, so order 5 at depth 4 sorts as 3.995 and is painted after
// order 0 at the same depth. A real depth gap larger than that still wins.
constexpr float kSortingStep = 0.001f;  // per sprite sorting order, among see-through things
constexpr float kWrap = 0.5f;           // how far light wraps round past side-on faces

// Prefers the main camera while it is active and otherwise takes the first one in draw order. Null
// means there is no camera at all, which callers have to handle.
Camera* ViewCamera() {
    if (Camera* c = Camera::main(); c && c->isActiveAndEnabled()) return c;
    auto all = Camera::AllInDrawOrder();
    return all.empty() ? nullptr : all.front();
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Packs a colour as opaque 0xAARRGGBB. The alpha passed in is ignored, NaN and infinity become 0,
// and values above 1 from bright lights clamp to 255; 0.5 gives 128.
uint32_t Argb(Color c) {
    auto byte = [](float v) {
        return uint32_t(std::lround(std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f) * 255.f));
    };
    return 0xFF000000u | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

// Scrambles the bits of a number so that neighbouring inputs give unrelated outputs. It is a pure
// function, which is what lets a particle find its direction again each frame without storing it.
uint32_t Mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// Maps the low 24 bits to 0..1, both ends included. A float holds 24-bit integers exactly, so the
// conversion loses nothing.
float Unit(uint32_t h) {
    return float(h & 0xFFFFFF) / float(0xFFFFFF);
}

CpuTexture SpriteTexture(RenderContext& ctx, const std::string& name) {
    const SpriteTextures::Sprite& s = ctx.sprites.Get(name);
    return s.texture ? s.cpu() : CpuTexture{};
}

}  // namespace

// --- view and light ---

Color WorldPainter::ClearColor() {
    Camera* c = ViewCamera();
    return c ? c->clearColor.WithAlpha(1) : Color::Black();
}

RasterPoint WorldPainter::Project(Vec3 v, Vec2 uv) const {
    return {view_.center.x + v.x / v.z * view_.focal, view_.center.y - v.y / v.z * view_.focal, v.z, uv.x,
            uv.y};
}

// Opaque triangles are queued as the renderers are walked, while see-through polygons are only
// collected in blended_ and queued after sorting. Without a camera it returns false before
// touching the raster or the target.
bool WorldPainter::Paint(RenderContext& ctx, DepthRaster& raster, float scale, int top, int bottom,
                         uint32_t* target) {
    points_.clear();
    blended_.clear();
    Camera* camera = ViewCamera();
    if (!camera) return false;
    raster_ = &raster;
    raster.Begin(Argb(camera->clearColor), top, bottom, target);
    // Keeps the tangent below finite and above zero, so the focal length stays usable whatever the
    // camera is set to.
    const float fov = std::clamp(camera->fieldOfView, 0.01f, 179.f);
    view_.position = camera->transform().position();
    view_.toView = camera->transform().rotation().Normalized().Inverse();
    // Pixels per unit of x/z or y/z: half the canvas height over the tangent of half the vertical
    // angle. A canvas 1920 high at 60 degrees gives 960 / 0.577, about 1663, and scale 0.5 halves
    // that.
    view_.focal = ctx.box.canvas.y * 0.5f / std::tan(fov * 0.5f * kDeg2Rad) * scale;
    // The floor keeps every clipped z above zero, which the division in Project relies on.
    view_.nearClip = std::max(1e-4f, camera->nearClip);
    view_.farClip = camera->farClip;
    view_.center = ctx.box.canvas * (0.5f * scale);

    // Reset first, so without a primary light lit is not left over from the last frame and solids
    // keep their own colours.
    shade_ = {};
    if (Light* light = Light::Primary()) {
        shade_.lit = true;
        shade_.toLight = (-light->direction()).Normalized();
        shade_.light = {light->color.r * light->intensity, light->color.g * light->intensity,
                        light->color.b * light->intensity, 1};
        shade_.ambient = std::clamp(light->ambient, 0.f, 1.f);
    }

    const Rendering* rendering = Rendering::current;
    if (!rendering) {
        raster.Finish();  // the clear colour, also in a target
        return true;
    }
    // Has to come after view_ and shade_ are filled in and before RememberView overwrites the
    // values they are compared with.
    const bool sameView = SameViewAsBefore();
    memos_.assign(rendering->renderers.items().size(), MeshMemo{});
    memoTriangles_.clear();
    size_t place = 0;
    for (Renderer* r : rendering->renderers.items()) {
        // Counted before any skip, so a renderer's place is its index in the list and matches its
        // slot in memos_. Places that are skipped, see-through or not a mesh keep the blank memo
        // assigned above.
        const size_t at = place++;
        if (r->color.a <= 0) continue;
        if (auto* m = dynamic_cast<MeshRenderer*>(r))
            Mesh(*m, at, sameView);
        else if (auto* f = dynamic_cast<Figure*>(r))
            FigureBody(*f);
        else if (auto* s = dynamic_cast<SpriteRenderer*>(r))
            Sprite(ctx, *s);
        else if (auto* t = dynamic_cast<WorldText*>(r))
            WorldLabel(ctx, *t);
    }
    for (ParticleEffect* p : rendering->particles.items())
        if (p->isAlive()) Particles(ctx, *p);
    for (PaintLayer* p : rendering->paintLayers.items())
        if (!p->empty()) Strokes(*p);

    // See-through things last, far to near, over the opaque scene.
    std::sort(blended_.begin(), blended_.end(), [](const Blended& a, const Blended& b) {
        // std::sort is not stable, so equal depths fall back to the order of collection; otherwise
        // overlapping polygons could swap from frame to frame. Depths 5, 8, 5 are drawn as second,
        // first, third.
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    for (const Blended& b : blended_) {
        // points_ and blended_ are complete by now and do not grow in this loop, so raw pointers
        // into them stay valid.
        const RasterPoint* p = points_.data() + b.first;
        const CpuTexture* texture = b.texture.valid() ? &b.texture : nullptr;
        if (b.fan) {
            // A fan round corner 0: five corners give the triangles 0-1-2, 0-2-3 and 0-3-4.
            for (uint32_t i = 1; i + 1 < b.count; ++i)
                raster.QueueBlended(p[0], p[i], p[i + 1], b.color, texture);
        } else {
            for (uint32_t i = 0; i + 2 < b.count; i += 3)
                raster.QueueBlended(p[i], p[i + 1], p[i + 2], b.color, texture);
        }
    }
    raster.Finish();
    raster_ = nullptr;
    RememberView();
    // Memos and triangles must swap together, because a memo's first and count index into the
    // triangle list of its own frame. Swapping also keeps both buffers' storage for reuse.
    memos_.swap(lastMemos_);
    memoTriangles_.swap(lastMemoTriangles_);
    return true;
}

namespace {

// Compares bytes rather than values: 0 and -0 count as different, and a NaN matches the same NaN.
// A false mismatch only costs working a mesh out again, whereas a match is exact.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// Covers the view and light values that decide a solid's triangles, including the far clip, which
// can drop a polygon. Anything new in View or Shade that affects culling, projection or shading
// must be added here, or Mesh would replay stale triangles.
bool WorldPainter::SameViewAsBefore() const {
    const View& v = view_;
    const View& w = lastView_;
    const Shade& s = shade_;
    const Shade& t = lastShade_;
    return haveLastView_ && SameBits(v.position, w.position) && SameBits(v.toView, w.toView) &&
           SameBits(v.focal, w.focal) && SameBits(v.nearClip, w.nearClip) && SameBits(v.farClip, w.farClip) &&
           SameBits(v.center, w.center) && s.lit == t.lit && SameBits(s.toLight, t.toLight) &&
           SameBits(s.light, t.light) && SameBits(s.ambient, t.ambient);
}

// Called only at the end of a full paint, next to the memo swap, so the remembered view is the one
// the kept triangles were made with. The early returns in Paint change neither.
void WorldPainter::RememberView() {
    lastView_ = view_;
    lastShade_ = shade_;
    haveLastView_ = true;
}

// --- clipping ---

bool WorldPainter::ClipNear(const std::vector<ViewPoint>& poly) {
    // Cuts a convex polygon at the near plane and leaves the result in clipped_, overwriting the
    // last one. One corner behind the plane turns a triangle into four corners. The far plane does
    // not cut: a polygon goes only when all its corners lie beyond it.
    clipped_.clear();
    bool beforeFar = false;
    for (size_t i = 0; i < poly.size(); ++i) {
        const ViewPoint& a = poly[i];
        const ViewPoint& b = poly[(i + 1) % poly.size()];
        bool ina = a.p.z >= view_.nearClip, inb = b.p.z >= view_.nearClip;
        beforeFar = beforeFar || a.p.z <= view_.farClip;
        if (ina) clipped_.push_back(a);
        if (ina != inb) {
            // The ends lie on different sides, so their z differ and the divisor is not zero. From
            // z 2 to z -2 with the near plane at 0.1, t is 0.475 and the new corner sits at z 0.1.
            float t = (view_.nearClip - a.p.z) / (b.p.z - a.p.z);
            clipped_.push_back({Lerp(a.p, b.p, t), Lerp(a.uv, b.uv, t)});
        }
    }
    return clipped_.size() >= 3 && beforeFar;
}

// Splits the clipped polygon into a fan, which is right only for convex faces. ClipNear returning
// true guarantees the three corners read here.
void WorldPainter::OpaquePolygon(const std::vector<ViewPoint>& poly, uint32_t argb) {
    if (!ClipNear(poly)) return;
    RasterPoint first = Project(clipped_[0].p);
    RasterPoint previous = Project(clipped_[1].p);
    for (size_t i = 2; i < clipped_.size(); ++i) {
        RasterPoint next = Project(clipped_[i].p);
        raster_->QueueOpaque(first, previous, next, argb);
        // Set only while Mesh works out an opaque mesh. The triangles are kept after projection
        // and shading, so a replay skips all of that work.
        if (recording_) recording_->push_back({first, previous, next, argb});
        previous = next;
    }
}

void WorldPainter::BlendedPolygon(const std::vector<ViewPoint>& poly, const CpuTexture& texture, Color color,
                                  float bias) {
    // The polygon is only stored here and drawn when Paint has sorted everything. It sorts as a
    // whole by the mean depth of its clipped corners, and a positive bias brings it nearer and so
    // later.
    if (color.a <= 0 || !ClipNear(poly)) return;
    float depth = 0;
    // Kept as an index, since points_ may move in memory as more polygons are added.
    uint32_t first = uint32_t(points_.size());
    for (const ViewPoint& v : clipped_) {
        depth += v.p.z;
        points_.push_back(Project(v.p, v.uv));
    }
    blended_.push_back({depth / float(clipped_.size()) - bias, uint32_t(blended_.size()), texture, color,
                        first, uint32_t(clipped_.size()), true});
}

// --- solids ---

void WorldPainter::Solid(const UnitMesh& mesh, Vec3 position, Quat rotation, Vec3 scale, Color color) {
    // Works face by face: cull, place the corners in view space, shade once for the whole face,
    // then pass it on as opaque or see-through. It reuses scratch_, as the other painters do, so
    // nothing in there outlives the call.
    if (color.a <= 0) return;
    auto safe = [](float s) { return std::fabs(s) < 1e-6f ? (s < 0 ? -1e-6f : 1e-6f) : s; };
    const Vec3 inverseScale{1 / safe(scale.x), 1 / safe(scale.y), 1 / safe(scale.z)};
    // Must be the same limit as in Mesh. If Mesh took a colour for opaque that is blended here,
    // nothing would be recorded and the mesh would vanish on the next replay.
    const bool opaque = color.a >= 0.999f;
    for (const MeshFace& face : mesh.faces) {
        // Normals need the inverse scale to stay perpendicular to a stretched face. With scale (2,
        // 1, 1) the slope normal (0.71, 0.71, 0) becomes (0.45, 0.89, 0), while scaling it like a
        // corner would tilt it the wrong way.
        Vec3 normal = (rotation * Scale(face.normal, inverseScale)).Normalized();
        Vec3 firstCorner = position + rotation * Scale(mesh.corners[size_t(face.first)], scale);
        // The face is flat, so one corner is enough for the test; edge-on counts as facing away.
        // In a closed mesh such faces are hidden behind the near side and are dropped, also when
        // the solid is see-through.
        bool facesAway = Dot(normal, firstCorner - view_.position) >= 0;
        if (facesAway && mesh.closed) continue;
        if (facesAway) normal = -normal;  // a quad is seen from both sides
        scratch_.clear();
        for (int i = 0; i < face.count; ++i) {
            Vec3 w = position + rotation * Scale(mesh.corners[size_t(face.first + i)], scale);
            scratch_.push_back({view_.toView * (w - view_.position), {}});
        }
        Color c = color;
        if (shade_.lit) {
            // Wrapped diffuse: faces side-on to the light keep some of it, so round shapes such as
            // heads do not go dark on their whole lower half.
            float diffuse = std::clamp((Dot(normal, shade_.toLight) + kWrap) / (1 + kWrap), 0.f, 1.f);
            // Ambient is the floor and diffuse fills the rest. With ambient 0.4 a side-on face has
            // diffuse 0.5 / 1.5 = 0.33 and k = 0.6; from a dot product of -0.5 downwards only the
            // ambient 0.4 is left.
            float k = shade_.ambient + (1 - shade_.ambient) * diffuse;
            c = {color.r * shade_.light.r * k, color.g * shade_.light.g * k, color.b * shade_.light.b * k,
                 color.a};
        }
        if (opaque)
            OpaquePolygon(scratch_, Argb(c));
        else
            BlendedPolygon(scratch_, {}, c);
    }
}

// Replays last frame's triangles when view, light and the mesh's own values are all unchanged, and
// otherwise runs Solid and records. The match is on values, not on the object, so a changed
// renderer list can cost a recalculation but not give a wrong picture.
void WorldPainter::Mesh(const MeshRenderer& m, size_t place, bool sameView) {
    const Transform& t = m.transform();
    MeshMemo memo;
    memo.position = t.position();
    memo.rotation = t.rotation().Normalized();
    memo.scale = Scale(m.size, t.lossyScale());
    memo.color = m.color;
    memo.shape = m.shape;
    if (m.color.a < 0.999f) {  // see-through: worked out every frame
        Solid(UnitMeshFor(m.shape), memo.position, memo.rotation, memo.scale, m.color);
        return;
    }
    memo.first = uint32_t(memoTriangles_.size());
    memo.valid = true;
    const MeshMemo* before = sameView && place < lastMemos_.size() ? &lastMemos_[place] : nullptr;
    if (before && before->valid && before->shape == memo.shape && SameBits(before->position, memo.position) &&
        SameBits(before->rotation, memo.rotation) && SameBits(before->scale, memo.scale) &&
        SameBits(before->color, memo.color)) {
        for (uint32_t i = before->first; i < before->first + before->count; ++i) {
            const MemoTriangle& tri = lastMemoTriangles_[i];
            raster_->QueueOpaque(tri.a, tri.b, tri.c, tri.argb);
            // Copied into this frame's list as well, so that the next frame can replay it in turn.
            memoTriangles_.push_back(tri);
        }
    } else {
        recording_ = &memoTriangles_;
        Solid(UnitMeshFor(m.shape), memo.position, memo.rotation, memo.scale, m.color);
        recording_ = nullptr;
    }
    // Zero is a valid result: a mesh wholly culled or clipped replays as nothing while the view
    // stays the same.
    memo.count = uint32_t(memoTriangles_.size()) - memo.first;
    memos_[place] = memo;
}

// Places each part in the figure's space and paints it as its own solid. A part centred at (0,
// 0.5, 0) in an unrotated figure at (0, 1, 0) with scale 2 ends up at (0, 2, 0). Figures are not
// memoised, so their parts are worked out every frame.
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
    CpuTexture texture;
    Color color = s.color;
    if (!s.sprite.empty()) {
        texture = SpriteTexture(ctx, s.sprite);
        // A sprite without a texture is drawn as a plain rectangle in its tint, while an empty
        // sprite name uses the renderer's colour alone.
        if (!texture.valid()) color = Multiply(SpriteArt::TintOf(s.sprite), color);
    }
    const float hx = s.size.x * 0.5f, hy = s.size.y * 0.5f;
    // Flipping swaps the texture's left and right edges and leaves the corners where they are.
    const float u0 = s.flipX ? 1.f : 0.f, u1 = s.flipX ? 0.f : 1.f;
    const Vec3 corners[4] = {{-hx, hy, 0}, {hx, hy, 0}, {hx, -hy, 0}, {-hx, -hy, 0}};
    const Vec2 uvs[4] = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
    scratch_.clear();
    for (int i = 0; i < 4; ++i)
        scratch_.push_back({view_.toView * (t.TransformPoint(corners[i]) - view_.position), uvs[i]});
    BlendedPolygon(scratch_, texture, color, kSortingStep * float(s.sortingOrder));
}

void WorldPainter::WorldLabel(RenderContext& ctx, const WorldText& text) {
    if (text.text.empty() || text.fontSize <= 0) return;
    const Transform& t = text.transform();
    Vec3 anchor = view_.toView * (t.position() - view_.position);
    // Decided by the anchor alone: the whole text goes when its origin is outside the clip range.
    // It also keeps the division by anchor.z below away from zero.
    if (anchor.z < view_.nearClip || anchor.z > view_.farClip) return;
    // Rasterise at the size the text has on screen where it stands.
    const float pxPerLocal = view_.focal / anchor.z * std::fabs(t.lossyScale().y);
    // With focal 960, depth 8 and scale 1, a local unit covers 120 pixels, so font size 0.2 is
    // rasterised at 24 pixels.
    const float fontPx = text.fontSize * pxPerLocal;
    if (fontPx < 2) return;  // too far away to read
    const TextLayout& layout = ctx.layouts.Get(CurrentTextMetrics(), BlockOf(text));
    // Each glyph is a small quad in the text's plane, a little in front of what it is written on.
    const Vec3 lift = t.rotation() * Vec3{0, 0, -kTextBias};
    const float left = text.BoxLeft(), top = text.BoxTop();
    ForEachGlyph(ctx, layout, text.color, -1, pxPerLocal, [&](const GlyphQuad& q) {
        // Glyph rectangles come in pixels from the box's top left corner; dividing by pxPerLocal
        // takes them back to local units, so 60 pixels at 120 per unit is 0.5. y is subtracted
        // because pixel rows run down.
        const float x0 = left + q.rect.x / pxPerLocal, x1 = left + (q.rect.x + q.rect.w) / pxPerLocal;
        const float y0 = top - q.rect.y / pxPerLocal, y1 = top - (q.rect.y + q.rect.h) / pxPerLocal;
        const Vec3 local[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
        const Vec2 uv[4] = {{q.source.x, q.source.y},
                            {q.source.x + q.source.w, q.source.y},
                            {q.source.x + q.source.w, q.source.y + q.source.h},
                            {q.source.x, q.source.y + q.source.h}};
        scratch_.clear();
        for (int i = 0; i < 4; ++i)
            scratch_.push_back({view_.toView * (t.TransformPoint(local[i]) + lift - view_.position), uv[i]});
        Color c{q.color.r / 255.f, q.color.g / 255.f, q.color.b / 255.f, q.color.a / 255.f};
        BlendedPolygon(scratch_, ctx.glyphs.PagePixels(q.page), c);
    });
}

// --- particles and paint ---

void WorldPainter::Particles(RenderContext& ctx, const ParticleEffect& e) {
    // No particle is stored: birth time, direction and position all follow from the index and the
    // elapsed time. The checks also keep interval above zero for the divisions below.
    if (e.count <= 0 || e.duration <= 0 || e.lifetime <= 0) return;
    CpuTexture texture = SpriteTexture(ctx, e.sprite.empty() ? "circle" : e.sprite);
    Color color = e.color;
    if (!texture.valid() && !e.sprite.empty()) color = Multiply(SpriteArt::TintOf(e.sprite), color);
    const float interval = e.duration / float(e.count);
    const float now = e.elapsed();
    // After a stop no new particles are born, but those already out live on to the end of their
    // lifetime.
    const float emittedUntil = e.isPlaying() ? now : e.stopTime();
    const Vec3 origin = e.transform().position();
    const uint32_t seed = uint32_t(e.instanceId() * 2654435761u);
    // Only indices that can still be alive are visited. With an interval of 0.1, a lifetime of 0.5
    // and 1.05 elapsed, the range is 5 to 10; particle 5 is already 0.55 old and is skipped below.
    long firstIndex = std::max(0L, long(std::floor((now - e.lifetime) / interval)));
    long lastIndex = long(std::floor(emittedUntil / interval));
    firstIndex = std::max(firstIndex, lastIndex - 2000);  // a bound for silly settings
    for (long i = firstIndex; i <= lastIndex; ++i) {
        float born = float(i) * interval;
        float age = now - born;
        if (born > emittedUntil || age < 0 || age >= e.lifetime) continue;
        // A direction on the unit sphere, the same for this particle every frame.
        uint32_t h = Mix(seed ^ uint32_t(i) * 0x9E3779B9u);
        // An even height and an even angle spread directions evenly over the sphere, without
        // bunching at the poles. The height becomes the y axis: 1 is straight up, 0 is level.
        float z = Unit(h) * 2 - 1, a = Unit(Mix(h)) * 2 * kPi, r = std::sqrt(std::max(0.f, 1 - z * z));
        Vec3 dir{r * std::cos(a), z, r * std::sin(a)};
        Vec3 p = view_.toView * (origin + dir * (e.speed * age) - view_.position);
        if (p.z < view_.nearClip || p.z > view_.farClip) continue;
        // A square facing the camera.
        float half = e.size * 0.5f;
        // The offsets are added in view space, after the camera's rotation, which is what makes
        // the square face the camera.
        scratch_ = {{p + Vec3{-half, half, 0}, {0, 0}},
                    {p + Vec3{half, half, 0}, {1, 0}},
                    {p + Vec3{half, -half, 0}, {1, 1}},
                    {p + Vec3{-half, -half, 0}, {0, 1}}};
        BlendedPolygon(scratch_, texture, color.WithAlpha(color.a * (1 - age / e.lifetime)));
    }
}

// Paint goes in as opaque triangles with a depth of their own, so it is not sorted with the
// see-through things and the ink's alpha has no effect.
void WorldPainter::Strokes(const PaintLayer& layer) {
    const Transform& t = layer.transform();
    const float scale = std::fabs(t.lossyScale().x);
    // Round dots at the points joined by bars, all a hair in front of the paper.
    auto point = [&](Vec2 screen, float z) { return RasterPoint{screen.x, screen.y, z}; };
    for (const PaintLayer::Stroke& stroke : layer.strokes()) {
        const uint32_t ink = Argb(stroke.color);
        bool havePrevious = false;
        Vec2 previous{};
        float previousRadius = 0, previousZ = 0;
        for (Vec3 local : stroke.points) {
            Vec3 p = view_.toView * (t.TransformPoint(local) - view_.position);
            // A point too near is dropped rather than clipped, and the line breaks there: the next
            // visible point starts afresh without a bar.
            if (p.z - kInkBias < view_.nearClip) {
                havePrevious = false;
                continue;
            }
            RasterPoint centre = Project(p);
            Vec2 c{centre.x, centre.y};
            // Only the depth is biased. The centre was projected from the true p.z, so the dot
            // does not shift on screen.
            float z = p.z - kInkBias;
            // Half the stroke width in pixels, at least half a pixel so distant lines do not
            // vanish. Width 0.02 at depth 2 with focal 960 and scale 1 gives 4.8.
            float radius = std::max(0.5f, stroke.width * scale * 0.5f * view_.focal / p.z);
            constexpr int kSides = 8;
            for (int k = 0; k < kSides; ++k) {
                float a0 = 2 * kPi * float(k) / kSides, a1 = 2 * kPi * float(k + 1) / kSides;
                raster_->QueueOpaque(
                    point(c, z), point({c.x + std::cos(a0) * radius, c.y + std::sin(a0) * radius}, z),
                    point({c.x + std::cos(a1) * radius, c.y + std::sin(a1) * radius}, z), ink);
            }
            if (havePrevious) {
                Vec2 d = c - previous;
                float len = d.Length();
                // Two points on the same pixel position have no direction to divide by, and the
                // dot already covers them.
                if (len > 0) {
                    // The line's direction turned by 90 degrees and set to each end's radius, so
                    // the bar tapers with distance. For d = (3, 4) and radius 10 it is (-8, 6).
                    Vec2 n0{-d.y / len * previousRadius, d.x / len * previousRadius};
                    Vec2 n1{-d.y / len * radius, d.x / len * radius};
                    RasterPoint q0 = point(previous + n0, previousZ), q1 = point(c + n1, z),
                                q2 = point(c - n1, z), q3 = point(previous - n0, previousZ);
                    raster_->QueueOpaque(q0, q1, q2, ink);
                    raster_->QueueOpaque(q0, q2, q3, ink);
                }
            }
            previous = c;
            previousRadius = radius;
            previousZ = z;
            havePrevious = true;
        }
    }
}

}  // namespace engine::sdl
