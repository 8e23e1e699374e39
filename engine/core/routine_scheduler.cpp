/*
 * Drives coroutines as numbered slots in one task table. Start fills a slot and runs the first
 * step; during a step the awaiters record what the routine waits for, and Resume then queues the
 * slot or ends it. Advance takes the queue, tests each wait and resumes those that are due. Slots
 * are reused, so handles and queue entries carry a generation that Finish bumps to make old ones
 * stale.
 */
#include "engine/core/routine_scheduler.h"

#include "engine/core/frame_time.h"

namespace engine {

namespace {
// Summed float frame times drift; a wait that is due within this margin is due.
constexpr double kSecondsTolerance = 1e-6;
}  // namespace

RoutineScheduler::RoutineScheduler(const FrameTime& time, std::function<void(Behaviour&, std::exception_ptr)> onFault)
    : time_(time), onFault_(std::move(onFault)) {
    tasks_.emplace_back();  // index 0 stays unused so a default handle is never running
}

RoutineScheduler::~RoutineScheduler() {
    for (Task& t : tasks_) {
        if (t.alive && t.root) t.root.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    Routine::Handle root = routine.Release();
    if (!root) return {};
    std::uint32_t index;
    if (!freeTasks_.empty()) {
        index = freeTasks_.back();
        freeTasks_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(tasks_.size());
        tasks_.emplace_back();
    }
    Task& t = tasks_[index];
    t.root = root;
    t.leaf = root;
    t.owner = &owner;
    t.alive = true;
    t.stopRequested = false;
    t.wait = RoutineWait::none;
    root.promise().scheduler = this;
    root.promise().task = index;
    ++liveCount_;
    // Taken before the first step, because a routine that ends in that step bumps the generation.
    // Read afterwards, the number would match the next routine to use this slot.
    RoutineHandle handle(this, index, t.generation);
    Resume(index);
    return handle;
}

void RoutineScheduler::SetConditionWait(std::uint32_t task, std::coroutine_handle<> leaf,
                                        std::function<bool()> condition) {
    SetTimedWait(task, leaf, RoutineWait::condition, 0.0);
    tasks_[task].condition = std::move(condition);
}

void RoutineScheduler::Resume(std::uint32_t index) {
    {
        Task& t = tasks_[index];
        t.executing = true;
        t.wait = RoutineWait::none;
        t.leaf.resume();
    }
    // Starting routines inside the step may have grown tasks_: look the task up anew.
    Task& t = tasks_[index];
    t.executing = false;
    // The wait was reset before the step, so none here means the routine suspended without
    // registering one. Nothing would resume it, so it ends.
    if (t.root.done() || t.stopRequested || t.wait == RoutineWait::none) {
        Finish(index);
        return;
    }
    waiting_.push_back({index, t.generation});
}

void RoutineScheduler::Finish(std::uint32_t index) {
    Task& t = tasks_[index];
    Routine::Handle root = t.root;
    std::exception_ptr error = root ? root.promise().error : nullptr;
    Behaviour* owner = t.owner;
    // The slot is cleared before the frame is destroyed, because destructors of the routine's
    // locals may call back into the scheduler and must find it ended. After that t is no longer
    // used, as the slot may have a new routine.
    t.alive = false;
    t.root = {};
    t.leaf = {};
    t.owner = nullptr;
    t.condition = nullptr;
    ++t.generation;
    freeTasks_.push_back(index);
    --liveCount_;
    if (root) root.destroy();
    if (error && owner != nullptr) onFault_(*owner, error);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (!IsRunning(handle)) return;
    Task& t = tasks_[handle.index()];
    // A coroutine cannot be destroyed from inside its own step; Resume sees the flag once the step
    // suspends.
    if (t.executing) {
        t.stopRequested = true;
        return;
    }
    Finish(handle.index());
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (std::uint32_t i = 1; i < tasks_.size(); ++i) {
        Task& t = tasks_[i];
        if (!t.alive || t.owner != &owner) continue;
        if (t.executing) {
            t.stopRequested = true;
        } else {
            Finish(i);
        }
    }
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
    if (handle.scheduler() != this || handle.index() == 0 || handle.index() >= tasks_.size()) return false;
    const Task& t = tasks_[handle.index()];
    return t.alive && t.generation == handle.generation() && !t.stopRequested;
}

bool RoutineScheduler::ReadyThisFrame(Task& t) {
    // Keeps a wait from counting the frame it began in. A wait set in frame 10 is skipped while
    // frameCount is 10; WaitForSeconds(0.5) with frames of 0.25 then sums 0.25 in frame 11 and
    // resumes in frame 12.
    if (time_.frameCount <= t.waitFrame) return false;
    switch (t.wait) {
        case RoutineWait::frame:
            return true;
        case RoutineWait::seconds:
            t.elapsed += static_cast<double>(time_.deltaTime);
            return t.elapsed + kSecondsTolerance >= t.seconds;
        case RoutineWait::condition:
            return t.condition();
        case RoutineWait::none:
            break;
    }
    return true;
}

void RoutineScheduler::Advance() {
    // Waits registered during this pass go into waiting_, so the list being walked does not change
    // and a resumed routine is not tested again in the same pass.
    current_.swap(waiting_);
    for (const Waiting& w : current_) {
        Task& t = tasks_[w.task];
        if (!t.alive || t.generation != w.generation) continue;
        bool ready = false;
        try {
            ready = ReadyThisFrame(t);
        } catch (...) {
            Behaviour* owner = t.owner;
            std::exception_ptr error = std::current_exception();
            t.root.promise().error = nullptr;
            Finish(w.task);
            if (owner != nullptr) onFault_(*owner, error);
            continue;
        }
        if (ready) {
            Resume(w.task);
        } else {
            waiting_.push_back(w);
        }
    }
    current_.clear();
}

}  // namespace engine
