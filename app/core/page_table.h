#pragma once
// The brochure's pages, one row each: the tracker target that shows the page, the
// settings counter of its scans, and the main controller's templates of its diorama
// and of its status slider. A new diorama is one row here and one Diorama behaviour.

#include <span>
#include <string_view>

#include "app/core/statuses.h"
#include "engine/core/handle.h"

namespace app {

class MainController;

struct PageRow {
    pageStatus page;
    std::string_view target;
    std::string_view counter;
    engine::Ref<engine::GameObject> MainController::*dioramaTemplate;
    engine::Ref<engine::GameObject> MainController::*sliderTemplate;
};

// Every page in brochure order.
std::span<const PageRow> Pages();
// The row of `page`, or nullptr for pageStatus::none.
const PageRow* FindPage(pageStatus page);
// The row of the page `target` shows, or nullptr for a target of no page.
const PageRow* FindPageOfTarget(std::string_view target);

}  // namespace app
