/*
 * Supplies a fixed clock until Use installs another; passing null keeps the current one.
 */
#include "engine/platform/clock_service.h"

#include "engine/platform/fixed_clock.h"

namespace engine {

ClockService::ClockService(Scene&) : clock_(std::make_unique<FixedClock>()) {}

void ClockService::Use(std::unique_ptr<Clock> clock) {
    if (clock) {
        clock_ = std::move(clock);
    }
}

}  // namespace engine
