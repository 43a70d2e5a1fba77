// Sections: tag values · characters and styles · where a line may break · lines · placing ·
// fitting · cache
#include "platform/ui/text_layout.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/ui/rich_text.h"

namespace engine {

namespace {

// The wrap test, the last-line adjustment and the tooWide and tooTall checks share this tolerance,
// so a line that wrapping accepts is not then reported as too wide. In a box 100 wide, 100.5 still
// stays on the line.
constexpr float kSlack = 0.5f;  // units a line may pass its box by (rounding of the metrics)

// Only `a` is lowered, so `b` must already be lower case: ("COLOR", "color") matches, ("color",
// "COLOR") does not.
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

// Works on the bytes of one character, already cut out by the caller. The bytes E3 81 82 give
// 0x3000 + 0x40 + 0x02 = U+3042. A lone byte of 0x80 or more becomes U+FFFD, and an empty slice
// gives 0, which belongs to no script range below.
char32_t Decode(std::string_view bytes) {
    auto b = [&](size_t i) { return char32_t(static_cast<unsigned char>(bytes[i])); };
    if (bytes.empty()) return 0;
    if (bytes.size() == 1) return b(0) < 0x80 ? b(0) : U'\uFFFD';
    if (bytes.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    if (bytes.size() == 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
}

}  // namespace

// Hangul syllables (0xAC00 to 0xD7AF) are left out on purpose: BreakOpportunities and AppendPhrase
// both use this test, and including them would break Korean inside its words and join its phrases
// without a space.
bool WrittenWithoutSpaces(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF65) || (c >= 0x20000 && c <= 0x2FA1F);
}

namespace {
// The text without the rich-text tags at its start or end.
std::string_view WithoutEdgeTags(std::string_view s) {
    // Each pass removes one tag, so "<b><i>Hi" becomes "Hi". A '<' with no '>' after it stops the
    // loop and stays as text.
    while (!s.empty() && s.front() == '<' && s.find('>') != std::string_view::npos)
        s.remove_prefix(s.find('>') + 1);
    while (!s.empty() && s.back() == '>' && s.rfind('<') != std::string_view::npos)
        s = s.substr(0, s.rfind('<'));
    return s;
}
char32_t FirstCharacter(std::string_view s) {
    s = WithoutEdgeTags(s);
    size_t n = 1;
    while (n < s.size() && n < 4 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
    return Decode(s.substr(0, std::min(n, s.size())));
}
char32_t LastCharacter(std::string_view s) {
    s = WithoutEdgeTags(s);
    size_t start = s.size();
    // Steps back over continuation bytes (10xxxxxx) until the lead byte, four bytes at most. For
    // "。" (E3 80 82) it passes 82 and 80 and stops on E3. An empty text leaves start at 0 and
    // decodes to 0.
    while (start > 0 && s.size() - start < 4) {
        --start;
        if ((static_cast<unsigned char>(s[start]) & 0xC0) != 0x80) break;
    }
    return Decode(s.substr(start));
}
}  // namespace

std::string AppendPhrase(std::string_view written, std::string_view phrase) {
    std::string out(written);
    // Appending "Hi" to nothing gives "Hi ", and appending "你好" to that drops the space again for
    // "Hi你好". An empty phrase decodes to 0, so nothing is dropped or added.
    if (!out.empty() && out.back() == ' ' && WrittenWithoutSpaces(FirstCharacter(phrase))) out.pop_back();
    out += phrase;
    if (!phrase.empty() && !WrittenWithoutSpaces(LastCharacter(phrase))) out += ' ';
    return out;
}

// Unlike WrittenWithoutSpaces this includes hangul, so swapping one for the other would change
// where Korean lines break.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3040 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F) ||
           (c >= 0x3000 && c <= 0x303F);
}

// --- tag values ---

bool ParseTagColor(std::string_view v, Color& out) {
    struct Named {
        const char* name;
        Color color;
    };
    // The names must stay lower case because SameName lowers only the tag's value, which lets
    // "Red" and "RED" match.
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
        // The length is checked before the loop below writes, which keeps the index within the
        // eight entries of `digits`. `out` is assigned only on success, so a failed parse leaves
        // the caller's colour as it was.
        if (h.size() != 3 && h.size() != 4 && h.size() != 6 && h.size() != 8) return false;
        for (size_t i = 0; i < h.size(); ++i)
            if ((digits[i] = Hex(h[i])) < 0) return false;
        // A single digit is doubled by the factor 17: "8" gives 136, the same as "88", and "f"
        // gives 255. Pairs are read as high and low digit, so "80" gives 128 / 255, about 0.5.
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
    float size = 16;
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

uint8_t StyleFlags(bool bold, bool italic) {
    return uint8_t((bold ? kFontBold : 0) | (italic ? kFontItalic : 0));
}

// Returns an index, not a reference, because the vector may grow. The font is not compared, since
// a layout takes it from its one block. Colour is not part of a run, so a colour tag alone does
// not start a new one.
int RunOf(TextLayout& layout, std::string_view font, const Style& s) {
    const uint8_t flags = StyleFlags(s.bold, s.italic);
    for (size_t i = 0; i < layout.runs.size(); ++i)
        if (layout.runs[i].style == flags && layout.runs[i].size == s.size) return int(i);
    layout.runs.push_back({std::string(font), s.size, flags});
    return int(layout.runs.size() - 1);
}

// The characters with their styles at `scale` times the block's sizes.
std::vector<Char> StyledCharacters(TextMetrics& metrics, const TextBlock& block, float scale,
                                   TextLayout& layout) {
    // The bottom entry is the block's own style and is never popped, so stack.back() is valid even
    // with stray closing tags, and stack.front().size stays the base for percentages.
    std::vector<Style> stack{{block.bold, false, block.size * scale, Color::White(), false}};
    std::vector<Char> out;
    int visible = 0;
    for (const RichTextPiece& piece : SplitRichText(block.text, block.richText)) {
        if (!piece.isTag) {
            const Style& s = stack.back();
            // Spaces and line breaks take an index too, which keeps the numbering in step with
            // Text::VisibleLength.
            out.push_back({Decode(piece.bytes), RunOf(layout, block.font, s), s.color, s.tinted, visible++});
            continue;
        }
        if (piece.closing) {
            // The closing tag's name is not compared: it ends the most recently opened tag,
            // whichever that was.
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
                // A colour's alpha multiplies the alpha around it, so 0.5 inside 0.5 gives 0.25.
                // The alpha tag below replaces the value instead.
                s.color = c.WithAlpha(c.a * stack.back().color.a);
                s.tinted = true;
            }
        } else if (SameName(piece.name, "alpha")) {
            Color c;
            // The value's first character is dropped and the rest becomes the alpha digits of a
            // black colour: "#80" turns into "#00000080", about 0.5. A wrong number of digits
            // fails to parse and leaves the alpha unchanged.
            std::string probe = "#000000" + std::string(piece.value.substr(piece.value.empty() ? 0 : 1));
            if (ParseTagColor(probe, c)) s.color.a = c.a;
        } else if (SameName(piece.name, "size")) {
            std::string_view v = piece.value;
            bool percent = !v.empty() && v.back() == '%';
            if (percent) v.remove_suffix(1);
            float n = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // Percentages refer to the block's size, not the enclosing tag's, and that size
            // already contains `scale`. With size 20 and scale 0.5, "150%" gives 10 * 1.5 = 15,
            // while "40" with unit 1 gives 40 * 0.5 = 20. A value that is unreadable or not
            // positive keeps the current size.
            if (ec == std::errc{} && n > 0)
                s.size = percent ? stack.front().size * n / 100.f : n * block.unit * scale;
        }
        // Every opening tag pushes, so every closing tag pops its own.
        stack.push_back(s);
    }
    for (Char& c : out) {
        if (c.cp == '\n') continue;
        const TextRun& run = layout.runs[size_t(c.run)];
        c.advance = metrics.Advance(run.font, run.size, run.style, c.cp);
    }
    layout.visibleCount = visible;
    return out;
}

// --- where a line may break ---

// Closing punctuation, small kana and marks that belong to the character before them.
bool NoLineStart(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U",.:;!?)]}%、。，．：；！？）］｝〕〉》」』】〙〗〟’”｠»・ー゛゜ゝゞヽヾ々〻‥…"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ";
    return kClosing.find(c) != std::u32string_view::npos;
}

// Opening brackets and quotes, which belong to the character after them.
bool NoLineEnd(char32_t c) {
    static constexpr std::u32string_view kOpening = U"([{（［｛〔〈《「『【〘〖〝‘“｟«";
    return kOpening.find(c) != std::u32string_view::npos;
}

// Digits are excluded, so "3-4" gets no break after its hyphen. 0xD7 and 0xF7 are the
// multiplication and division signs.
bool IsLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= 0xC0 && c < 0x2000 && c != 0xD7 && c != 0xF7);
}

