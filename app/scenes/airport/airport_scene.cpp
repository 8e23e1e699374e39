#include "app/scenes/airport/airport_scene.h"

#include "app/core/main_controller.h"

namespace app {

void AirportScene::Reflect(engine::TypeBuilder<AirportScene>& t) {
    t.Field("controller", &AirportScene::controller);
    t.Op("SunnyStatus", &AirportScene::SunnyStatus);
    t.Op("DustStatus", &AirportScene::DustStatus);
    t.Op("DestroyAllUnusedParticle", &AirportScene::DestroyAllUnusedParticle);
}

void AirportScene::SunnyStatus() {}
void AirportScene::DustStatus() {}
void AirportScene::DestroyAllUnusedParticle() {}

}  // namespace app
