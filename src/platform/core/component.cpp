/*
 * Carries out a component's enabling and its control over routines. A change of the enabled flag
 * goes to the current World, while routines run in the current Scheduler and the component keeps
 * their handles so it can stop them together. GameObject::Attach has to set owner_ before
 * transform() or name() is used, since both dereference it.
 */
#include "platform/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/time/scheduler.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    return owner_->name();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Without an owner only the flag is stored; Attach calls RefreshComponent itself later.
    if (owner_ && World::current) World::current->RefreshComponent(*this);
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string full = (status == 0 && demangled) ? demangled.get() : mangled;
    auto pos = full.rfind("::");
    return pos == std::string::npos ? full : full.substr(pos + 2);
}

namespace {
// Why a component cannot run routines now, or null when it can.
const char* RoutineRefusal(const Component& c, const GameObject* owner) {
    // Tested first because the later checks dereference owner.
    if (!owner) return "not on an object";
    if (c.IsDestroying() || owner->IsDestroying()) return "being destroyed";
    if (!c.enabled()) return "disabled";
    if (!owner->activeInHierarchy()) return "on an inactive object";
    return nullptr;
}
}  // namespace

RoutineHandle Component::StartCoroutine(Routine routine, std::string debugName) {
    if (!Scheduler::current) return {};
    if (debugName.empty()) debugName = TypeName() + " routine";
    if (const char* why = RoutineRefusal(*this, owner_)) {
        // A routine of an owner that is not running would run unseen every frame.
        Log::Warn("Routine '{}' not started: {} on '{}' is {}", debugName, TypeName(),
                  owner_ ? owner_->Path() : std::string("?"), why);
        return {};
    }
    // The routine runs to its first wait inside Start and may start others on this component, so
    // routines_ is examined only afterwards.
    RoutineHandle h = Scheduler::current->Start(std::move(routine), this, std::move(debugName));
    if (h.index) {
        if (!routines_) routines_ = std::make_unique<std::vector<RoutineHandle>>();
        // Drops finished routines, so the list does not grow with every start.
        std::erase_if(*routines_, [](const RoutineHandle& r) { return !r.IsRunning(); });
        routines_->push_back(h);
    }
    return h;
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (Scheduler::current) Scheduler::current->Stop(handle);
}

void Component::StopAllCoroutines() {
    if (!Scheduler::current) return;
    if (!routines_) return;
    // The handles move to a local vector so that a Stop that reaches back into this component
    // cannot change the list being walked.
    const std::vector<RoutineHandle> owned = std::move(*routines_);
    routines_->clear();
    for (const RoutineHandle& h : owned) Scheduler::current->Stop(h);
}

}  // namespace engine
