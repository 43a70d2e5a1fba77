// Base of everything the world can destroy (game objects and components), and the
// generational ids that handles resolve through.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/slab.h"

namespace engine {

struct ObjectId {
    uint32_t index = 0;       // slot in the registry; 0 is never used
    uint32_t generation = 0;  // bumped when the slot is freed
    constexpr bool IsNull() const { return index == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();
    ENGINE_SLAB_ALLOCATED

    ObjectId id() const { return id_; }
    // A stable integer for logs and the driver (unique while the process runs).
    uint64_t instanceId() const { return (uint64_t(id_.generation) << 32) | id_.index; }

private:
    friend class ObjectRegistry;
    ObjectId id_{};
};

// Slot map from ids to live objects. Freed slots bump their generation, so an id of a
// destroyed object never resolves again, even when the slot is reused.
class ObjectRegistry {
public:
    ObjectRegistry();
    ~ObjectRegistry();
    void Register(Object& object);
    void Unregister(Object& object);
    Object* Resolve(ObjectId id) const {
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    // Live and not marked for destruction. The world keeps the mark in a table of its own, 8 bytes
    // a slot, so a frame that checks many targets reads that table, not the objects or the slots.
    bool Staying(ObjectId id) const {
        return id.index != 0 && id.index < staying_.size() &&
               staying_[id.index] == StayingMark(id.generation);
    }
    void SetGoing(ObjectId id, bool going) {
        if (id.index == 0 || id.index >= slots_.size()) return;
        Slot& s = slots_[id.index];
        if (s.generation != id.generation) return;
        staying_[id.index] = s.object && !going ? StayingMark(s.generation) : 0;
    }
    size_t LiveCount() const { return live_; }

    // The registry of the world that is running (set by World).
    static ObjectRegistry* current;

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // Each registry numbers its generations from its own base, so a handle kept from an
    // earlier world never resolves in a later one.
    uint32_t generationBase_ = 1;
    std::vector<Slot> slots_;
    // Per slot: StayingMark of its generation while it holds an object not marked, else 0.
    static uint64_t StayingMark(uint32_t generation) { return uint64_t(generation) << 1 | 1; }
    std::vector<uint64_t> staying_;
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};

}  // namespace engine
