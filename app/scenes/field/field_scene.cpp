#include "app/scenes/field/field_scene.h"

#include "app/core/main_controller.h"
#include "app/ui/change_status_slider.h"

namespace app {

void FieldScene::Reflect(engine::TypeBuilder<FieldScene>& t) {
    t.Field("mainController", &FieldScene::mainController);
    t.Field("sController", &FieldScene::sController);
    t.Op("SunnyStatus", &FieldScene::SunnyStatus);
    t.Op("DustStatus", &FieldScene::DustStatus);
}

void FieldScene::PageBuilt(engine::Ref<MainController> controller, engine::Ref<ChangeStatusSlider> slider) {
    mainController = controller;
    sController = slider;
}

void FieldScene::SunnyStatus() {}
void FieldScene::DustStatus() {}

}  // namespace app
