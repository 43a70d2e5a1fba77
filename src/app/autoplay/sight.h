// What the bot sees in one look: every visible button, text, picture, tagged or tappable object, with its
// path, words and place on screen, the way the driver's `find` describes them to a QA script.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace engine {
class World;
}

namespace verdict::autoplay {

struct Seen {
    std::string path, name, tag;
    std::string text;     // a text's visible words, or a button's label
    std::string sprite;   // the picture an image shows
    engine::Rect rect{};  // screen pixels, origin top-left
    bool button = false;
    bool interactable = false;
    bool ownText = false;  // the object itself shows `text`

    engine::Vec2 centre() const { return {rect.x + rect.w / 2, rect.y + rect.h / 2}; }
    bool EndsWith(std::string_view suffix) const { return std::string_view(path).ends_with(suffix); }
    bool Under(std::string_view part) const { return path.find(part) != std::string::npos; }
};

// ASCII lower case: how names on labels ("MUDDY BOOT") compare with object names ("muddy boot").
std::string LowerCase(std::string text);

class Sight {
public:
    // `alsoNamed`: plain objects (a 3D prop, say) the bot looks out for besides the usual ones.
    static Sight Look(const engine::World& world, const std::vector<std::string>& alsoNamed = {});

    // The first visible object of that name (a button only when it can be pressed) whose path
    // ends with `suffix`; null when there is none.
    const Seen* Find(std::string_view name, std::string_view suffix = {}) const;
    std::vector<const Seen*> All(std::string_view name) const;
    std::vector<const Seen*> Tagged(std::string_view tag) const;
    // Every pressable button, in hierarchy order.
    std::vector<const Seen*> Buttons() const;
    const std::vector<Seen>& objects() const { return objects_; }

private:
    std::vector<Seen> objects_;
};

}  // namespace verdict::autoplay
