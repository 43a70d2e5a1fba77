/*
 * Hands out object ids made of a slot index and a generation, so a stale id can be told from the
 * slot's next user. Register reuses a freed slot or appends one, and Unregister frees it. slots_
 * and staying_ are indexed alike and must grow together.
 */
#include "platform/core/object.h"

namespace engine {

ObjectRegistry* ObjectRegistry::current = nullptr;

Object::~Object() {
    if (!id_.IsNull() && ObjectRegistry::current) ObjectRegistry::current->Unregister(*this);
}

ObjectRegistry::ObjectRegistry() {
    static uint32_t nextBase = 1;
    // Separate bases keep ids from one registry from matching slots of a later one.
    generationBase_ = nextBase;
    nextBase += 0x100000;  // room for a million reuses of a slot before bases overlap
    // Slot 0 is never handed out; Unregister treats index 0 as no id.
    slots_.resize(1);
    staying_.resize(1);
}
ObjectRegistry::~ObjectRegistry() = default;

void ObjectRegistry::Register(Object& object) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.push_back({nullptr, generationBase_});
        staying_.push_back(0);
    }
    slots_[index].object = &object;
    staying_[index] = StayingMark(slots_[index].generation);
    object.id_ = {index, slots_[index].generation};
    ++live_;
}

void ObjectRegistry::Unregister(Object& object) {
    ObjectId id = object.id_;
    if (id.index == 0 || id.index >= slots_.size()) return;
    Slot& s = slots_[id.index];
    if (s.generation != id.generation) return;
    s.object = nullptr;
    staying_[id.index] = 0;
    // From here on, old ids no longer match the slot.
    ++s.generation;
    free_.push_back(id.index);
    object.id_ = {};
    --live_;
}

}  // namespace engine
