#pragma once
// The preview screen over the main menu: the introductory pictures drawn at build time
// (content/preview), a close button and the don't-show-again toggle.

#include "engine/core/scene.h"

namespace content {

// The screen becomes the last child of `uiCell`, over the menus.
void BuildPreviewScreen(engine::Scene& scene, engine::GameObject& uiCell);

}  // namespace content
