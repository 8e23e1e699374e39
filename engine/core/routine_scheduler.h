#pragma once
// Runs the scene's stepped routines: starts them (first step at once), keeps
// their waits, resumes them in the frame's routine phase and ends them when
// they finish, are stopped, or their owner goes away.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/frame_time.h"
#include "engine/core/routine.h"

namespace engine {

class Behaviour;

class RoutineScheduler {
public:
    // `time` is the scene's clock; `onFault` receives a routine's escaped exception.
    RoutineScheduler(const FrameTime& time, std::function<void(Behaviour&, std::exception_ptr)> onFault);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Behaviour& owner, Routine routine);
    // Stops a routine; a stopped or finished one is left alone. A routine that
    // stops itself ends at its next wait.
    void Stop(const RoutineHandle& handle);
    void StopAll(const Behaviour& owner);
    bool IsRunning(const RoutineHandle& handle) const;

    // The frame's routine phase.
    void Advance();

    std::size_t liveCount() const { return liveCount_; }

    // Used by the wait awaiters of the routine that is running now.
    void SetTimedWait(std::uint32_t task, std::coroutine_handle<> leaf, RoutineWait wait, double seconds) {
        Task& t = tasks_[task];
        t.leaf = leaf;
        t.wait = wait;
        t.seconds = seconds;
        t.elapsed = 0.0;
        t.waitFrame = time_.frameCount;
    }
    void SetConditionWait(std::uint32_t task, std::coroutine_handle<> leaf, std::function<bool()> condition);

private:
    struct Task {
        Routine::Handle root;
        std::coroutine_handle<> leaf;
        Behaviour* owner = nullptr;
        std::function<bool()> condition;
        double seconds = 0.0;
        double elapsed = 0.0;
        std::int64_t waitFrame = 0;
        std::uint32_t generation = 1;
        RoutineWait wait = RoutineWait::none;
        bool alive = false;
        bool executing = false;
        bool stopRequested = false;
    };
    struct Waiting {
        std::uint32_t task;
        std::uint32_t generation;
    };

    void Resume(std::uint32_t index);
    void Finish(std::uint32_t index);
    bool ReadyThisFrame(Task& t);

    const FrameTime& time_;
    std::function<void(Behaviour&, std::exception_ptr)> onFault_;
    std::vector<Task> tasks_;
    std::vector<std::uint32_t> freeTasks_;
    std::vector<Waiting> waiting_;
    std::vector<Waiting> current_;
    std::size_t liveCount_ = 0;
};

inline void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().scheduler->SetTimedWait(h.promise().task, h, RoutineWait::frame, 0.0);
}

inline void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().scheduler->SetTimedWait(h.promise().task, h, RoutineWait::seconds, seconds);
}

}  // namespace engine
