// EnabledList<T>: the components of one kind that are enabled now, kept by a subsystem as they
// enable and disable themselves, so a frame walks them instead of searching the world. They come
// in creation order, the order a search of the world would give.
//
//   void Camera::OnEnable() { if (Rendering::current) Rendering::current->cameras.Add(*this); }
//   for (Camera* c : rendering.cameras.items()) ...
//
// Adding and removing are O(1); the order is restored, when it was disturbed, by the next read.
// Do not enable or disable members while walking items().
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Held by each member: its creation number and where it sits in the list.
class EnabledListSlot {
public:
    EnabledListSlot() : serial_(nextSerial_++) {}
    EnabledListSlot(const EnabledListSlot&) = delete;
    EnabledListSlot& operator=(const EnabledListSlot&) = delete;

    bool listed() const { return index_ != kNone; }

private:
    template <class T, EnabledListSlot T::*>
    friend class EnabledList;
    static constexpr size_t kNone = size_t(-1);
    static inline uint64_t nextSerial_ = 0;
    uint64_t serial_;
    size_t index_ = kNone;
};

template <class T, EnabledListSlot T::*Slot>
class EnabledList {
public:
    void Add(T& item) {
        EnabledListSlot& s = item.*Slot;
        if (s.listed()) return;
        if (!items_.empty() && (items_.back()->*Slot).serial_ > s.serial_) unordered_ = true;
        s.index_ = items_.size();
        items_.push_back(&item);
    }

    void Remove(T& item) {
        EnabledListSlot& s = item.*Slot;
        if (!s.listed() || s.index_ >= items_.size() || items_[s.index_] != &item) return;
        T* last = items_.back();
        if (last != &item) {
            items_[s.index_] = last;
            (last->*Slot).index_ = s.index_;
            unordered_ = true;
        }
        items_.pop_back();
        s.index_ = EnabledListSlot::kNone;
    }

    // In creation order.
    const std::vector<T*>& items() const {
        if (unordered_) {
            std::sort(items_.begin(), items_.end(),
                      [](const T* a, const T* b) { return (a->*Slot).serial_ < (b->*Slot).serial_; });
            for (size_t i = 0; i < items_.size(); ++i) (items_[i]->*Slot).index_ = i;
            unordered_ = false;
        }
        return items_;
    }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

private:
    mutable std::vector<T*> items_;
    mutable bool unordered_ = false;
};

}  // namespace engine