// breakBefore[i]: a line may start at character i.
std::vector<bool> BreakOpportunities(const std::vector<Char>& chars) {
    std::vector<bool> at(chars.size(), false);
    for (size_t i = 1; i < chars.size(); ++i) {
        const char32_t a = chars[i - 1].cp, b = chars[i].cp;
        // These bans win over every rule below. No break comes before a space, so spaces stay at
        // the end of the line they follow: in "a b" only index 2, the 'b', may start a line.
        if (b == ' ' || NoLineStart(b) || NoLineEnd(a)) continue;
        // Korean, though it needs no space to break, breaks at its spaces like Latin words.
        bool can = a == ' ' || WrittenWithoutSpaces(a) || WrittenWithoutSpaces(b);
        // Compounds such as "Tür-Code" may break after their hyphen.
        if ((a == '-' || a == 0x2010) && IsLetter(b) && i >= 2 && IsLetter(chars[i - 2].cp)) can = true;
        at[i] = can;
    }
    return at;
}

// --- lines ---

struct Line {
    size_t begin = 0, end = 0;  // characters
    float width = 0;            // without trailing spaces
};

struct Lines {
    std::vector<Line> lines;
    bool splitWord = false;
};

// One character alone on a wrapped text's last line reads as an orphan in a script written
// without spaces: the line above hands it the character before, when that still fits.
template <class WidthOf>
void KeepTheLastLineCompany(std::vector<Line>& lines, const std::vector<Char>& chars,
                            const std::vector<bool>& breakBefore, float boxWidth, WidthOf widthOf) {
    if (lines.size() < 2) return;
    Line& above = lines[lines.size() - 2];
    Line& last = lines.back();
    // Moves a character only between lines that touch, so the shortened line above ends exactly
    // where the last one begins.
    if (above.end != last.begin || last.begin >= last.end || !WrittenWithoutSpaces(chars[last.begin].cp))
        return;
    // Closing punctuation is not counted, so a last line of "す。" still counts as one lone
    // character.
    size_t letters = 0;
    for (size_t k = last.begin; k < last.end; ++k)
        if (chars[k].cp != ' ' && !NoLineStart(chars[k].cp)) ++letters;
    if (letters != 1 || last.begin < above.begin + 3) return;  // the line above keeps two at least
    for (size_t cut = last.begin - 1; cut >= above.begin + 2; --cut) {
        if (!breakBefore[cut]) continue;
        if (widthOf(cut, last.end) > boxWidth + kSlack) return;
        above = {above.begin, cut, widthOf(above.begin, cut)};
        last = {cut, last.end, widthOf(cut, last.end)};
        return;
    }
}

