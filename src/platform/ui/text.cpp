// What a person sees of a Text: rich-text tags removed, UTF-8 characters counted once. This is
// the one place that knows the tag syntax; the typewriter and the renderer both go through it.
#include <array>
#include <cctype>
#include <string_view>

#include "platform/ui/rich_text.h"
#include "platform/ui/widgets.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 12> kTagNames = {"b",     "i",    "u",   "s",   "color", "size",
                                                        "alpha", "mark", "sub", "sup", "font",  "align"};
constexpr size_t kLongestTag = 128;  // bytes; anything longer is text that happens to hold a '<'

// Length of the tag that starts at s[pos] ('<'), or 0 when it is plain text: "<b>", "</color>",
// "<size=40>", "<color=#ff0000>", "<font="Serif">".
size_t TagLength(std::string_view s, size_t pos) {
    size_t i = pos + 1;
    if (i < s.size() && s[i] == '/') ++i;
    size_t nameStart = i;
    while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
    std::string_view name = s.substr(nameStart, i - nameStart);
    bool known = false;
    for (std::string_view tag : kTagNames) {
        if (tag.size() != name.size()) continue;
        bool same = true;
        for (size_t k = 0; k < tag.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(name[k])) == tag[k];
        known = known || same;
    }
    if (!known) return 0;
    if (i < s.size() && s[i] == '=') {
        while (++i < s.size() && i - pos < kLongestTag && s[i] != '>' && s[i] != '<' && s[i] != '\n') {
        }
    }
    if (i >= s.size() || s[i] != '>' || i - pos + 1 > kLongestTag) return 0;
    return i - pos + 1;
}

// Bytes of the UTF-8 character at s[pos]; a broken sequence counts its bytes one by one.
size_t CharLength(std::string_view s, size_t pos) {
    auto lead = static_cast<unsigned char>(s[pos]);
    size_t expected = lead < 0x80           ? 1
                      : (lead >> 5) == 0x6  ? 2
                      : (lead >> 4) == 0xE  ? 3
                      : (lead >> 3) == 0x1E ? 4
                                            : 1;
    size_t n = 1;
    while (n < expected && pos + n < s.size() && (static_cast<unsigned char>(s[pos + n]) & 0xC0) == 0x80) ++n;
    return n;
}

// Calls visit(character bytes) for every visible character, in order, until it returns false.
template <class Visit>
void ForEachVisibleCharacter(std::string_view s, bool richText, Visit visit) {
    size_t pos = 0;
    while (pos < s.size()) {
        if (richText && s[pos] == '<') {
            if (size_t tag = TagLength(s, pos)) {
                pos += tag;
                continue;
            }
        }
        size_t n = CharLength(s, pos);
        if (!visit(s.substr(pos, n))) return;
        pos += n;
    }
}

}  // namespace

std::string Text::VisibleText() const {
    std::string out;
    int left = maxVisibleCharacters;
    if (left == 0) return out;
    ForEachVisibleCharacter(text, richText, [&](std::string_view c) {
        out.append(c);
        return left < 0 || --left > 0;
    });
    return out;
}

std::vector<RichTextPiece> SplitRichText(std::string_view s, bool richText) {
    std::vector<RichTextPiece> out;
    size_t pos = 0;
    while (pos < s.size()) {
        if (richText && s[pos] == '<') {
            if (size_t tag = TagLength(s, pos)) {
                std::string_view inner = s.substr(pos + 1, tag - 2);
                RichTextPiece piece{true, !inner.empty() && inner[0] == '/', {}, {}, s.substr(pos, tag)};
                if (piece.closing) inner.remove_prefix(1);
                size_t eq = inner.find('=');
                piece.name = inner.substr(0, eq);
                if (eq != std::string_view::npos) {
                    std::string_view v = inner.substr(eq + 1);
                    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                        v = v.substr(1, v.size() - 2);
                    piece.value = v;
                }
                out.push_back(piece);
                pos += tag;
                continue;
            }
        }
        size_t n = CharLength(s, pos);
        out.push_back({false, false, {}, {}, s.substr(pos, n)});
        pos += n;
    }
    return out;
}

int Text::VisibleLength() const {
    int count = 0;
    ForEachVisibleCharacter(text, richText, [&](std::string_view) {
        ++count;
        return true;
    });
    return count;
}

}  // namespace engine
