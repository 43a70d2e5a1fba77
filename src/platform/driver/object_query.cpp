/*
 * Finds objects in the world's hierarchy and describes them as JSON. Both walks, Collect and
 * MatchPath, go depth first from the parent down and pass over an object being destroyed together
 * with its whole subtree. Describe combines the text, label and reachability helpers into one
 * answer. Positions stay in canvas space until the last moment, when CanvasToScreen flips them for
 * the script.
 */
#include "platform/driver/object_query.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/rect_transform.h"
#include "platform/core/world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/screen_query.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/widgets.h"

namespace engine::driver {

using json = nlohmann::ordered_json;

namespace {

// Two decimals are plenty for pixels; whole pixels are written as integers.
json Pixels(float v) {
    // 10.256 becomes 10.26, while 10.004 rounds to 10 and is written as an integer. The 1e9 bound
    // keeps the cast within int64_t; larger values and infinities stay floating point.
    double rounded = std::round(double(v) * 100.0) / 100.0;
    if (rounded == std::floor(rounded) && std::abs(rounded) < 1e9) return int64_t(rounded);
    return rounded;
}

void Collect(GameObject& object, std::vector<GameObject*>& out) {
    if (object.IsDestroying()) return;
    out.push_back(&object);
    for (Transform* child : object.transform().children()) Collect(child->gameObject(), out);
}

GameObject* MatchPath(GameObject& object, std::string_view rest) {
    // For "A/B/C" the head is "A" and the tail "B/C", which is then tried on every child in turn.
    // A branch that fails gives null and the search goes on with the next sibling: if A has two
    // children named B and only the second holds C, the second is found.
    auto slash = rest.find('/');
    std::string_view head = rest.substr(0, slash);
    if (object.IsDestroying() || object.name() != head) return nullptr;
    if (slash == std::string_view::npos) return &object;
    std::string_view tail = rest.substr(slash + 1);
    for (Transform* child : object.transform().children())
        if (GameObject* found = MatchPath(child->gameObject(), tail)) return found;
    return nullptr;
}

// Whether a press in the middle of what is seen of an interface button reaches it (or its label),
// as a tap there would.
bool Reachable(const GameObject& button) {
    RectTransform* rt = button.rectTransform();
    if (!rt || !EventSystem::current) return false;
    // The centre is taken after clipping, because the middle of the full rectangle may lie off
    // screen. A button from x = -100 with width 300 shows 0 to 200, so the press is tried at x =
    // 100.
    const Rect seen = ClipToScreen(rt->CanvasRect());
    if (seen.w <= 0 || seen.h <= 0) return false;
    GameObject* hit = EventSystem::current->TopHitAt(seen.Center());
    return hit && hit->transform().IsChildOf(button.transform());
}

}  // namespace

Rect CanvasToScreen(Rect r) {
    // The top edge in canvas space, y + h, becomes the rectangle's y. On a canvas 1000 high, y =
    // 100 with h = 50 gives 1000 - 150 = 850. A point has no height to account for, so
    // ScreenToCanvas is a different formula, not this one with its fields left out.
    return {r.x, RectTransform::canvasSize.y - (r.y + r.h), r.w, r.h};
}

Vec2 ScreenToCanvas(Vec2 p) {
    return {p.x, RectTransform::canvasSize.y - p.y};
}

GameObject* FindByPath(const World& world, std::string_view path) {
    // Only one leading slash is dropped; "/" and an empty path both end up empty and find nothing.
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    for (GameObject* top : world.roots())
        if (GameObject* found = MatchPath(*top, path)) return found;
    return nullptr;
}

std::vector<GameObject*> AllInHierarchyOrder(const World& world) {
    std::vector<GameObject*> out;
    for (GameObject* top : world.roots()) Collect(*top, out);
    return out;
}

std::vector<GameObject*> Subtree(GameObject& top) {
    std::vector<GameObject*> out;
    Collect(top, out);
    return out;
}

std::optional<std::string> OwnText(const GameObject& object) {
    if (auto* text = object.GetComponent<Text>()) return text->VisibleText();
    return std::nullopt;
}

std::optional<std::string> ButtonLabel(const Button& button) {
    const GameObject& object = button.gameObject();
    // An own Text settles it even when its visible text is empty, since the test is whether the
    // optional holds a value; the children are then not looked at.
    if (auto own = OwnText(object)) return own;
    if (auto* text = object.GetComponentInChildren<Text>()) return text->VisibleText();
    return std::nullopt;
}

bool Matches(const GameObject& object, MatchBy by, std::string_view value) {
    switch (by) {
        case MatchBy::kName:
            return object.name() == value;
        case MatchBy::kTag:
            return object.tag() == value;
        case MatchBy::kText: {
            // An object without a Text does not match even an empty value, whereas a Text showing
            // nothing does.
            auto text = OwnText(object);
            return text && *text == value;
        }
        case MatchBy::kComponent:
            for (Component* c : object.AllComponents())
                if (!c->IsDestroying() && c->TypeName() == value) return true;
            return false;
    }
    return false;
}

json Describe(const GameObject& object) {
    json out = json::object();
    out["path"] = object.Path();
    out["name"] = object.name();
    out["tag"] = object.tag();
    out["active"] = object.activeInHierarchy();
    out["visible"] = IsVisibleOnScreen(object);
    auto* button = object.GetComponent<Button>();
    if (button) out["interactable"] = button->IsInteractable();
    json components = json::array();
    for (Component* c : object.AllComponents())
        if (!c->IsDestroying()) components.push_back(c->TypeName());
    out["components"] = std::move(components);
    if (auto text = OwnText(object)) out["text"] = *text;
    // Tests the raw text, not the visible one, so an answer can have "text" and yet none of the
    // layout fields.
    if (auto* text = object.GetComponent<Text>(); text && !text->text.empty()) {
        // Measured as the window draws it: whether every word stands whole inside the box.
        const TextLayout& layout = text->Layout();
        out["fits"] = layout.fits();
        out["lines"] = layout.lineCount;
        // One decimal: 23.96 answers 24.
        out["fontSize"] = std::round(layout.size * 10) / 10;
    }
    if (button) {
        if (auto label = ButtonLabel(*button)) out["label"] = *label;
        // A button that is not visible gets no "reachable" field at all, rather than false, so a
        // script must allow for its absence.
        if (out["visible"] == true) out["reachable"] = Reachable(object);
    }
    if (auto rect = ScreenRectOf(object)) {
        Rect s = CanvasToScreen(*rect);
        out["rect"] = json::array({Pixels(s.x), Pixels(s.y), Pixels(s.w), Pixels(s.h)});
    }
    return out;
}

}  // namespace engine::driver
