/*
 * Hands out table slots for targets, reusing the last released slot before growing the table.
 */
#include "engine/core/handle.h"

namespace engine {

std::uint32_t HandleTable::Allocate(void* target, Kind kind) {
    std::uint32_t index;
    if (!freeList_.empty()) {
        index = freeList_.back();
        freeList_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.target = target;
    s.kind = kind;
    return index;
}

void HandleTable::Release(std::uint32_t index) {
    Slot& s = slots_[index];
    s.target = nullptr;
    s.kind = Kind::free;
    // Handles issued before this carry the old generation, so they stay empty when Allocate gives
    // the slot to another target.
    ++s.generation;
    if (s.generation == 0) s.generation = 1;  // zero is reserved for "never valid"
    freeList_.push_back(index);
}

}  // namespace engine
