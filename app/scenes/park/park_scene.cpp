#include "app/scenes/park/park_scene.h"

namespace app {

void ParkScene::Reflect(engine::TypeBuilder<ParkScene>& t) {
    t.Op("SunnyStatus", &ParkScene::SunnyStatus);
    t.Op("DustStatus", &ParkScene::DustStatus);
}

void ParkScene::SunnyStatus() {}
void ParkScene::DustStatus() {}

}  // namespace app
