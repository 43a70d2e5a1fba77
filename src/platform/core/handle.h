// Handle<T>: a weak reference to a game object or component that resolves to null once
// the thing is destroyed. Use it for every reference that may outlive its target.
#pragma once

#include "platform/core/object.h"

namespace engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
    template <class U>
    requires std::is_base_of_v<T, U> Handle(const Handle<U>& other) : id_(other.id()) {}

    // Null once the target is destroyed (or was never set).
    T* get() const {
        if (id_.IsNull() || !ObjectRegistry::current) return nullptr;
        return static_cast<T*>(ObjectRegistry::current->Resolve(id_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool IsNull() const { return get() == nullptr; }
    ObjectId id() const { return id_; }
    void Reset() { id_ = {}; }
    bool operator==(const Handle& o) const { return id_ == o.id_; }
    bool operator==(std::nullptr_t) const { return IsNull(); }

private:
    ObjectId id_{};
};

}  // namespace engine
