// Sections: tag values · characters and styles · lines · cache
#include "platform/sdl/text_layout.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

#include "platform/ui/rich_text.h"

namespace engine::sdl {

namespace {

// Ignores case, but only a is lowered: b must already be in lower case.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Joins the payload bits of one whole UTF-8 character, whose length is the size of bytes: E2 82 AC
// gives 0x2000 | 0x80 | 0x2C = U+20AC. A lone byte from 0x80 up becomes U+FFFD.
char32_t Decode(std::string_view bytes) {
    auto b = [&](size_t i) { return char32_t(static_cast<unsigned char>(bytes[i])); };
    if (bytes.empty()) return 0;
    if (bytes.size() == 1) return b(0) < 0x80 ? b(0) : U'\uFFFD';
    if (bytes.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    if (bytes.size() == 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
}

// Ideographs, kana and hangul can break anywhere.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

}  // namespace

// --- tag values ---

bool ParseTagColor(std::string_view v, Color& out) {
    struct Named {
        const char* name;
        Color color;
    };
    static const Named kNames[] = {
        {"white", {1, 1, 1}},         {"black", {0, 0, 0}},
        {"red", {1, 0, 0}},           {"green", {0, 0.5f, 0}},
        {"blue", {0, 0, 1}},          {"yellow", {1, 0.92f, 0.016f}},
        {"orange", {1, 0.65f, 0}},    {"grey", {0.5f, 0.5f, 0.5f}},
        {"gray", {0.5f, 0.5f, 0.5f}}, {"purple", {0.5f, 0, 0.5f}},
        {"cyan", {0, 1, 1}},          {"magenta", {1, 0, 1}},
        {"lime", {0, 1, 0}},          {"brown", {0.65f, 0.16f, 0.16f}},
    };
    if (!v.empty() && v[0] == '#') {
        std::string_view h = v.substr(1);
        int digits[8] = {};
        if (h.size() != 3 && h.size() != 4 && h.size() != 6 && h.size() != 8) return false;
        for (size_t i = 0; i < h.size(); ++i)
            if ((digits[i] = Hex(h[i])) < 0) return false;
        // A single digit is doubled by * 17, so 8 gives 136, the same as 88; the two digits 80
        // give 128. out is written only once all digits have parsed, so a bad value leaves the
        // caller's colour alone.
        auto channel = [&](size_t i) {
            return h.size() <= 4 ? float(digits[i] * 17) / 255.f
                                 : float(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.f;
        };
        bool alpha = h.size() == 4 || h.size() == 8;
        out = {channel(0), channel(1), channel(2), alpha ? channel(3) : 1.f};
        return true;
    }
    for (const Named& n : kNames)
        if (SameName(v, n.name)) {
            out = n.color;
            return true;
        }
    return false;
}

namespace {

// --- characters and styles ---

struct Style {
    bool bold = false, italic = false;
    float size = 16;      // px
    Color color;          // of a colour tag; white without one
    bool tinted = false;  // a colour tag replaces the text's own colour
};

struct Char {
    char32_t cp;
    int run;
    Color color;
    bool tinted;
    int visibleIndex;
    float advance = 0;
};

// Hands out one glyph run per distinct bold, italic and size. Colour is left out of the comparison
// because it travels with each Char. A run is known by its index in layout.runs, which Char::run
// and the metrics in LayoutText rely on.
struct Styler {
    GlyphCache& glyphs;
    const TextBlock& block;
    TextLayout& layout;
    std::vector<std::pair<Style, int>> known;  // style -> run

    int RunOf(const Style& s) {
        for (auto& [style, run] : known)
            if (style.bold == s.bold && style.italic == s.italic && style.size == s.size) return run;
        uint8_t flags = (s.bold ? GlyphCache::kBold : 0) | (s.italic ? GlyphCache::kItalic : 0);
        layout.runs.push_back(glyphs.RunFor(block.font, s.size, flags));
        known.emplace_back(s, int(layout.runs.size() - 1));
        return int(layout.runs.size() - 1);
    }
};

// Turns the text into one Char per character, with a stack holding the style of each open tag.
// visibleIndex counts spaces and line breaks too. Advances are filled in by a second pass, in
// which line breaks keep 0.
std::vector<Char> StyledCharacters(GlyphCache& glyphs, const TextBlock& block, TextLayout& layout) {
    Styler styler{glyphs, block, layout, {}};
    std::vector<Style> stack{{block.bold, false, block.pixelSize, Color::White(), false}};
    std::vector<Char> out;
    int visible = 0;
    for (const RichTextPiece& piece : SplitRichText(block.text, block.richText)) {
        if (!piece.isTag) {
            const Style& s = stack.back();
            out.push_back({Decode(piece.bytes), styler.RunOf(s), s.color, s.tinted, visible++});
            continue;
        }
        if (piece.closing) {
            // The base style is never popped, so stack.back() stays valid after a stray closing
            // tag. The closing tag's name is not compared; it ends the innermost open tag.
            if (stack.size() > 1) stack.pop_back();
            continue;
        }
        Style s = stack.back();
        if (SameName(piece.name, "b")) {
            s.bold = true;
        } else if (SameName(piece.name, "i")) {
            s.italic = true;
        } else if (SameName(piece.name, "color")) {
            Color c;
            if (ParseTagColor(piece.value, c)) {
                // Alpha multiplies with the surrounding one: a colour of alpha 0.5 inside alpha
                // 0.5 draws at 0.25.
                s.color = c.WithAlpha(c.a * stack.back().color.a);
                s.tinted = true;
            }
        } else if (SameName(piece.name, "alpha")) {
            Color c;
            // Borrows the colour parser by replacing the leading '#': "#80" becomes "#00000080",
            // alpha 128 / 255. An empty value yields "#000000" and so full alpha.
            std::string probe = "#000000" + std::string(piece.value.substr(piece.value.empty() ? 0 : 1));
            if (ParseTagColor(probe, c)) s.color.a = c.a;
        } else if (SameName(piece.name, "size")) {
            std::string_view v = piece.value;
            bool percent = !v.empty() && v.back() == '%';
            if (percent) v.remove_suffix(1);
            float n = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // Percentages are of the block's base size, not the surrounding tag's, so nested ones
            // do not compound: 150% of 20 px is 30 at any depth. Plain numbers are multiplied by
            // block.unit, and an unreadable one leaves the size as it was.
            if (ec == std::errc{} && n > 0)
                s.size = percent ? stack.front().size * n / 100.f : n * block.unit;
        }
        // Every opening tag pushes, so every closing tag pops its own.
        stack.push_back(s);
    }
    for (Char& c : out) {
        if (c.cp == '\n') continue;
        c.advance =
            glyphs.Measure(layout.runs[size_t(c.run)], c.cp).advance * layout.runs[size_t(c.run)].scale;
    }
    layout.visibleCount = visible;
    return out;
}

// --- lines ---

struct Line {
    size_t begin = 0, end = 0;  // characters
    float width = 0;            // px without trailing spaces
};

// Splits greedily into half-open character ranges. With width 50 and 10 px characters, "ab cdef"
// overflows at e: the cut goes to lastBreak = 3, the first line measures 20 without its trailing
// space, and the pen restarts at 20 for the c and d already passed. At least one line comes back,
// even for empty text.
std::vector<Line> BreakLines(const std::vector<Char>& chars, const TextBlock& block) {
    std::vector<Line> lines;
    const bool wrap = block.wrap && block.width > 0;
    Line line;
    float pen = 0;
    size_t lastBreak = 0;  // a line may end before this character (0: no break yet)
    auto widthOf = [&](size_t b, size_t e) {
        float w = 0;
        size_t last = e;
        while (last > b && chars[last - 1].cp == ' ') --last;
        for (size_t i = b; i < last; ++i) w += chars[i].advance;
        return w;
    };
    for (size_t i = 0; i < chars.size(); ++i) {
        const Char& c = chars[i];
        if (c.cp == '\n') {
            line.end = i;
            line.width = widthOf(line.begin, i);
            lines.push_back(line);
            line = {i + 1, i + 1, 0};
            pen = 0;
            lastBreak = 0;
            continue;
        }
        // A space never triggers a wrap, so it may hang past the edge; the 0.5 px absorbs
        // rounding. i > line.begin keeps at least one character on a line, however narrow the
        // block.
        if (wrap && c.cp != ' ' && pen + c.advance > block.width + 0.5f && i > line.begin) {
            // With no break point in this line, a long word is cut at the overflowing character.
            size_t cut = lastBreak > line.begin ? lastBreak : i;
            line.end = cut;
            line.width = widthOf(line.begin, cut);
            lines.push_back(line);
            size_t next = cut;
            while (next < i && chars[next].cp == ' ') ++next;
            line = {next, next, 0};
            pen = 0;
            for (size_t k = next; k < i; ++k) pen += chars[k].advance;
            lastBreak = 0;
        }
        pen += c.advance;
        if (c.cp == ' ' || BreaksAnywhere(c.cp)) lastBreak = i + 1;
        // Also allows a break before such a character, so Latin text followed by ideographs can
        // part there.
        if (i + 1 < chars.size() && BreaksAnywhere(chars[i + 1].cp)) lastBreak = i + 1;
    }
    line.end = chars.size();
    line.width = widthOf(line.begin, line.end);
    lines.push_back(line);
    return lines;
}

}  // namespace

TextLayout LayoutText(GlyphCache& glyphs, const TextBlock& block) {
    TextLayout layout;
    std::vector<Char> chars = StyledCharacters(glyphs, block, layout);
    std::vector<Line> lines = BreakLines(chars, block);
    // Every run's metrics once.
    std::vector<GlyphCache::FontMetrics> metrics;
    for (const auto& run : layout.runs) metrics.push_back(glyphs.Metrics(run));
    // The block's own font sets the least a line gets, so empty lines have height and small text
    // does not pull lines together.
    const GlyphCache::FontMetrics base =
        glyphs.Metrics(glyphs.RunFor(block.font, block.pixelSize, block.bold ? GlyphCache::kBold : 0));

    struct Placed {
        float ascent, height;
    };
    std::vector<Placed> heights;
    float total = 0;
    for (const Line& line : lines) {
        float ascent = base.ascent, skip = base.lineSkip;
        for (size_t i = line.begin; i < line.end; ++i) {
            ascent = std::max(ascent, metrics[size_t(chars[i].run)].ascent);
            skip = std::max(skip, metrics[size_t(chars[i].run)].lineSkip);
        }
        heights.push_back({ascent, skip * std::max(0.f, block.lineSpacing)});
        total += heights.back().height;
        layout.width = std::max(layout.width, line.width);
    }
    // The last line needs only its own glyphs' height, not the gap to a next one.
    layout.height = total;
    // Text taller than its block gets a negative top when centred or bottom-aligned: 120 px
    // centred in 100 starts at -10 and spills out equally at both ends.
    float top = block.vertical == 0   ? 0
                : block.vertical == 1 ? (block.height - total) * 0.5f
                                      : block.height - total;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float x = block.horizontal == 0   ? 0
                  : block.horizontal == 1 ? (block.width - line.width) * 0.5f
                                          : block.width - line.width;
        char32_t previous = 0;
        int previousRun = -1;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Char& c = chars[i];
            const auto& run = layout.runs[size_t(c.run)];
            // Kerning applies only between neighbours of one run; previousRun = -1 keeps a line's
            // first character out of it.
            if (c.run == previousRun) x += glyphs.Kerning(run, previous, c.cp) * run.scale;
            // Glyphs of a line share one baseline: with a line ascent of 24, a run whose ascent is
            // 16 is placed 8 px lower. Spaces and tabs only advance x.
            if (c.cp != ' ' && c.cp != '\t')
                layout.glyphs.push_back({c.run, c.cp, x,
                                         top + heights[li].ascent - metrics[size_t(c.run)].ascent, c.color,
                                         c.tinted, c.visibleIndex});
            x += c.advance;
            previous = c.cp;
            previousRun = c.run;
        }
        top += heights[li].height;
    }
    return layout;
}

// --- cache ---

const TextLayout& TextLayoutCache::Get(GlyphCache& glyphs, const TextBlock& b) {
    // The key holds the raw bytes of each TextBlock field the layout depends on, so a new field
    // that affects layout must be added here or an outdated layout comes back. The glyph cache is
    // not part of it, so one TextLayoutCache goes with one GlyphCache.
    std::string key;
    key.reserve(b.text.size() + b.font.size() + 64);
    auto add = [&key](const void* p, size_t n) { key.append(static_cast<const char*>(p), n); };
    add(&b.pixelSize, sizeof b.pixelSize);
    add(&b.unit, sizeof b.unit);
    add(&b.width, sizeof b.width);
    add(&b.height, sizeof b.height);
    add(&b.lineSpacing, sizeof b.lineSpacing);
    char flags[5] = {char(b.richText), char(b.bold), char(b.horizontal), char(b.vertical), char(b.wrap)};
    add(flags, sizeof flags);
    key += b.font;
    // Marks where the font ends; otherwise font "ab" with text "c" and font "a" with text "bc"
    // would share a key.
    key += '\0';
    key += b.text;
    if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
    ++misses_;
    // Clearing ends the life of layouts returned earlier, so a reference must not be held across
    // another Get.
    if (layouts_.size() > 2048) layouts_.clear();  // a crude bound; steady screens refill it at once
    return layouts_.emplace(std::move(key), LayoutText(glyphs, b)).first->second;
}

}  // namespace engine::sdl
