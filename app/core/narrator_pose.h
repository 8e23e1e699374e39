#pragma once
// The narrator character's pose on screen, written by its animator's clips: how far it
// has come in from the screen's edge, how wide its mouth is open and how high its hand
// is raised. Applied to the figure's UI rectangles after the animators have run.

#include "engine/core/scene.h"
#include "engine/ui/ui_rect.h"

namespace app {

class NarratorPose : public engine::BehaviourOf<NarratorPose> {
public:
    // Animated, 0 to 1: out of view to in place; shut to open; hand down to raised.
    float enter = 0.0f;
    float mouth = 0.0f;
    float wave = 0.0f;

    // Scene-configured: the figure, its mouth and its hand, and their placements.
    engine::Ref<engine::UIRect> figure;
    engine::Ref<engine::UIRect> mouthRect;
    engine::Ref<engine::UIRect> handRect;
    engine::Vec2 hiddenPosition{0.0f};
    engine::Vec2 shownPosition{0.0f};
    engine::Vec2 handDown{0.0f};
    engine::Vec2 handUp{0.0f};

    static void Reflect(engine::TypeBuilder<NarratorPose>& t);

    void LateUpdate() override;
};

}  // namespace app
