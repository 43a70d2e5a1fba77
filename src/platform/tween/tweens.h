// Tween factories: each starts a tween and returns its handle (see tween.h for the options).
// Every tween dies with its owner: a tween made on a transform, widget or component is owned by
// it; a value, a getter/setter pair or a delayed call names its owner as first parameter (the
// component or object whose state its callbacks touch), so `this` may be captured freely.
//
//   DoMove(door.transform(), {0, 2, 0}, 0.5f).SetEase(Ease::OutBack);
//   DoFade(image, 0.f, 0.75f).OnComplete([this] { panel->SetActive(false); });
//   DelayedCall(*this, 0.5f, [this] { ShowHint(); });
//   co_await DoText(balloon, line, 1.2f);
//
// Sections: values · transform · jump and path · interface · typewriter · any float field
// (camera field of view) · delayed calls · whole-manager operations
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_track.h"

namespace engine {

class Transform;
class RectTransform;
class Graphic;
class Image;
class Text;
class CanvasGroup;
class Slider;

// What a tween without a target of its own lives and dies with: a component (and its object)
// or a game object.
class TweenOwner {
public:
    TweenOwner(const Component& owner) : target_(TweenTarget::Of(owner)) {}
    TweenOwner(const GameObject& owner) : target_(TweenTarget::Of(owner)) {}
    TweenTarget target() const { return target_; }

private:
    TweenTarget target_;
};

namespace detail {
// Hands a track to the running manager (an inert handle, with an error, when there is none).
Tween AddTween(std::unique_ptr<TweenTrack> track, float duration, TweenTarget target);
Tween ToFloat(TweenOwner owner, std::function<float()> getter, std::function<void(float)> setter, float to,
              float duration);
Tween ToInt(TweenOwner owner, std::function<int()> getter, std::function<void(int)> setter, int to,
            float duration);
}  // namespace detail

// --- values ---

// A value behind a getter and a setter, from its value at start to `to`. The getter's type picks
// a float or an integer tween (integers round to the nearest step).
template <class Getter, class Setter>
Tween To(TweenOwner owner, Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter&>> to,
         float duration) {
    using T = std::decay_t<std::invoke_result_t<Getter&>>;
    if constexpr (std::is_integral_v<T>) {
        return detail::ToInt(owner, std::move(getter), std::move(setter), int(to), duration);
    } else {
        static_assert(std::is_floating_point_v<T>, "To() tweens float or integer values");
        return detail::ToFloat(owner, std::move(getter), std::move(setter), float(to), duration);
    }
}
// A free-standing value from `from` to `to`; onUpdate receives every step's value.
Tween DoValue(TweenOwner owner, float from, float to, float duration, std::function<void(float)> onUpdate);
Tween DoValue(TweenOwner owner, int from, int to, float duration, std::function<void(int)> onUpdate);

// --- transform ---

Tween DoMove(Transform& t, Vec3 to, float duration);  // world position
Tween DoLocalMove(Transform& t, Vec3 to, float duration);
Tween DoMoveX(Transform& t, float to, float duration);
Tween DoMoveY(Transform& t, float to, float duration);
Tween DoMoveZ(Transform& t, float to, float duration);
Tween DoLocalMoveX(Transform& t, float to, float duration);
Tween DoLocalMoveY(Transform& t, float to, float duration);
Tween DoLocalMoveZ(Transform& t, float to, float duration);
// Rotations take the shortest way to the end orientation.
Tween DoRotate(Transform& t, Vec3 eulerDegrees, float duration);  // world
Tween DoRotate(Transform& t, Quat to, float duration);
Tween DoLocalRotate(Transform& t, Vec3 eulerDegrees, float duration);
Tween DoLocalRotate(Transform& t, Quat to, float duration);
// Turns by `degrees` about the transform's own `axis`, added to its rotation at start (any
// angle, more than a half turn included).
Tween DoRotateBy(Transform& t, Vec3 axis, float degrees, float duration);
Tween DoScale(Transform& t, Vec3 to, float duration);  // local scale
Tween DoScale(Transform& t, float uniform, float duration);

// --- jump and path ---

// Moves to endPos (world) in numJumps arcs of jumpPower height above the straight line. The ease
// shapes the travel; the arcs keep even timing, as a thrown thing falls the same way every time.
Tween DoJump(Transform& t, Vec3 endPos, float jumpPower, int numJumps, float duration);

enum class PathType {
    Linear,      // straight segments between the points
    CatmullRom,  // a smooth curve through every point
};
inline constexpr float kNoLookAhead = -1.f;
// Moves from the position at start through the world waypoints at constant speed along the
// curve (the ease shapes the speed over time). Curves are sampled with `resolution` points per
// segment. With lookAhead in (0, 1] the transform faces the point that fraction of the path ahead.
Tween DoPath(Transform& t, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear,
             int resolution = 10, float lookAhead = kNoLookAhead);

// --- interface ---

Tween DoAnchorPos(RectTransform& rect, Vec2 to, float duration);
Tween DoColor(Graphic& graphic, Color to, float duration);
Tween DoFade(Graphic& graphic, float alpha, float duration);
Tween DoFade(CanvasGroup& group, float alpha, float duration);
Tween DoFillAmount(Image& image, float to, float duration);  // kept in 0..1
Tween DoValue(Slider& slider, float to, float duration);     // notifies like a drag would

// --- typewriter ---

// Sets text.text = fullText and reveals it character by character through maxVisibleCharacters:
// rich-text tags are not counted (nor ever cut), a UTF-8 character counts once. When fullText
// begins with the text already shown, typing goes on from there. At the end every character is
// visible again (maxVisibleCharacters = -1).
Tween DoText(Text& text, std::string fullText, float duration);

// --- any float field of a component (camera field of view) ---

template <class Owner, class FieldOwner>
requires std::derived_from<Owner, Component> && std::derived_from<Owner, FieldOwner> Tween
DoField(Owner& owner, float FieldOwner::*field, float to, float duration) {
    using Access = FieldAccess<FieldOwner, float>;
    return detail::AddTween(std::make_unique<PropertyTrack<float, Access>>(Access{&owner, field}, to),
                            duration, TweenTarget::Of(owner));
}

template <class C>
concept HasFieldOfView = std::derived_from<C, Component> && std::same_as<decltype(C::fieldOfView), float>;

template <HasFieldOfView Camera>
Tween DoFieldOfView(Camera& camera, float to, float duration) {
    return DoField(camera, &Camera::fieldOfView, to, duration);
}

// --- delayed calls ---

// Calls fn once after `seconds` (game time, or real time when asked), unless its owner is gone
// by then. Kill the handle to cancel.
Tween DelayedCall(TweenOwner owner, float seconds, std::function<void()> fn, bool realTime = false);

// --- whole-manager operations (shorthands for TweenManager::current) ---

namespace Tweens {
int Kill(const Object& target, bool complete = false);        // see TweenManager::KillTarget
int KillTree(const GameObject& root, bool complete = false);  // see TweenManager::KillTree
// Every tween of the game: for tests and tools; game code kills what it owns.
int KillAll(bool complete = false);
int CompleteAll();
size_t activeCount();
}  // namespace Tweens

}  // namespace engine
