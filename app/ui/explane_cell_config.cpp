#include "app/ui/explane_cell_config.h"

namespace app {

void ExplaneCellConfig::Reflect(engine::TypeBuilder<ExplaneCellConfig>& t) {
    t.Field("explaneCell", &ExplaneCellConfig::explaneCell);
    t.Field("openButton", &ExplaneCellConfig::openButton);
    t.Field("deactivateImmadiate", &ExplaneCellConfig::deactivateImmadiate);
}

}  // namespace app
