#include "app/ui/change_status_slider.h"

#include "app/core/main_controller.h"

namespace app {

void ChangeStatusSlider::Reflect(engine::TypeBuilder<ChangeStatusSlider>& t) {
    t.Field("controller", &ChangeStatusSlider::controller);
}

}  // namespace app