Lines BreakLines(const std::vector<Char>& chars, const TextBlock& block) {
    Lines out;
    const bool wrap = block.wrap && block.width > 0;
    const std::vector<bool> breakBefore = BreakOpportunities(chars);
    auto widthOf = [&](size_t b, size_t e) {
        float w = 0;
        size_t last = e;
        while (last > b && chars[last - 1].cp == ' ') --last;
        for (size_t i = b; i < last; ++i) w += chars[i].advance;
        return w;
    };
    auto skipSpaces = [&](size_t at, size_t limit) {
        while (at < limit && chars[at].cp == ' ') ++at;
        return at;
    };
    size_t begin = 0;
    float pen = 0;
    bool lastWasWrap = false;
    for (size_t i = 0; i < chars.size(); ++i) {
        const Char& c = chars[i];
        if (c.cp == '\n') {
            out.lines.push_back({begin, i, widthOf(begin, i)});
            begin = i + 1;
            pen = 0;
            lastWasWrap = false;
            continue;
        }
        // This is a loop because the characters carried down may still not leave room for c.
        // Requiring i > begin means a character wider than the box gets a line of its own rather
        // than looping forever. With advances of 10 and a width of 50, "aaa bbb" overflows at
        // index 5, cuts back to 4, and goes on with a pen of 10.
        while (wrap && c.cp != ' ' && pen + c.advance > block.width + kSlack && i > begin) {
            size_t cut = i;
            while (cut > begin && !breakBefore[cut]) --cut;
            if (cut == begin) {
                // The word alone is wider than the box: split it, pulling a character that may
                // not start a line down with the one before it.
                cut = i;
                // Each step back keeps cut above begin, so the line being closed holds at least
                // one character and the loop moves forward.
                if (NoLineStart(chars[cut].cp)) {
                    while (cut - 1 > begin && chars[cut - 1].cp == ' ') --cut;
                    if (cut - 1 > begin) --cut;
                }
                // A forced cut counts as a split word only when neither side is Chinese or
                // Japanese. The flag makes fits() false, which is what leads LayoutText to try
                // smaller sizes.
                const char32_t before = chars[cut - 1].cp, after = chars[cut].cp;
                if (!WrittenWithoutSpaces(before) && !WrittenWithoutSpaces(after)) out.splitWord = true;
            }
            out.lines.push_back({begin, cut, widthOf(begin, cut)});
            lastWasWrap = true;
            begin = skipSpaces(cut, i);
            pen = 0;
            for (size_t k = begin; k < i; ++k) pen += chars[k].advance;
        }
        pen += c.advance;
    }
    // Added even when empty, so there is always at least one line: empty text gives one, and "a\n"
    // gives two. LayoutAt depends on this when it calls heights.back().
    out.lines.push_back({begin, chars.size(), widthOf(begin, chars.size())});
    if (lastWasWrap) KeepTheLastLineCompany(out.lines, chars, breakBefore, block.width, widthOf);
    return out;
}

