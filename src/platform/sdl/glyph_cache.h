// GlyphCache: glyphs rasterised once with SDL_ttf into atlas textures, then drawn as textured
// quads. Layout only needs metrics, which never rasterise; drawing a glyph rasterises it the
// first time only, so typing one more character of a paragraph costs at most that character.
// Pixel sizes are snapped to a few steps per octave so a text that scales (a popup growing in)
// does not rasterise every frame; the small difference is made up when the quad is drawn.
// Internal to the SDL backend.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/depth_raster.h"
#include "platform/sdl/font_table.h"

namespace engine::sdl {

struct GlyphStats {
    uint64_t rasterised = 0;  // glyph bitmaps made since the cache was created
    uint64_t atlasResets = 0;
    size_t pages = 0;
};

class GlyphCache {
public:
    enum Style : uint8_t { kRegular = 0, kBold = 1, kItalic = 2 };
    static constexpr int kMaxRasterSize = 160;  // px; larger text is drawn from this size scaled up

    struct FontMetrics {
        float ascent = 0, descent = 0, lineSkip = 0;  // px at the requested size
    };
    struct Glyph {
        float advance = 0;               // px at the snapped size
        int page = -1;                   // atlas page; -1 while not rasterised, or empty (a space)
        SDL_Rect source{};               // in the page
        float offsetX = 0, offsetY = 0;  // of the bitmap from the pen and the line top, px
        bool empty = true;               // nothing to draw
        bool rasterised = false;
        int face = -1;          // the face that draws it (the run's own or a fallback)
        uint8_t faceStyle = 0;  // style left to SDL_ttf (bold without a bold file, italic)
    };
    // A font at a size, resolved once per text run.
    struct Run {
        int family = -1;  // index into the families (the font name); -1: no font at all
        int size = 0;     // snapped px
        float scale = 1;  // requested size / snapped size
        uint8_t style = kRegular;
    };

    GlyphCache(SDL_Renderer* renderer, FontTable fonts);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    Run RunFor(std::string_view fontName, float pixelSize, uint8_t style);
    FontMetrics Metrics(const Run& run);
    // Metrics of a character in the run's font, or the first fallback that has it.
    const Glyph& Measure(const Run& run, char32_t codepoint);
    // The same with the bitmap in an atlas page (rasterised on first use).
    const Glyph& Rasterise(const Run& run, char32_t codepoint);
    float Kerning(const Run& run, char32_t previous, char32_t codepoint);
    SDL_Texture* Page(int page) const { return pages_[size_t(page)].texture; }
    // The same page in memory, for the 3D rasteriser.
    CpuTexture PagePixels(int page) const;
    static constexpr int kPageSize = 1024;  // px

    const GlyphStats& stats() const { return stats_; }
    bool hasFonts() const { return !families_.empty(); }
    // Which face (file) draws a character of the run, for tests of the fallback.
    std::string FaceFileFor(const Run& run, char32_t codepoint);

private:
    struct Family {
        std::string name;
        int regularFace = -1, boldFace = -1;  // index into faces_; bold -1: emboldened regular
    };
    struct OpenFont {
        TTF_Font* font = nullptr;
        bool failed = false;
    };
    struct AtlasPage {
        SDL_Texture* texture = nullptr;
        std::vector<uint32_t> mirror;  // what the texture holds
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
    };

    int FamilyIndex(std::string_view name);
    int FaceIndex(const FontFace& face);
    // The face and style that draw a style of a family (bold may be a file of its own).
    std::pair<int, uint8_t> FaceFor(int family, uint8_t style) const;
    TTF_Font* Font(int face, int size, uint8_t style);
    // The family that has the character: the run's own, else the first fallback that does.
    int FamilyWith(int family, char32_t codepoint);
    Glyph& Entry(const Run& run, char32_t codepoint, int& drawingFamily);
    bool Place(int w, int h, int& page, SDL_Rect& at);
    void ResetAtlas();

    SDL_Renderer* renderer_;
    FontTable table_;
    std::vector<Family> families_;
    std::vector<int> fallbackFamilies_;
    std::vector<FontFace> faces_;
    std::unordered_map<uint64_t, OpenFont> fonts_;    // face, size, style
    std::unordered_map<uint64_t, Glyph> glyphs_;      // family, size, style, codepoint
    std::unordered_map<uint64_t, int> familyOfChar_;  // family, codepoint -> drawing family
    std::vector<AtlasPage> pages_;
    std::set<int> warnedFaces_;  // faces whose file would not open (said once each)
    GlyphStats stats_;
};

// Snaps a pixel size to the steps the cache rasterises (exact up to 32 px, then 2, 4, 8 px steps).
int SnapFontSize(float pixelSize);

}  // namespace engine::sdl
