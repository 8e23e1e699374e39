#pragma once
// The local date and time, as behaviours reach it: scene.Service<ClockService>().clock().Now().
// Starts with a FixedClock at 2000-01-01 00:00:00 so headless runs name their files alike
// every time; the windowed program installs a SystemClock, the headless runner may install
// a FixedClock it keeps advancing.

#include <memory>

#include "engine/core/scene.h"
#include "engine/platform/clock.h"

namespace engine {

class ClockService : public Service {
public:
    explicit ClockService(Scene& scene);

    void Use(std::unique_ptr<Clock> clock);

    Clock& clock() { return *clock_; }

private:
    std::unique_ptr<Clock> clock_;
};

}  // namespace engine
