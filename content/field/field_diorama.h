#pragma once
// Fills the field diorama template (its root carries the FieldScene): the ground, the
// plants with their vegetable templates, the carrots and the grow-in list.

#include "engine/core/scene.h"

namespace content {

void BuildFieldDiorama(engine::Scene& scene, engine::GameObject& root);

}  // namespace content
