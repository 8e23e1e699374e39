/*
 * Supplies the empty page hand-over, so overriding it is optional.
 */
#include "app/core/diorama.h"

namespace app {

void Diorama::PageBuilt(engine::Ref<MainController>, engine::Ref<ChangeStatusSlider>) {}

}  // namespace app
