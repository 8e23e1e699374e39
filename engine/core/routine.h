#pragma once
// Stepped routines: C++20 coroutines owned by a behaviour and advanced once per
// frame in the routine phase.
//
//   Routine Blink(float period) {
//       for (;;) {
//           lamp->SetActive(!lamp->activeSelf());
//           co_await WaitForSeconds(period);
//       }
//   }
//   blinkCoroutine = StartRoutine(Blink(0.5f));   // runs up to the first wait at once
//   StopRoutine(blinkCoroutine);                   // safe to repeat
//
// Waits: NextFrame() resumes in the next frame's routine phase; WaitForSeconds(s)
// adds the frame time once per following frame and resumes when the sum reaches s;
// WaitUntil tests its condition at once and then once per frame.
// `co_await Other()` runs a nested routine at once and continues when it ends.
// All routines of a behaviour end when its object is destroyed.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::uint32_t task = 0;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it at once as part of the awaiting one.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{handle_}; }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// A started routine, as its owner keeps it. Copies refer to the same routine;
// `running()` turns false when it ends or is stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(RoutineScheduler* scheduler, std::uint32_t index, std::uint32_t generation)
        : scheduler_(scheduler), index_(index), generation_(generation) {}

    bool running() const;
    explicit operator bool() const { return running(); }

    RoutineScheduler* scheduler() const { return scheduler_; }
    std::uint32_t index() const { return index_; }
    std::uint32_t generation() const { return generation_; }

private:
    RoutineScheduler* scheduler_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

enum class RoutineWait : std::uint8_t { none, frame, seconds, condition };

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace engine

// The awaiters' hot paths are inline there.
#include "engine/core/routine_scheduler.h"
#include "engine/core/type_of.h"

namespace engine {

// Routine handle fields are registered like any other; tools read their `running`.
template <>
struct TypeInfo<RoutineHandle> {
    static const TypeDesc& Get();
};

}  // namespace engine