// --- placing ---

TextLayout LayoutAt(TextMetrics& metrics, const TextBlock& block, float scale) {
    TextLayout layout;
    layout.size = block.size * scale;
    std::vector<Char> chars = StyledCharacters(metrics, block, scale, layout);
    Lines broken = BreakLines(chars, block);
    layout.splitWord = broken.splitWord;
    const std::vector<Line>& lines = broken.lines;
    std::vector<LineMetrics> runMetrics;
    // Must follow StyledCharacters, which fills layout.runs; the entries here use the same indices
    // as Char::run.
    for (const auto& run : layout.runs) runMetrics.push_back(metrics.Line(run.font, run.size, run.style));
    // The block's own metrics are the minimum for each line, so a blank line keeps its height and
    // a line of only small text does not shrink.
    const LineMetrics base = metrics.Line(block.font, layout.size, StyleFlags(block.bold, false));

    struct Placed {
        float ascent, descent, height;
    };
    std::vector<Placed> heights;
    float total = 0;
    for (const Line& line : lines) {
        float ascent = base.ascent, descent = base.descent, skip = base.lineSkip;
        for (size_t i = line.begin; i < line.end; ++i) {
            const LineMetrics& m = runMetrics[size_t(chars[i].run)];
            ascent = std::max(ascent, m.ascent);
            descent = std::max(descent, m.descent);
            skip = std::max(skip, m.lineSkip);
        }
        heights.push_back({ascent, descent, skip * std::max(0.f, block.lineSpacing)});
        total += heights.back().height;
        layout.width = std::max(layout.width, line.width);
    }
    layout.height = total;
    layout.lineCount = int(lines.size());
    // What must lie inside the box: every line's step but the last, and the last line's glyphs.
    const float content = total - heights.back().height + heights.back().ascent + heights.back().descent;
    // With ascent 12, descent 4 and a step of 20, two lines total 40 but need only 40 - 20 + 16 =
    // 36. With spacing 0.5 the total of 20 is below the content of 26, and the smaller figure
    // decides.
    layout.tooTall = block.height > 0 && std::min(content, total) > block.height + kSlack;
    layout.tooWide = block.width > 0 && layout.width > block.width + kSlack;
    // An offset may be negative: 40 units of middle-aligned lines in a box of 30 start at -5 and
    // overflow equally at both ends.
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
            const TextRun& run = layout.runs[size_t(c.run)];
            // Kerning applies only between neighbours of one run, and -1 rules it out at a line's
            // start. A colour change keeps the run, so it does not disturb the spacing.
            if (c.run == previousRun) x += metrics.Kerning(run.font, run.size, run.style, previous, c.cp);
            // Blanks produce no glyph but still move x. The y value puts mixed sizes on one
            // baseline: with a line ascent of 30, a run with ascent 15 starts 15 lower.
            if (c.cp != ' ' && c.cp != '\t')
                layout.glyphs.push_back({c.run, c.cp, x,
                                         top + heights[li].ascent - runMetrics[size_t(c.run)].ascent, c.color,
                                         c.tinted, c.visibleIndex});
            x += c.advance;
            previous = c.cp;
            previousRun = c.run;
        }
        top += heights[li].height;
    }
    return layout;
}

}  // namespace

