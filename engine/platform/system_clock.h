#pragma once
// The machine's local date and time, in the time zone the process runs in.

#include "engine/platform/clock.h"

namespace engine {

class SystemClock : public Clock {
public:
    LocalDateTime Now() const override;
};

}  // namespace engine
