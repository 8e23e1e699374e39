#pragma once
// The order the UI is drawn in, which is also the order it is hit in, reversed: root
// canvases by sorting order (equal orders in hierarchy order), and within a canvas its
// graphics depth-first in child order, so a later sibling and a child draw over what
// comes before them.

#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/graphic.h"

namespace engine {

// Every enabled graphic on an active object under an active root canvas, first drawn first.
std::vector<Graphic*> GraphicsInDrawOrder(const Scene& scene);

}  // namespace engine
