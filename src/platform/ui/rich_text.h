// The pieces of a text as the tag syntax splits it: visible characters (UTF-8 bytes) and
// rich-text tags with their name and value. The renderer styles the characters by the tags;
// the syntax itself is known only to ui/text.cpp.
#pragma once

#include <string_view>
#include <vector>

namespace engine {

struct RichTextPiece {
    bool isTag = false;
    bool closing = false;    // "</color>"
    std::string_view name;   // tags: "color", as written (compare ignoring case)
    std::string_view value;  // tags: what follows "=", quotes removed ("#ff0000", "40", "150%")
    std::string_view bytes;  // the character's UTF-8 bytes, or the whole tag
};

// Without richText every character is plain, '<' included.
std::vector<RichTextPiece> SplitRichText(std::string_view text, bool richText);

}  // namespace engine
