#pragma once
// The templates that the main controller copies for every page: the three
// dioramas, the 3D weather effect, the three status sliders and the basic help.

#include "engine/core/scene.h"

namespace content {

struct PageTemplates {
    engine::GameObject* airportScene = nullptr;
    engine::GameObject* parkScene = nullptr;
    engine::GameObject* fieldScene = nullptr;
    engine::GameObject* effect3D = nullptr;
    engine::GameObject* effectSlider = nullptr;    // airport
    engine::GameObject* effectTimer = nullptr;     // park
    engine::GameObject* effectRemoving = nullptr;  // field
    engine::GameObject* explanePrefab = nullptr;
};

PageTemplates BuildPageTemplates(engine::Scene& scene);

}  // namespace content
