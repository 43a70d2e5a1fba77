// tap, pointer, key: input as a person gives it. A tap only reaches what a person could
// press: a visible, interactable target that nothing else covers at the point tapped.
//
// Sections: finding the point · cover check · tap · pointer and key
#include <fmt/format.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/driver/arguments.h"
#include "platform/driver/commands.h"
#include "platform/driver/object_query.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_taps.h"
#include "platform/render/camera.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/screen_query.h"
#include "platform/ui/widgets.h"

namespace engine::driver {

using json = nlohmann::ordered_json;

namespace {

struct TapPoint {
    GameObject* object = nullptr;
    Vec2 canvas{};  // where the press goes
    bool world3d = false;
};

std::string Where(Vec2 canvas) {
    Vec2 s = ScreenToCanvas(canvas);  // the flip is its own inverse
    return fmt::format("({:.0f}, {:.0f})", s.x, s.y);
}

// --- finding the point ---

// Interface element: the centre of the part of its rectangle that is on screen.
std::optional<Vec2> InterfacePoint(const GameObject& object) {
    auto rect = ScreenRectOf(object);
    if (!rect) return std::nullopt;
    Rect onScreen = ClipToScreen(*rect);
    if (onScreen.w <= 0 || onScreen.h <= 0) return std::nullopt;
    return onScreen.Center();
}

// 3D object: its collider's centre as the main camera sees it.
Vec2 WorldPoint(const Arguments& args, const GameObject& object, const Collider& collider) {
    Camera* camera = Camera::main();
    if (!camera) args.Fail("there is no main camera to see '" + object.Path() + "' through");
    Vec3 screen = camera->WorldToScreenPoint(collider.WorldBounds().center);
    if (screen.z <= 0) args.Fail("'" + object.Path() + "' is behind the camera");
    return {screen.x, screen.y};
}

TapPoint PointOf(const Arguments& args, GameObject& object) {
    const std::string path = object.Path();
    if (!object.activeInHierarchy()) args.Fail("'" + path + "' is not active");
    if (object.rectTransform()) {
        if (!IsVisibleOnScreen(object)) args.Fail("'" + path + "' is not visible");
        if (auto* button = object.GetComponent<Button>(); button && !button->IsInteractable())
            args.Fail("'" + path + "' is not interactable");
        auto point = InterfacePoint(object);
        if (!point) args.Fail("'" + path + "' is not on the screen");
        return {&object, *point, false};
    }
    auto* collider = object.GetComponent<Collider>();
    if (!collider || !collider->isActiveAndEnabled())
        args.Fail("'" + path + "' has neither a screen rectangle nor an enabled collider");
    if (!IsVisibleOnScreen(object)) args.Fail("'" + path + "' is not visible");
    return {&object, WorldPoint(args, object, *collider), true};
}

// --- cover check ---

enum class Reach { kTarget, kCovered, kElsewhere, kNothing };
struct PressReach {
    Reach reach = Reach::kNothing;
    const GameObject* other = nullptr;  // what takes the press instead (covered / elsewhere)
};

bool TakesPressesItself(const GameObject& object) {
    return object.GetComponent<Button>() || object.GetComponent<Slider>() ||
           object.GetComponent<PointerHandler>();
}

// What a press at the tap's point would reach, asked of the event system (and, for 3D, of the
// same pick the collider taps use), so the driver presses only what a person could.
PressReach WhatAPressReaches(const TapPoint& tap) {
    const Transform& target = tap.object->transform();
    GameObject* uiHit = EventSystem::current ? EventSystem::current->TopHitAt(tap.canvas) : nullptr;
    if (tap.world3d) {
        if (uiHit) return {Reach::kCovered, uiHit};  // the interface takes presses before the world
        GameObject* picked = ColliderTaps::PickAt(tap.canvas);
        if (!picked) return {};
        if (picked->transform().IsChildOf(target)) return {Reach::kTarget};
        return {Reach::kCovered, picked};
    }
    if (!uiHit) return {};
    if (uiHit->transform().IsChildOf(target)) return {Reach::kTarget};
    if (target.IsChildOf(uiHit->transform())) {
        // A press on a label goes to its button: the same as pressing the button. But a
        // button whose press would land on something above it does not take presses.
        if (!TakesPressesItself(*tap.object)) return {Reach::kTarget};
        return {Reach::kElsewhere, uiHit};
    }
    return {Reach::kCovered, uiHit};
}

void RequireReachable(const Arguments& args, const TapPoint& tap) {
    PressReach r = WhatAPressReaches(tap);
    const std::string path = tap.object->Path();
    switch (r.reach) {
        case Reach::kTarget:
            return;
        case Reach::kCovered:
            args.Fail("'" + path + "' is covered by '" + r.other->Path() + "' at " + Where(tap.canvas));
        case Reach::kElsewhere:
            args.Fail("'" + path + "' takes no presses at " + Where(tap.canvas) + "; they reach '" +
                      r.other->Path() + "'");
        case Reach::kNothing:
            args.Fail("a press at " + Where(tap.canvas) + " on '" + path + "' reaches nothing");
    }
}

// --- tap ---

TapPoint ButtonByText(const Arguments& args, const World& world, const std::string& text) {
    std::vector<Button*> reading;
    for (Button* b : world.FindObjectsOfType<Button>())
        if (auto label = ButtonLabel(*b); label && *label == text) reading.push_back(b);
    if (reading.empty()) args.Fail("no active button reads \"" + text + "\"");

    std::vector<TapPoint> pressable;
    std::string firstProblem;
    for (Button* b : reading) {
        GameObject& object = b->gameObject();
        // A clear button (a tap area) is seen through its label: a person taps the words.
        const GameObject* seen = &object;
        if (!IsVisibleOnScreen(object)) {
            const Text* label = object.GetComponentInChildren<Text>();
            if (label && IsVisibleOnScreen(label->gameObject())) {
                seen = &label->gameObject();
            } else {
                if (firstProblem.empty()) firstProblem = "'" + object.Path() + "' is not visible";
                continue;
            }
        }
        if (!b->IsInteractable()) {
            if (firstProblem.empty()) firstProblem = "'" + object.Path() + "' is not interactable";
            continue;
        }
        if (auto point = InterfacePoint(*seen)) pressable.push_back({&object, *point, false});
    }
    if (pressable.empty()) args.Fail("the button reading \"" + text + "\": " + firstProblem);

    // A popup over a screen may repeat a label; the one a person can reach is meant.
    std::vector<TapPoint> reachable;
    for (const TapPoint& t : pressable)
        if (WhatAPressReaches(t).reach == Reach::kTarget) reachable.push_back(t);
    if (reachable.empty()) RequireReachable(args, pressable.front());  // says what is in the way
    if (reachable.size() > 1) {
        std::string paths;
        for (const TapPoint& t : reachable) paths += (paths.empty() ? "'" : ", '") + t.object->Path() + "'";
        args.Fail(fmt::format("{} buttons read \"{}\" ({}); tap one by path", reachable.size(), text, paths));
    }
    return reachable.front();
}

// Steps until the input has applied everything queued (one frame unless more was queued).
void StepUntilApplied(CommandContext& ctx) {
    constexpr int kMaxFrames = 16;  // more than any queue a script can build between taps needs
    for (int i = 0; i < kMaxFrames && !ctx.finished; ++i) {
        RunFrames(ctx, 1);
        if (ctx.engine.input().pendingEvents() == 0) break;
    }
}

}  // namespace

json Tap(CommandContext& ctx, const json& request) {
    Arguments args(request, "tap", {"path", "text"});
    std::string_view by = args.ExactlyOneOf({"path", "text"});
    std::string value = *args.String(by);
    TapPoint tap;
    if (by == "path") {
        GameObject* object = FindByPath(ctx.engine.world(), value);
        if (!object) args.Fail("no object at '" + value + "'");
        tap = PointOf(args, *object);
        RequireReachable(args, tap);
    } else {
        tap = ButtonByText(args, ctx.engine.world(), value);
    }

    std::string path = tap.object->Path();  // the object may be gone after the tap
    Vec2 screen = ScreenToCanvas(tap.canvas);
    Input& input = ctx.engine.input();
    input.QueuePointer(PointerPhase::Down, tap.canvas);
    StepUntilApplied(ctx);
    input.QueuePointer(PointerPhase::Up, tap.canvas);
    StepUntilApplied(ctx);

    json out = TimeAnswer(ctx);
    out["path"] = path;
    out["point"] = json::array({std::round(screen.x), std::round(screen.y)});
    return out;
}

// --- pointer and key ---

namespace {

// A screen coordinate the input can take; a number past a float would be dropped there.
std::optional<float> Coordinate(const Arguments& args, std::string_view field) {
    auto value = args.Number(field);
    if (value && !std::isfinite(float(*value))) args.Fail("'" + std::string(field) + "' is out of range");
    return value ? std::optional<float>(float(*value)) : std::nullopt;
}

}  // namespace

json Pointer(CommandContext& ctx, const json& request) {
    Arguments args(request, "pointer", {"phase", "x", "y"});
    auto phaseName = args.String("phase");
    auto x = Coordinate(args, "x");
    auto y = Coordinate(args, "y");
    if (!phaseName || !x || !y) args.Fail("'phase', 'x' and 'y' are required");
    PointerPhase phase;
    if (*phaseName == "down") {
        phase = PointerPhase::Down;
    } else if (*phaseName == "move") {
        phase = PointerPhase::Move;
    } else if (*phaseName == "up") {
        phase = PointerPhase::Up;
    } else {
        args.Fail("'phase' must be \"down\", \"move\" or \"up\", got \"" + *phaseName + "\"");
    }
    ctx.engine.input().QueuePointer(phase, ScreenToCanvas({*x, *y}));
    return json{{"ok", true}, {"pending", ctx.engine.input().pendingEvents()}};
}

// Every key the game binds, by the name the driver takes.
constexpr std::pair<std::string_view, engine::Key> kKeyNames[] = {
    {"escape", engine::Key::Escape}, {"backspace", engine::Key::Backspace},
    {"back", engine::Key::Back},     {"space", engine::Key::Space},
    {"enter", engine::Key::Enter},   {"1", engine::Key::Digit1},
    {"2", engine::Key::Digit2},      {"h", engine::Key::H},
    {"up", engine::Key::Up},         {"down", engine::Key::Down},
    {"left", engine::Key::Left},     {"right", engine::Key::Right},
    {"tab", engine::Key::Tab},       {"shift+tab", engine::Key::ShiftTab},
    {"f12", engine::Key::F12},
};

json Key(CommandContext& ctx, const json& request) {
    Arguments args(request, "key", {"key"});
    auto name = args.String("key");
    if (!name) args.Fail("'key' is required");
    for (const auto& [keyName, key] : kKeyNames)
        if (*name == keyName) {
            ctx.engine.input().QueueKey(key);
            return json{{"ok", true}, {"pending", ctx.engine.input().pendingEvents()}};
        }
    std::string known;
    for (const auto& [keyName, key] : kKeyNames)
        known += (known.empty() ? "\"" : ", \"") + std::string(keyName) + "\"";
    args.Fail("'key' must be one of " + known + ", got \"" + *name + "\"");
}

// The window losing focus (or being minimised) and getting it back.
json Focus(CommandContext& ctx, const json& request) {
    Arguments args(request, "focus", {"focused"});
    auto focused = args.Bool("focused");
    if (!focused) args.Fail("'focused' is required");
    ctx.engine.SetFocused(*focused);
    return json{{"ok", true}, {"paused", ctx.engine.clock().held()}};
}

}  // namespace engine::driver
