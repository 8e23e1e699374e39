/*
 * Implements ownership and nesting of coroutines: a Routine destroys the frame it holds, and
 * awaiting one runs the child until it finishes and hands control back to its parent.
 */
#include "engine/core/routine.h"

#include "engine/core/routine_scheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Returning a handle resumes that coroutine directly. Without a waiting parent, the no-op handle
// returns control to whoever resumed the routine.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (h.promise().continuation) return h.promise().continuation;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    // Set before the child runs, because a wait inside it, such as WaitUntil, reads scheduler and
    // task from its own promise.
    child.promise().scheduler = parent.promise().scheduler;
    child.promise().task = parent.promise().task;
    child.promise().continuation = parent;
    return child;
}

void Routine::NestedAwaiter::await_resume() const {
    // An error stored by the child surfaces in the parent at its await expression.
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

const TypeDesc& TypeInfo<RoutineHandle>::Get() {
    static const TypeDesc desc = [] {
        TypeDesc d;
        d.name = "RoutineHandle";
        d.kind = TypeKind::routine;
        return d;
    }();
    return desc;
}

bool RoutineHandle::running() const { return scheduler_ != nullptr && scheduler_->IsRunning(*this); }

void WaitUntil::await_suspend(Routine::Handle h) {
    h.promise().scheduler->SetConditionWait(h.promise().task, h, std::move(condition));
}

}  // namespace engine
