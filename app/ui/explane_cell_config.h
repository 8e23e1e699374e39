#pragma once
// Configures and runs one help popup: the basic help over the scan screen or the
// slider help inside a page's status slider.

#include "engine/core/scene.h"

namespace app {

class ExplaneCellConfig : public engine::BehaviourOf<ExplaneCellConfig> {
public:
    engine::Ref<engine::GameObject> explaneCell;
    engine::Ref<engine::GameObject> openButton;
    bool deactivateImmadiate = false;

    static void Reflect(engine::TypeBuilder<ExplaneCellConfig>& t);
};

}  // namespace app
