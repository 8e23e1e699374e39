#pragma once
// The brochure's tracker dataset: the name the dataset loader loads, and the dataset as
// the simulated tracker of headless runs knows it (one target per page).

#include <string_view>

#include "engine/ar/simulated_tracker.h"

namespace app {

inline constexpr std::string_view brochureDataSetName = "AR_Kelvaro";

engine::SimulatedDataSet BrochureDataSet();

}  // namespace app
