/*
 * Builds the simulated dataset afresh on each call, adding one target per row in the order of the
 * page table.
 */
#include "app/tracking/brochure_dataset.h"

#include "app/core/page_table.h"

namespace app {

engine::SimulatedDataSet BrochureDataSet() {
    engine::SimulatedDataSet dataSet{std::string(brochureDataSetName), {}};
    for (const PageRow& row : Pages()) dataSet.targets.emplace_back(row.target);
    return dataSet;
}

}  // namespace app
