// Sections: sizes and keys · fonts and fallbacks · metrics · atlas
#include "platform/sdl/glyph_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/log/log.h"

namespace engine::sdl {

namespace {

// Once this many pages are full, Place empties the atlas instead of adding another.
constexpr int kMaxPages = 6;
constexpr int kPadding = 1;  // px of empty border around every glyph

// Family starts at bit 48, size at 32, style at 24, and the character takes the low 24 bits,
// enough for all of Unicode. Family 2, size 16, style 1 and 'A' give 0x0002001001000041. A family
// of -1 would spill over the layout, so Entry turns it away first.
uint64_t GlyphKey(int family, int size, uint8_t style, char32_t cp) {
    return (uint64_t(family) << 48) | (uint64_t(size) << 32) | (uint64_t(style) << 24) |
           uint64_t(cp & 0xFFFFFF);
}
uint64_t FontKey(int face, int size, uint8_t style) {
    return (uint64_t(face) << 40) | (uint64_t(size) << 8) | style;
}

}  // namespace

// --- sizes and keys ---

int SnapFontSize(float px) {
    if (!std::isfinite(px) || px < 1) return 1;
    int size = int(std::lround(px));
    int step = size <= 32 ? 1 : size <= 64 ? 2 : size <= 128 ? 4 : 8;
    // Rounds to the nearest step, and steps widen with size so that nearby large sizes share
    // glyphs. 45 has step 2 and becomes 46; 101 has step 4 and becomes 100; 130 has step 8 and
    // becomes 128.
    size = std::max(1, (size + step / 2) / step * step);
    return std::min(size, GlyphCache::kMaxRasterSize);
}

// --- fonts and fallbacks ---

GlyphCache::GlyphCache(SDL_Renderer* renderer, FontTable fonts)
    : renderer_(renderer), table_(std::move(fonts)) {
    // FallbackOrder returns known names only, and its order is the order in which FamilyWith tries
    // them.
    for (const std::string& name : table_.FallbackOrder()) fallbackFamilies_.push_back(FamilyIndex(name));
    if (table_.empty()) Log::Warn("No fonts are known: texts are not drawn");
}

GlyphCache::~GlyphCache() {
    // Closing fonts needs SDL_ttf still running, and the textures need their renderer, so the
    // cache has to go before both.
    for (auto& [key, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    for (AtlasPage& p : pages_)
        if (p.texture) SDL_DestroyTexture(p.texture);
}

int GlyphCache::FaceIndex(const FontFace& face) {
    for (size_t i = 0; i < faces_.size(); ++i)
        if (faces_[i] == face) return int(i);
    // Font keys, families and glyphs store these indexes, so faces_ may grow but must not be
    // reordered or shrunk.
    faces_.push_back(face);
    return int(faces_.size() - 1);
}

int GlyphCache::FamilyIndex(std::string_view name) {
    const FontEntry* entry = table_.Resolve(name);
    // -1 means the table is empty; code that indexes families_ with a run's family has to test for
    // it first.
    if (!entry) return -1;
    // Names that resolve to the same files share glyphs.
    int regular = FaceIndex(entry->regular);
    int bold = entry->bold ? FaceIndex(*entry->bold) : -1;
    for (size_t i = 0; i < families_.size(); ++i)
        if (families_[i].regularFace == regular && families_[i].boldFace == bold) return int(i);
    families_.push_back({std::string(name), regular, bold});
    return int(families_.size() - 1);
}

std::pair<int, uint8_t> GlyphCache::FaceFor(int family, uint8_t style) const {
    const Family& f = families_[size_t(family)];
    // A real bold file is already bold, so the bit is cleared to keep Font from emboldening it
    // again. Bold italic thus becomes the bold face with italic alone; without a bold file both
    // bits stay.
    if ((style & kBold) && f.boldFace >= 0) return {f.boldFace, uint8_t(style & ~kBold)};
    return {f.regularFace, style};
}

TTF_Font* GlyphCache::Font(int face, int size, uint8_t style) {
    // Style is set on the TTF_Font itself, so each face, size and style needs its own. The lookup
    // also creates the entry that remembers a failure, so a missing file is tried once per key,
    // and warnedFaces_ limits the log to one line per face.
    OpenFont& open = fonts_[FontKey(face, size, style)];
    if (open.font || open.failed) return open.font;
    const FontFace& ff = faces_[size_t(face)];
    open.font = TTF_OpenFontIndex(ff.file.c_str(), size, ff.index);
    if (!open.font) {
        open.failed = true;
        if (warnedFaces_.insert(face).second)
            Log::Warn("Font {} (face {}) cannot be opened: {}", ff.file.string(), ff.index, TTF_GetError());
        return nullptr;
    }
    int ttfStyle = ((style & kBold) ? TTF_STYLE_BOLD : 0) | ((style & kItalic) ? TTF_STYLE_ITALIC : 0);
    TTF_SetFontStyle(open.font, ttfStyle);
    TTF_SetFontHinting(open.font, TTF_HINTING_LIGHT);
    return open.font;
}

int GlyphCache::FamilyWith(int family, char32_t cp) {
    uint64_t key = (uint64_t(family) << 32) | cp;
    if (auto it = familyOfChar_.find(key); it != familyOfChar_.end()) return it->second;
    int found = family;
    auto has = [&](int fam) {
        // Which characters a font has does not depend on size, so one small regular font answers
        // for every size and for bold too.
        TTF_Font* font = Font(families_[size_t(fam)].regularFace, 16, kRegular);
        return font && TTF_GlyphIsProvided32(font, cp);
    };
    // Control characters and the space stay with their own family without a search. So does a
    // character that no fallback has, since found starts as family.
    if (cp > 0x20 && !has(family)) {
        for (int fallback : fallbackFamilies_) {
            if (fallback >= 0 && fallback != family && has(fallback)) {
                found = fallback;
                break;
            }
        }
    }
    familyOfChar_.emplace(key, found);
    return found;
}

GlyphCache::Run GlyphCache::RunFor(std::string_view fontName, float pixelSize, uint8_t style) {
    Run run;
    run.family = FamilyIndex(fontName);
    run.size = SnapFontSize(pixelSize);
    // Makes up for the snapping: 45 px is rasterised at 46 with scale 45 / 46, about 0.978.
    // Metrics applies the scale itself, while Measure and Kerning answer in pixels at run.size and
    // leave it to the caller.
    run.scale = std::isfinite(pixelSize) && pixelSize > 0 ? pixelSize / float(run.size) : 1.f;
    run.style = style;
    return run;
}

std::string GlyphCache::FaceFileFor(const Run& run, char32_t cp) {
    if (run.family < 0) return {};
    int family = FamilyWith(run.family, cp);
    return faces_[size_t(FaceFor(family, run.style).first)].file.string();
}

// --- metrics ---

GlyphCache::FontMetrics GlyphCache::Metrics(const Run& run) {
    if (run.family < 0) return {};
    auto [face, style] = FaceFor(run.family, run.style);
    TTF_Font* font = Font(face, run.size, style);
    if (!font) return {};
    // SDL_ttf gives the descent as a negative number, so it is negated into a distance below the
    // baseline. The run's own family is used, so fallback characters do not change the line
    // height.
    return {float(TTF_FontAscent(font)) * run.scale, float(-TTF_FontDescent(font)) * run.scale,
            float(TTF_FontLineSkip(font)) * run.scale};
}

GlyphCache::Glyph& GlyphCache::Entry(const Run& run, char32_t cp, int& drawingFamily) {
    static Glyph none;
    drawingFamily = -1;
    // The shared entry is reset on each use, because callers get a writable reference to it.
    if (run.family < 0) return none = Glyph{};
    uint64_t key = GlyphKey(run.family, run.size, run.style, cp);
    auto it = glyphs_.find(key);
    // On a hit drawingFamily stays -1; the face that draws the glyph is kept in the entry itself.
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    drawingFamily = FamilyWith(run.family, cp);
    auto [face, style] = FaceFor(drawingFamily, run.style);
    TTF_Font* font = Font(face, run.size, style);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (font && TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) {
        g.advance = float(advance);
        // A glyph without ink, such as a space, keeps its advance but is never rasterised.
        g.empty = maxx <= minx || maxy <= miny;
    }
    g.face = face;
    g.faceStyle = style;
    // Kerning holds one entry while it inserts another, so glyphs_ must be a container whose
    // elements stay put on insertion. A glyph whose metrics failed is stored too and not asked for
    // again.
    return glyphs_.emplace(key, g).first->second;
}

const GlyphCache::Glyph& GlyphCache::Measure(const Run& run, char32_t cp) {
    int family;
    return Entry(run, cp, family);
}

float GlyphCache::Kerning(const Run& run, char32_t previous, char32_t cp) {
    if (run.family < 0 || previous == 0) return 0;
    const Glyph& a = Measure(run, previous);
    const Glyph& b = Measure(run, cp);
    // Kerning pairs exist only within one font file, so a character from a fallback face is not
    // kerned against its neighbour.
    if (a.face != b.face || a.face < 0) return 0;
    TTF_Font* font = Font(a.face, run.size, a.faceStyle);
    return font ? float(TTF_GetFontKerningSizeGlyphs32(font, previous, cp)) : 0.f;
}

// --- atlas ---

CpuTexture GlyphCache::PagePixels(int page) const {
    const AtlasPage& p = pages_[size_t(page)];
    // Between resets new glyphs only fill unused space; the reset count tells when regions of a
    // page may have been reused.
    return {p.mirror.data(), kPageSize, kPageSize, kPageSize, uint32_t(stats_.atlasResets)};
}

const GlyphCache::Glyph& GlyphCache::Rasterise(const Run& run, char32_t cp) {
    int family;
    Glyph& g = Entry(run, cp, family);
    if (g.rasterised || g.empty || g.face < 0) return g;
    // Marked before the work, so a font or surface that fails is not tried again on each draw.
    g.rasterised = true;
    TTF_Font* font = Font(g.face, run.size, g.faceStyle);
    if (!font) return g;
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    ++stats_.rasterised;
    if (!raw) return g;
    // This format has alpha in the top byte, which the crop below reads, and matches the atlas, so
    // rows can be copied without conversion.
    SDL_Surface* s = raw->format->format == SDL_PIXELFORMAT_ARGB8888
                         ? raw
                         : SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    if (s != raw) SDL_FreeSurface(raw);
    if (!s) return g;
    // Crop to the pixels that show.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    // x1 is still -1 when no pixel had any alpha.
    if (x1 < x0) {
        g.empty = true;
    } else {
        int w = x1 - x0 + 1, h = y1 - y0 + 1;
        int page = -1;
        SDL_Rect at{};
        if (Place(w, h, page, at)) {
            // Points at the first visible pixel: with x0 = 3, y0 = 2 and a pitch of 80 that is
            // byte 172. Rows still advance by the pitch of the uncropped surface.
            const uint8_t* src = static_cast<const uint8_t*>(s->pixels) + y0 * s->pitch + x0 * 4;
            SDL_UpdateTexture(pages_[size_t(page)].texture, &at, src, s->pitch);
            std::vector<uint32_t>& mirror = pages_[size_t(page)].mirror;
            // The mirror receives the same pixels as the texture, since PagePixels hands out the
            // mirror.
            for (int row = 0; row < h; ++row)
                std::memcpy(mirror.data() + size_t(at.y + row) * kPageSize + size_t(at.x),
                            src + row * s->pitch, size_t(w) * 4);
            g.page = page;
            g.source = at;
            // SDL_ttf puts the line top at the surface top and the pen at the left edge, moved
            // right by any overhang to the left of the pen.
            int minx = 0, maxx, miny, maxy, advance;
            TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance);
            auto [primaryFace, primaryStyle] = FaceFor(run.family, run.style);
            TTF_Font* primary = Font(primaryFace, run.size, primaryStyle);
            // Lines a fallback glyph up with the run's own baseline: ascents of 15 for the primary
            // font and 18 for this one give -3, moving the glyph up by 3.
            float baselineShift = primary ? float(TTF_FontAscent(primary) - TTF_FontAscent(font)) : 0.f;
            // With minx = -2 the pen lies 2 px inside the surface, so ink starting at x0 = 0 gets
            // offset -2.
            g.offsetX = float(x0 - std::max(0, -minx));
            g.offsetY = float(y0) + baselineShift;
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return g;
}

bool GlyphCache::Place(int w, int h, int& page, SDL_Rect& at) {
    const int needW = w + 2 * kPadding, needH = h + 2 * kPadding;
    // A glyph larger than a page is refused before any state changes, and the caller keeps its
    // page at -1.
    if (needW > kPageSize || needH > kPageSize) return false;
    auto tryPage = [&](size_t i) {
        AtlasPage& p = pages_[i];
        // Glyphs fill a shelf from left to right, and the tallest sets its height. After a 10 x 12
        // and a 6 x 20 glyph the cursor is at 12 + 8 = 20 and the shelf height is 22.
        if (p.cursorX + needW > kPageSize) {  // next shelf
            p.shelfY += p.shelfHeight;
            p.shelfHeight = 0;
            p.cursorX = 0;
        }
        if (p.shelfY + needH > kPageSize) return false;
        at = {p.cursorX + kPadding, p.shelfY + kPadding, w, h};
        p.cursorX += needW;
        p.shelfHeight = std::max(p.shelfHeight, needH);
        page = int(i);
        return true;
    };
    for (size_t i = 0; i < pages_.size(); ++i)
        if (tryPage(i)) return true;
    if (pages_.size() >= kMaxPages) {
        ResetAtlas();
        // Page 0 is empty now and the size was checked above, so this attempt succeeds.
        return tryPage(0);
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       kPageSize, kPageSize);
    if (!t) {
        Log::Warn("Glyph atlas page cannot be made: {}", SDL_GetError());
        return false;
    }
    // A new texture has undefined contents, so it is filled with transparent pixels; the same
    // buffer then becomes the mirror.
    std::vector<uint32_t> clear(size_t(kPageSize) * kPageSize, 0);
    SDL_UpdateTexture(t, nullptr, clear.data(), kPageSize * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    pages_.push_back({t, std::move(clear), 0, 0, 0});
    stats_.pages = pages_.size();
    return tryPage(pages_.size() - 1);
}

void GlyphCache::ResetAtlas() {
    // Advances, faces and the empty mark stay valid, so only the placement is dropped. Page
    // numbers and source rectangles taken earlier are out of date after this.
    for (auto& [key, g] : glyphs_) {
        g.rasterised = false;
        g.page = -1;
    }
    for (AtlasPage& p : pages_) p.shelfY = p.shelfHeight = p.cursorX = 0;
    ++stats_.atlasResets;
    Log::Info("Glyph atlas full: starting over");
}

}  // namespace engine::sdl
