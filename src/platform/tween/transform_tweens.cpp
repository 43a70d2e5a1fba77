// Moves, rotations, scales and jumps of a transform.
#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/tween/tweens.h"

namespace engine {

namespace {

struct PositionAccess {
    Transform* t;
    Vec3 Get() const { return t->position(); }
    void Set(Vec3 v) const { t->SetPosition(v); }
};

struct RotationAccess {
    Transform* t;
    Quat Get() const { return t->rotation(); }
    void Set(Quat q) const { t->SetRotation(q); }
};

// One coordinate of the world or local position; the other two stay free for other tweens.
struct AxisAccess {
    Transform* t;
    float Vec3::*axis;
    bool world;
    float Get() const { return (world ? t->position() : t->localPosition).*axis; }
    void Set(float v) const {
        if (world) {
            // Reads the position afresh on every write, so an x tween and a y tween can share one
            // transform: each puts back the other two coordinates as it finds them. A position
            // remembered from the start would undo the other tween's steps.
            Vec3 p = t->position();
            p.*axis = v;
            t->SetPosition(p);
        } else {
            t->localPosition.*axis = v;
        }
    }
};

// Callers name T and let Access be deduced. The access holds a raw Transform pointer; naming t as
// the owner guards it, since the manager checks the owner before it steps or completes a tween.
template <class T, class Access>
Tween Property(Transform& t, Access access, T to, float duration) {
    return detail::AddTween(std::make_unique<PropertyTrack<T, Access>>(access, to), duration,
                            TweenTarget::Of(t));
}

Tween Axis(Transform& t, float Vec3::*axis, bool world, float to, float duration) {
    return Property<float>(t, AxisAccess{&t, axis, world}, to, duration);
}

// Turns by an angle instead of towards an end rotation, so 720 degrees makes two full turns. Each
// step builds on the rotation stored at the start, not on the last step, so rounding errors do not
// pile up and Restart loops begin from the same rotation. The relative flag has no effect here.
class RotateByTrack final : public TweenTrack {
public:
    RotateByTrack(Transform& t, Vec3 axis, float degrees) : t_(&t), axis_(axis), degrees_(degrees) {}
    void Begin(bool) override { from_ = t_->localRotation; }
    void Apply(float eased, float) override {
        // With from_ on the left the axis is read in the transform's own frame; the other order
        // would read it in the parent's. For 720 degrees, eased 0.25 gives half a turn from from_.
        t_->localRotation = from_ * Quat::AngleAxis(degrees_ * eased, axis_);
    }

private:
    Transform* t_;
    Vec3 axis_;
    float degrees_;
    Quat from_{};
};

class JumpTrack final : public TweenTrack {
public:
    JumpTrack(Transform& t, Vec3 to, float power, int jumps)
        : t_(&t), to_(to), power_(power), jumps_(jumps) {}
    void Begin(bool relative) override {
        from_ = t_->position();
        // Turns the offset into a world point in place, which works because the manager calls
        // Begin once per tween, however many loops it runs.
        if (relative) to_ = from_ + to_;
    }
    void Apply(float eased, float linear) override {
        // Arc of the current jump: a parabola over linear time, 0 at both ends, power at the middle.
        float along = std::clamp(linear, 0.f, 1.f) * float(jumps_);
        float u = along - std::floor(along);
        if (linear >= 1.f) u = 0;
        Vec3 p = TweenLerp(from_, to_, eased);
        // With 2 jumps and power 3, linear 0.25 gives u = 0.5 and adds 3 * 4 * 0.25 = 3; at linear
        // 0.5 u is 0 and the arc touches down. The way from start to end follows the ease, the arc
        // does not.
        p.y += power_ * 4.f * u * (1.f - u);
        t_->SetPosition(p);
    }

private:
    Transform* t_;
    Vec3 from_{}, to_;
    float power_;
    int jumps_;
};

}  // namespace

Tween DoMove(Transform& t, Vec3 to, float duration) {
    return Property<Vec3>(t, PositionAccess{&t}, to, duration);
}
Tween DoLocalMove(Transform& t, Vec3 to, float duration) {
    return Property<Vec3>(t, FieldAccess<Transform, Vec3>{&t, &Transform::localPosition}, to, duration);
}
Tween DoMoveX(Transform& t, float to, float duration) {
    return Axis(t, &Vec3::x, true, to, duration);
}
Tween DoMoveY(Transform& t, float to, float duration) {
    return Axis(t, &Vec3::y, true, to, duration);
}
Tween DoMoveZ(Transform& t, float to, float duration) {
    return Axis(t, &Vec3::z, true, to, duration);
}
Tween DoLocalMoveX(Transform& t, float to, float duration) {
    return Axis(t, &Vec3::x, false, to, duration);
}
Tween DoLocalMoveY(Transform& t, float to, float duration) {
    return Axis(t, &Vec3::y, false, to, duration);
}
Tween DoLocalMoveZ(Transform& t, float to, float duration) {
    return Axis(t, &Vec3::z, false, to, duration);
}

Tween DoRotate(Transform& t, Quat to, float duration) {
    return Property<Quat>(t, RotationAccess{&t}, to.Normalized(), duration);
}
// The angles become a single orientation, so (0, 360, 0) ends in the same one as (0, 0, 0);
// DoRotateBy keeps whole turns.
Tween DoRotate(Transform& t, Vec3 eulerDegrees, float duration) {
    return DoRotate(t, Quat::Euler(eulerDegrees), duration);
}
Tween DoLocalRotate(Transform& t, Quat to, float duration) {
    return Property<Quat>(t, FieldAccess<Transform, Quat>{&t, &Transform::localRotation}, to.Normalized(),
                          duration);
}
Tween DoLocalRotate(Transform& t, Vec3 eulerDegrees, float duration) {
    return DoLocalRotate(t, Quat::Euler(eulerDegrees), duration);
}

Tween DoRotateBy(Transform& t, Vec3 axis, float degrees, float duration) {
    // Compares the squared length: 1e-12 here means an axis shorter than 1e-6.
    if (axis.SqrLength() < 1e-12f) {
        Log::Warn("DoRotateBy on {} with a zero axis; it turns about its own z axis", t.gameObject().Path());
        axis = Vec3::Forward();
    }
    return detail::AddTween(std::make_unique<RotateByTrack>(t, axis, degrees), duration, TweenTarget::Of(t));
}

Tween DoScale(Transform& t, Vec3 to, float duration) {
    return Property<Vec3>(t, FieldAccess<Transform, Vec3>{&t, &Transform::localScale}, to, duration);
}
Tween DoScale(Transform& t, float uniform, float duration) {
    return DoScale(t, Vec3{uniform, uniform, uniform}, duration);
}

Tween DoJump(Transform& t, Vec3 endPos, float jumpPower, int numJumps, float duration) {
    if (numJumps < 1) {
        Log::Warn("DoJump on {} with {} jumps; it makes one", t.gameObject().Path(), numJumps);
        numJumps = 1;
    }
    // An infinite height would give NaN where u is 0, since infinity times 0 is NaN, and that
    // would end up in the position.
    if (!std::isfinite(jumpPower)) {
        Log::Warn("DoJump on {} with jump height {}; it moves without an arc", t.gameObject().Path(),
                  jumpPower);
        jumpPower = 0;
    }
    return detail::AddTween(std::make_unique<JumpTrack>(t, endPos, jumpPower, numJumps), duration,
                            TweenTarget::Of(t));
}

}  // namespace engine