// --- fitting ---

TextLayout LayoutText(TextMetrics& metrics, const TextBlock& block) {
    TextLayout full = LayoutAt(metrics, block, 1);
    if (full.fits() || block.minSize <= 0 || block.minSize >= block.size || block.text.empty()) return full;
    // Widths shrink with the size, so the sizes that fit lie below the ones that do not.
    const float lowest = block.minSize / block.size;
    TextLayout smallest = LayoutAt(metrics, block, lowest);
    // Even the minimum size overflows, so that layout is returned with its flags set and the
    // caller can see that it does not fit.
    if (!smallest.fits()) return smallest;
    // Throughout the search `low` is a scale that fits and `high` one that did not, and `smallest`
    // is always the layout at `low`. Eight halvings leave 1/256 of the range: from 32 down to 16
    // that is about 0.06 units.
    float low = lowest, high = 1;
    for (int step = 0; step < 8; ++step) {
        const float middle = (low + high) * 0.5f;
        TextLayout tried = LayoutAt(metrics, block, middle);
        if (tried.fits()) {
            low = middle;
            smallest = std::move(tried);
        } else {
            high = middle;
        }
    }
    return smallest;
}

bool TextFits(TextMetrics& metrics, const TextBlock& block) {
    if (LayoutAt(metrics, block, 1).fits()) return true;
    // The same conditions as in LayoutText, and they must change together or the two would
    // disagree. This needs two layouts at most, where the search may need ten.
    if (block.minSize <= 0 || block.minSize >= block.size || block.text.empty()) return false;
    return LayoutAt(metrics, block, block.minSize / block.size).fits();
}

// --- cache ---

const TextLayout& TextLayoutCache::Get(TextMetrics& metrics, const TextBlock& b) {
    // Layouts hold measured positions, so they are valid only for the metrics object and
    // generation they were made with. Clearing also ends the life of references returned earlier.
    if (&metrics != metrics_ || metrics.generation() != generation_) {
        layouts_.clear();
        metrics_ = &metrics;
        generation_ = metrics.generation();
    }
    // The key holds the raw bytes of each TextBlock field, so a new field that affects layout must
    // be added here, or blocks that differ only in it would share a result. Fixed-size values come
    // first, and the zero byte keeps font "ab" with text "c" apart from font "a" with text "bc".
    std::string key;
    key.reserve(b.text.size() + b.font.size() + 64);
    auto add = [&key](const void* p, size_t n) { key.append(static_cast<const char*>(p), n); };
    add(&b.size, sizeof b.size);
    add(&b.minSize, sizeof b.minSize);
    add(&b.unit, sizeof b.unit);
    add(&b.width, sizeof b.width);
    add(&b.height, sizeof b.height);
    add(&b.lineSpacing, sizeof b.lineSpacing);
    char flags[5] = {char(b.richText), char(b.bold), char(b.horizontal), char(b.vertical), char(b.wrap)};
    add(flags, sizeof flags);
    key += b.font;
    key += '\0';
    key += b.text;
    if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
    ++misses_;
    if (layouts_.size() > 4096) layouts_.clear();  // a crude bound; steady screens refill it at once
    // The bound is applied before inserting, so the returned reference is to a live entry. Later
    // inserts do not move map elements; only a clear invalidates it.
    return layouts_.emplace(std::move(key), LayoutText(metrics, b)).first->second;
}

const TextLayout& CachedLayout(const TextBlock& block) {
    static TextLayoutCache cache;
    return cache.Get(CurrentTextMetrics(), block);
}

}  // namespace engine
