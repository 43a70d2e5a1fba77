// Transform: local pose (position, rotation, scale) under an optional parent, and the
// ordered list of children. World pose is derived on demand.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Transform : public Component {
    // First, so that the pose below fills the next cache line alone (frames write it, nothing else).
    Transform* parent_ = nullptr;

public:
    Vec3 localPosition{};
    Quat localRotation{};
    Vec3 localScale{1, 1, 1};

    Transform* parent() const { return parent_; }
    // Re-parent. With worldPositionStays the world pose is kept, otherwise the local one.
    // Destruction follows the hierarchy at the end of the frame: a child moved out of a destroyed
    // parent before then lives on (unless it was destroyed itself), one moved under a destroyed
    // parent goes with it. Refused, with a warning that says why, while this object or either
    // parent is being torn down (its OnDisable / OnDestroy run) or while either parent's children
    // are being walked by lifecycle calls; and when newParent is below this transform.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    size_t GetSiblingIndex() const;
    // Refused, like SetParent, while the parent's children are walked or torn down.
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(size_t(-1)); }
    // Child by name, or a "/"-separated path of names below this transform.
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform& other) const;

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    Vec3 localEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { localRotation = Quat::Euler(degrees); }
    Vec3 lossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());
    void Translate(Vec3 delta) { localPosition += delta; }
    void Rotate(Vec3 eulerDegrees) { localRotation = localRotation * Quat::Euler(eulerDegrees); }

    std::string TypeName() const override { return "Transform"; }

private:
    friend class GameObject;
    friend class World;
    std::vector<Transform*> children_;
};

}  // namespace engine
