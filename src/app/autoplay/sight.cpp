/*
 * Walks the world's object tree once and copies what is worth noticing into a flat list, which the
 * queries then search. The list keeps hierarchy order, parents before children, so "first" means
 * first in the tree. The queries return pointers into the Sight's own list, so they must not
 * outlive it, and they show the moment of the look, not later changes.
 */
#include "app/autoplay/sight.h"

#include <algorithm>
#include <cctype>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/driver/object_query.h"
#include "platform/physics/collider.h"
#include "platform/ui/screen_query.h"
#include "platform/ui/widgets.h"

namespace verdict::autoplay {

std::string LowerCase(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

namespace {

// `name` equals the lower-case `lower` but for case (no copy: this runs for every object).
bool SameLetters(std::string_view name, std::string_view lower) {
    // Only `name` is folded, so a `lower` holding capitals can never match.
    if (name.size() != lower.size()) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != static_cast<unsigned char>(lower[i]))
            return false;
    return true;
}

// Depth first: the object itself is added before its children, which gives the list its order.
void LookAt(engine::GameObject& object, const std::vector<std::string>& alsoNamed, std::vector<Seen>& out) {
    // An inactive object hides its whole subtree.
    if (object.IsDestroying() || !object.activeSelf()) return;
    auto* button = object.GetComponent<engine::Button>();
    auto* text = object.GetComponent<engine::Text>();
    const bool tagged = object.tag() != "Untagged";
    auto* collider = object.GetComponent<engine::Collider>();
    const bool tappable = collider && collider->isActiveAndEnabled();
    auto* image = object.GetComponent<engine::Image>();
    const bool picture = image && !image->sprite.empty();
    const bool named = std::any_of(alsoNamed.begin(), alsoNamed.end(), [&](const std::string& lower) {
        return SameLetters(object.name(), lower);
    });
    // Visibility is tested last, so it is worked out only for objects that have some other reason
    // to be listed.
    if ((button || text || tagged || tappable || named || picture) && engine::IsVisibleOnScreen(object)) {
        Seen seen;
        seen.path = object.Path();
        seen.name = object.name();
        seen.tag = object.tag();
        seen.button = button != nullptr;
        seen.interactable = button && button->IsInteractable();
        // A button's label wins over the object's own text; `ownText` below still records that a
        // Text is present.
        if (button) {
            seen.text = engine::driver::ButtonLabel(*button).value_or("");
        } else if (text) {
            seen.text = text->VisibleText();
        }
        seen.ownText = text != nullptr;
        if (image) seen.sprite = image->sprite;
        if (auto rect = engine::ScreenRectOf(object)) seen.rect = engine::driver::CanvasToScreen(*rect);
        out.push_back(std::move(seen));
    }
    // Children are visited even when this object was not listed: a plain panel may hold a button.
    for (engine::Transform* child : object.transform().children())
        LookAt(child->gameObject(), alsoNamed, out);
}

}  // namespace

Sight Sight::Look(const engine::World& world, const std::vector<std::string>& alsoNamed) {
    Sight sight;
    for (engine::GameObject* top : world.roots()) LookAt(*top, alsoNamed, sight.objects_);
    return sight;
}

// A disabled button is passed over and the search goes on, so a later pressable one of the same
// name can still be found.
const Seen* Sight::Find(std::string_view name, std::string_view suffix) const {
    for (const Seen& s : objects_)
        if (s.name == name && s.EndsWith(suffix) && (!s.button || s.interactable)) return &s;
    return nullptr;
}

// Unlike Find, this keeps disabled buttons too.
std::vector<const Seen*> Sight::All(std::string_view name) const {
    std::vector<const Seen*> out;
    for (const Seen& s : objects_)
        if (s.name == name) out.push_back(&s);
    return out;
}

std::vector<const Seen*> Sight::Tagged(std::string_view tag) const {
    std::vector<const Seen*> out;
    for (const Seen& s : objects_)
        if (s.tag == tag) out.push_back(&s);
    return out;
}

std::vector<const Seen*> Sight::Buttons() const {
    std::vector<const Seen*> out;
    for (const Seen& s : objects_)
        if (s.button && s.interactable) out.push_back(&s);
    return out;
}

}  // namespace verdict::autoplay
