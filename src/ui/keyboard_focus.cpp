/*
 * Keeps one focused object among the controls a tap could reach, moves it by key and draws a
 * two-ring frame around it. Step gathers the targets afresh, stores them in screen_ and picks the
 * new focus by reading order or by direction. PressFocused and DrawFrame go through focused(),
 * which tests reachability again on each call, so a stored focus can be out of use without being
 * cleared. DrawFrame also compares screen_ with the present targets and drops the focus when they
 * differ. KeyboardControls calls Step before PressFocused in Update, DrawFrame in LateUpdate and
 * DestroyFrame at the end.
 */
#include "ui/keyboard_focus.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/rect_transform.h"
#include "platform/core/world.h"
#include "platform/physics/collider_taps.h"
#include "platform/ui/screen_query.h"
#include "platform/ui/widgets.h"
#include "ui/choice_mark.h"
#include "ui/keyboard_controls.h"

namespace verdict {

namespace {

constexpr engine::Color kOuterRing{0.08f, 0.06f, 0.05f, 1};
constexpr engine::Color kInnerRing{1.0f, 0.84f, 0.1f, 1};
// One band of the frame: inset is its distance in from the frame's outer edge, width its
// thickness, both in canvas px.
struct Ring {
    float inset, width;
    engine::Color color;
};
// A move sideways counts this much more than a move the way the key points.
constexpr float kSidewaysWeight = 2;

engine::Vec2 CentreOf(const engine::GameObject& go) {
    auto rect = engine::ScreenRectOf(go);
    // Uses the centre of the visible part, so a control partly off screen is judged by what the
    // player sees.
    return rect ? engine::ClipToScreen(*rect).Center() : engine::Vec2{};
}

// Reading order: top to bottom (canvas +y is up), then left to right.
bool ReadsBefore(const engine::GameObject* a, const engine::GameObject* b) {
    const engine::Vec2 ca = CentreOf(*a), cb = CentreOf(*b);
    // Rounding puts heights such as 400.3 and 399.8 in one row, which is then ordered by x.
    // Comparing rounded values also keeps the order consistent, as std::sort requires; an "about
    // equal" test would not.
    const float rowA = std::round(ca.y), rowB = std::round(cb.y);
    if (rowA != rowB) return rowA > rowB;
    return ca.x < cb.x;
}

bool Contains(const std::vector<engine::GameObject*>& targets, const engine::GameObject* go) {
    // Null is never contained, which is how Step recognises that there is no usable focus yet.
    return go && std::find(targets.begin(), targets.end(), go) != targets.end();
}

// The same controls in reach, in any order.
bool SameScreen(const std::vector<engine::Handle<engine::GameObject>>& was,
                const std::vector<engine::GameObject*>& now) {
    // With equal counts, finding each old target among the new ones is enough. A destroyed
    // target's handle gives null and so counts as a change.
    if (was.size() != now.size()) return false;
    for (const auto& handle : was)
        if (!Contains(now, handle.get())) return false;
    return true;
}

// Where a fresh focus starts: the marked default, else the first control of the screen itself
// (not the top bar's), else the first at all.
engine::GameObject* FirstOf(const std::vector<engine::GameObject*>& targets) {
    for (auto* go : targets)
        if (go->GetComponent<KeyboardDefault>()) return go;
    for (auto* go : targets)
        if (!go->GetComponent<KeyboardIgnored>()) return go;
    return targets.empty() ? nullptr : targets.front();
}

// The nearest target the way the key points from `from`; null when there is none that way.
engine::GameObject* Nearest(const std::vector<engine::GameObject*>& targets, const engine::GameObject& from,
                            KeyboardFocus::Move move) {
    const engine::Vec2 origin = CentreOf(from);
    engine::GameObject* best = nullptr;
    float bestScore = 0;
    for (auto* go : targets) {
        if (go == &from) continue;
        const engine::Vec2 c = CentreOf(*go);
        const float dx = c.x - origin.x, dy = c.y - origin.y;
        float ahead = 0, sideways = 0;
        switch (move) {
            case KeyboardFocus::Move::Up:
                ahead = dy, sideways = dx;
                break;
            case KeyboardFocus::Move::Down:
                ahead = -dy, sideways = dx;
                break;
            case KeyboardFocus::Move::Right:
                ahead = dx, sideways = dy;
                break;
            case KeyboardFocus::Move::Left:
                ahead = -dx, sideways = dy;
                break;
            default:
                // Next and Previous have no direction; Step handles them by index.
                return nullptr;
        }
        // Only what lies that way: within a quarter turn of the key's direction.
        if (ahead <= 1 || std::fabs(sideways) > ahead) continue;
        // Going right from (100, 100), a control at (300, 150) scores 200 + 2 * 50 = 300 and one
        // at (350, 100) scores 250, so the straighter one wins although it is further along.
        const float score = ahead + kSidewaysWeight * std::fabs(sideways);
        // On equal scores the earlier target in reading order stays.
        if (!best || score < bestScore) {
            best = go;
            bestScore = score;
        }
    }
    return best;
}

void Place(engine::RectTransform& rt, engine::Rect r) {
    // Anchors and pivot sit at the parent's lower left corner, so r is read as an offset from
    // there.
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.anchoredPosition = {r.x, r.y};
    rt.sizeDelta = {r.w, r.h};
}

std::array<Ring, 2> RingsOf(const FocusFrameLook& look) {
    // With the default look the bright ring covers 3 to 11 px from the edge, within the dark
    // ring's 0 to 14.
    return {Ring{0, look.outerWidth, kOuterRing}, Ring{look.innerInset, look.innerWidth, kInnerRing}};
}

engine::GameObject* MakeFrame(const FocusFrameLook& look) {
    auto* root = engine::GameObject::CreateUI("Keyboard Focus");
    root->rectTransform()->Stretch();
    root->AddComponent<engine::Canvas>().sortingOrder = look.sortingOrder;
    auto* frame = engine::GameObject::CreateUI("Frame", &root->transform());
    // DrawFrame finds these eight images by child index, so the order of rings and edges here must
    // match the order it places them in.
    for (const Ring& ring : RingsOf(look))
        for (const char* edge : {"Top", "Bottom", "Left", "Right"}) {
            auto* go = engine::GameObject::CreateUI(edge, &frame->transform());
            auto& image = go->AddComponent<engine::Image>();
            image.color = ring.color;
            image.raycastTarget = false;  // drawn over the control, never in the way of a tap
        }
    return root;
}

}  // namespace

std::vector<engine::GameObject*> KeyboardFocus::Targets() {
    std::vector<engine::GameObject*> out;
    for (auto* button : KeyboardControls::ReachableButtons()) out.push_back(&button->gameObject());
    if (engine::World::current)
        for (auto* thing : engine::World::current->FindObjectsOfType<KeyboardFocusable>())
            if (thing->isActiveAndEnabled() && KeyboardControls::InSightOfTheWorld(thing->gameObject()))
                out.push_back(&thing->gameObject());
    // Buttons and things of the world are sorted as one list, so front, back and the Tab order all
    // follow reading order.
    std::sort(out.begin(), out.end(), ReadsBefore);
    return out;
}

engine::GameObject* KeyboardFocus::focused() const {
    auto* go = focused_.get();
    if (!go || go->IsDestroying() || !go->activeInHierarchy()) return nullptr;
    if (auto* button = go->GetComponent<engine::Button>())
        return KeyboardControls::Reachable(*button) ? go : nullptr;
    auto* thing = go->GetComponent<KeyboardFocusable>();
    return thing && thing->isActiveAndEnabled() && KeyboardControls::InSightOfTheWorld(*go) ? go : nullptr;
}

void KeyboardFocus::Step(Move move) {
    const auto targets = Targets();
    if (targets.empty()) return;
    // Stored even when the focus then stays where it is, since DrawFrame measures later changes
    // against it.
    screen_.assign(targets.begin(), targets.end());
    engine::GameObject* from = focused();
    // Without a usable focus, the first key press only sets one: Previous starts at the last
    // target, any other move at FirstOf.
    if (!Contains(targets, from)) {
        focused_ = move == Move::Previous ? targets.back() : FirstOf(targets);
        return;
    }
    engine::GameObject* to = nullptr;
    if (move == Move::Next || move == Move::Previous) {
        const auto at = std::find(targets.begin(), targets.end(), from) - targets.begin();
        const auto n = static_cast<std::ptrdiff_t>(targets.size());
        // Going back adds n - 1 so the value never turns negative. With 4 targets, index 0 goes
        // back to 3 % 4 = 3, and index 3 goes on to 4 % 4 = 0.
        const auto next = (at + (move == Move::Next ? 1 : n - 1)) % n;
        to = targets[static_cast<size_t>(next)];
    } else {
        to = Nearest(targets, *from, move);
    }
    // Nearest gives null when nothing lies that way, and the focus then stays put.
    if (to) focused_ = to;
}

bool KeyboardFocus::PressFocused() {
    auto* go = focused();
    // False lets KeyboardControls try the single reachable button, then the marked thing of the
    // world.
    if (!go) return false;
    if (auto* button = go->GetComponent<engine::Button>())
        button->onClick.Invoke();
    else
        engine::ColliderTaps::Tap(*go);
    return true;
}

void KeyboardFocus::DrawFrame() {
    // The null test comes first, so the search for targets is not run each frame while no focus is
    // set.
    if (!focused_.IsNull() && !SameScreen(screen_, Targets())) {
        focused_.Reset();
        screen_.clear();
    }
    auto* go = focused();
    auto* root = frame_.get();
    if (!go) {
        if (root) root->SetActive(false);
        return;
    }
    auto rect = engine::ScreenRectOf(*go);
    if (!rect) return;
    // The frame is built the first time a focus needs drawing, then hidden and shown again rather
    // than rebuilt.
    if (!root) {
        root = MakeFrame(look);
        frame_ = root;
    }
    root->SetActive(true);
    engine::Rect r = engine::ClipToScreen(*rect);
    // Kept on the canvas, so a control at the edge (or a note filling the view) still shows it.
    r = engine::ClipToScreen(
        {r.x - look.margin, r.y - look.margin, r.w + 2 * look.margin, r.h + 2 * look.margin});
    // Child 0 is the "Frame" object from MakeFrame, which holds the edge images.
    engine::Transform* frame = root->transform().GetChild(0);
    if (!frame) return;
    Place(*frame->gameObject().rectTransform(), r);
    // Runs on across both rings, in the order MakeFrame created the edges.
    size_t child = 0;
    for (const Ring& ring : RingsOf(look)) {
        const float a = ring.inset, t = ring.width, w = r.w - 2 * a, h = r.h - 2 * a;
        // Top, bottom, left, right, measured from the frame's lower left corner. In a 200 by 80
        // frame the bright ring (inset 3, width 8) has w 194 and h 74, so its top edge starts at y
        // 69 and its right edge at x 189.
        const engine::Rect edges[] = {{a, a + h - t, w, t}, {a, a, w, t}, {a, a, t, h}, {a + w - t, a, t, h}};
        for (const engine::Rect& e : edges)
            if (auto* edge = frame->GetChild(child++)) Place(*edge->gameObject().rectTransform(), e);
    }
}

void KeyboardFocus::DestroyFrame() {
    // A root already being destroyed is left alone. Resetting the handle lets a later DrawFrame
    // build a new frame.
    if (auto* root = frame_.get(); root && !root->IsDestroying()) engine::Destroy(root);
    frame_.Reset();
}

}  // namespace verdict
