/*
 * Manages ownership of coroutine frames and passes control between parent and child routines. An
 * awaited child receives the parent's task and the parent as its continuation; when it ends, the
 * parent resumes and await_resume rethrows any error. Only a routine without a continuation marks
 * its task finished.
 */
#include "platform/time/routine.h"

#include "platform/time/scheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        // Left set, both objects would destroy the same frame.
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) return p.continuation;  // the parent goes on; it rethrows our error
    if (p.task) {
        p.task->finished = true;
        p.task->error = p.error;
    }
    // Control returns to whoever resumed the routine; the frame stays suspended until its owning
    // Routine destroys it.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    auto& cp = child.handle_.promise();
    cp.task = parent.promise().task;
    cp.continuation = parent;
    return child.handle_;
}

void Routine::ChildAwaiter::await_resume() {
    if (child.handle_ && child.handle_.promise().error) std::rethrow_exception(child.handle_.promise().error);
}

bool RoutineHandle::IsRunning() const {
    return Scheduler::current && Scheduler::current->IsRunning(*this);
}
void RoutineHandle::Stop() const {
    if (Scheduler::current) Scheduler::current->Stop(*this);
}

}  // namespace engine
