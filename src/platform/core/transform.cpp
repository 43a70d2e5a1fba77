/*
 * Derives world poses by climbing the parent chain and edits the hierarchy. Since only local
 * values are stored, moving a parent moves everything below it without any update. Changes to a
 * child list first pass ListRefusal, which protects lists that lifecycle calls are walking.
 * SetParent then relinks, restores the pose if asked, and leaves destruction marks and activation
 * to World.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace engine {

namespace {
// An axis scaled to about zero cannot be inverted; it yields 0 instead of infinity or NaN.
Vec3 SafeDivide(Vec3 a, Vec3 b) {
    auto d = [](float x, float y) { return std::fabs(y) > 1e-8f ? x / y : 0.f; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}

// Why the child list of `list` (a parent, or the roots when null) cannot change now, or null.
const char* ListRefusal(const Transform* list) {
    // The root list belongs to no object that could be busy or in teardown, so it is never
    // refused.
    if (!list) return nullptr;
    const GameObject& go = list->gameObject();
    if (go.IsTearingDown()) return "is being destroyed (its OnDisable / OnDestroy are running)";
    if (go.IsBusy()) return "is busy walking its children (their OnEnable / OnDisable are running)";
    return nullptr;
}

// A null list means that the object itself is the reason, so its own path is printed twice.
void LogRefusal(const char* change, const GameObject& self, const Transform* list, const char* why) {
    Log::Warn("{} of '{}' refused: '{}' {}; try again later (for example next frame)", change, self.Path(),
              list ? list->gameObject().Path() : self.Path(), why);
}
}  // namespace

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotate, then move: with scale 2, no rotation and localPosition.x 10, a local x
    // of 1 becomes 12.
    Vec3 inParent = localPosition + localRotation * Scale(localScale, local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undoes the steps of TransformPoint in reverse, outermost parent first.
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return SafeDivide(localRotation.Inverse() * (inParent - localPosition), localScale);
}

Vec3 Transform::position() const {
    // The object's own scale and rotation do not affect its origin, so only the parent's transform
    // is applied.
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quat world) {
    // Normalized so that rounding errors do not build up over repeated calls; a root stores the
    // value as given.
    localRotation = parent_ ? (parent_->rotation().Inverse() * world).Normalized() : world;
}

Vec3 Transform::lossyScale() const {
    // Multiplied axis by axis without regard to rotations in between, so it is exact only when
    // those do not mix axes of unequal scale.
    return parent_ ? Scale(parent_->lossyScale(), localScale) : localScale;
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
    SetRotation(Quat::LookRotation(worldTarget - position(), up));
}

size_t Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return size_t(it - parent_->children_.begin());
    }
    const auto& roots = World::Get().roots();
    auto it = std::find(roots.begin(), roots.end(), &gameObject());
    return size_t(it - roots.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (const char* why = ListRefusal(parent_)) {
        LogRefusal("SetSiblingIndex", gameObject(), parent_, why);
        return;
    }
    // The index is clamped after the erase, when the list is one shorter. For three children,
    // index 7 becomes 2, the last place, and the size_t(-1) of SetAsLastSibling ends there too.
    auto move = [index](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        list.insert(list.begin() + std::ptrdiff_t(std::min(index, list.size())), item);
    };
    if (parent_) {
        move(parent_->children_, this);
    } else {
        World& world = World::Get();
        world.CompactRoots();  // the index counts live roots only
        move(world.roots_, &gameObject());
        world.CompactRoots();  // renumbers the moved slots
    }
}

// An empty path returns this transform, which World::Find relies on for a lone root name. Empty
// parts are skipped, so "a//b" means "a/b". Only the first live child of a name is followed: if
// the rest of the path fails below it, a sibling of the same name is not tried.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject().name() == part && !c->gameObject().IsDestroying()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    GameObject& self = gameObject();
    // IsChildOf counts the transform itself, so this also stops an object from becoming its own
    // parent. A cycle would make every climb to the root endless.
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Warn("SetParent of '{}' refused: '{}' is below it", self.Path(), newParent->gameObject().Path());
        return;
    }
    if (self.IsTearingDown()) {
        LogRefusal("SetParent", self, nullptr, "is being destroyed (its OnDisable / OnDestroy are running)");
        return;
    }
    // Both the list left and the list joined change, so either can refuse; nothing has been
    // modified up to here.
    for (const Transform* list : {parent_, newParent}) {
        if (const char* why = ListRefusal(list)) {
            LogRefusal("SetParent", self, list, why);
            return;
        }
    }
    World& world = World::Get();
    // Read before relinking, because all four are derived from the current parent.
    bool wasActive = self.activeInHierarchy();
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();

    if (parent_) {
        std::erase(parent_->children_, this);
    } else {
        world.Reroot(self, false);
    }
    parent_ = newParent;
    if (parent_) {
        // The object becomes the last sibling.
        parent_->children_.push_back(this);
    } else {
        world.Reroot(self, true);
    }

    if (worldPositionStays) {
        // These now work against the new parent. A world scale of 2 under a parent of scale 4
        // becomes a local 0.5.
        SetPosition(worldPos);
        SetRotation(worldRot);
        localScale = parent_ ? SafeDivide(worldScale, parent_->lossyScale()) : worldScale;
    }
    // Moved out of a destroyed parent it lives on; moved under one it goes with it.
    const bool underDestroyed = parent_ && parent_->gameObject().IsDestroying();
    // Remarking walks the whole subtree, so it is done only when the mark really changes.
    if (self.IsDestroying() != (underDestroyed || self.destroyRequested_)) world.Remark(self, underDestroyed);
    // Last, because it runs callbacks, which must see the final links, pose and marks.
    if (wasActive != self.activeInHierarchy()) world.RefreshSubtree(self);
}

}  // namespace engine
