// Object queries of the driver: paths, subtrees, matching, and the JSON description of an
// object as a QA script sees it (screen rectangle with a top-left origin, visible text).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

namespace engine::driver {

// Screen pixels of the reference canvas, origin top-left, +Y down (what a QA script and a
// screenshot use) from canvas space (origin bottom-left, +Y up), and back.
Rect CanvasToScreen(Rect canvasRect);
Vec2 ScreenToCanvas(Vec2 screenPoint);

// The object at "/A/B/C" ("/" + names from the top down; the leading "/" may be left out),
// inactive ones included. With duplicate names the first full match in hierarchy order wins.
GameObject* FindByPath(const World& world, std::string_view path);

// Every live object in hierarchy order (top-level objects in order, each followed by its subtree).
std::vector<GameObject*> AllInHierarchyOrder(const World& world);
std::vector<GameObject*> Subtree(GameObject& top);

enum class MatchBy { kName, kText, kComponent, kTag };
bool Matches(const GameObject& object, MatchBy by, std::string_view value);

// Visible text of the object's own Text widget, if it has one.
std::optional<std::string> OwnText(const GameObject& object);
// The visible text of a button: a Text on its object or, failing that, the first active one below it.
std::optional<std::string> ButtonLabel(const Button& button);

nlohmann::ordered_json Describe(const GameObject& object);

}  // namespace engine::driver
