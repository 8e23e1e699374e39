/*
 * Keeps the brochure's rows in one constant table and searches it linearly by page or by target,
 * handing out pointers that stay valid for the whole run.
 */
#include "app/core/page_table.h"

#include <array>

#include "app/core/main_controller.h"

namespace app {

namespace {

// A new row also needs the array's count raised; member pointers keep the table free of any
// controller instance.
constexpr std::array<PageRow, 3> pages{{
    {pageStatus::airport, "brochure_c", "page1", &MainController::airportScene, &MainController::effectSlider},
    {pageStatus::park, "brochure_d", "page2", &MainController::parkScene, &MainController::effectTimer},
    {pageStatus::field, "brochure_g", "page3", &MainController::fieldScene, &MainController::effectRemoving},
}};

}  // namespace

std::span<const PageRow> Pages() { return pages; }

const PageRow* FindPage(pageStatus page) {
    for (const PageRow& row : pages) {
        if (row.page == page) return &row;
    }
    return nullptr;
}

const PageRow* FindPageOfTarget(std::string_view target) {
    for (const PageRow& row : pages) {
        if (row.target == target) return &row;
    }
    return nullptr;
}

}  // namespace app
