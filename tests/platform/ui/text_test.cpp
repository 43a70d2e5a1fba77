// Visible text: which parts of a rich text a person sees, and how many characters that is.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"
#include "platform/ui/widgets.h"

using namespace engine;

namespace {

TEST(TextVisibleTest, TagsAreHiddenPlainTextAndUtf8CountAsTheySeem) {
    struct Case {
        const char* text;
        bool richText;
        int maxVisible;
        const char* visible;
        int length;  // of the whole text
    };
    const Case cases[] = {
        {"plain", true, -1, "plain", 5},
        {"<color=#ff0000>Hi</color> there", true, 4, "Hi t", 8},
        {"<b><i>bold</i></b> <size=40>big</size>", true, -1, "bold big", 8},
        {"<B>shout</B>", true, 2, "sh", 5},
        {"<font=\"Serif\">x</font>", true, -1, "x", 1},
        {"Hi<b>", true, 2, "Hi", 2},
        {"a < b", true, -1, "a < b", 5},    // not a tag
        {"<3 you", true, -1, "<3 you", 6},  // not a tag either
        {"<b unclosed", true, -1, "<b unclosed", 11},
        {"<blink>", true, -1, "<blink>", 7},  // unknown tag names are text
        {"<b>raw</b>", false, -1, "<b>raw</b>", 10},
        {"héllo wörld", true, 2, "hé", 11},
        {"判決を下す", true, 3, "判決を", 5},
        {"ok 👍🏽", true, 4, "ok 👍", 5},
        {"\xff\xfe"
         "ab",
         true, -1,
         "\xff\xfe"
         "ab",
         4},                                    // broken bytes count one by one
        {"\xe2\x9c", true, -1, "\xe2\x9c", 1},  // a sequence cut short
        {"anything", true, 0, "", 8},
        {"", true, -1, "", 0},
    };
    Engine engine;
    Text& t = GameObject::CreateUI("label")->AddComponent<Text>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        t.text = c.text;
        t.richText = c.richText;
        t.maxVisibleCharacters = c.maxVisible;
        EXPECT_EQ(t.VisibleText(), c.visible);
        EXPECT_EQ(t.VisibleLength(), c.length);
    }
}

}  // namespace
