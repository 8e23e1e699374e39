/*
 * Builds the flat list of graphics in two passes: it gathers and sorts the root canvases, then
 * walks each one's objects and appends their graphics. The pointers do not own the graphics.
 */
#include "engine/ui/ui_order.h"

#include <algorithm>

#include "engine/ui/canvas.h"

namespace engine {

std::vector<Graphic*> GraphicsInDrawOrder(const Scene& scene) {
    std::vector<const Canvas*> canvases;
    scene.VisitObjects(false, [&](const GameObject& o) {
        if (const Canvas* c = o.GetBehaviour<Canvas>(); c != nullptr && c->enabled() && c->isRootCanvas()) {
            canvases.push_back(c);
        }
        return true;
    });
    // Stability keeps equal orders as visited: orders 2, 0, 0 give the two zeros in turn, then 2.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Graphic*> graphics;
    for (const Canvas* c : canvases) {
        c->object().Visit(false, [&](const GameObject& o) {
            for (const auto& b : o.behaviours()) {
                // The cast finds graphics of every derived type.
                if (auto* g = dynamic_cast<Graphic*>(b.get()); g != nullptr && g->isActiveAndEnabled()) {
                    graphics.push_back(g);
                }
            }
            return true;
        });
    }
    return graphics;
}

}  // namespace engine
