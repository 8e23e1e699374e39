/*
 * Derives a canvas's pixel scale from the current screen on each call, so nothing is cached, and
 * finds out whether the canvas is nested in another.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/screen_service.h"
#include "engine/ui/event_system.h"

namespace engine {

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("scaleWithScreenSize", &Canvas::scaleWithScreenSize);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("scaleFactor", &Canvas::scaleFactor);
    t.Field("sortingOrder", &Canvas::sortingOrder);
}

void Canvas::OnEnable() { scene().Service<EventSystem>(); }

Vec2 Canvas::screenSize() const {
    const Screen& s = scene().Service<ScreenService>().screen();
    return {static_cast<float>(s.width()), static_cast<float>(s.height())};
}

// Always positive for a real screen: a scale factor or reference size of zero or less gives 1. For
// a 1080 x 1920 reference on a 2160 x 960 screen, w is 1 and h is -1, so a match of 0.5 gives 2^0
// = 1.
float Canvas::pixelsPerUnit() const {
    if (!scaleWithScreenSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    const Vec2 screen = screenSize();
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    // Blending in log space keeps a width match and a height match symmetric.
    const float w = std::log2(screen.x / referenceResolution.x);
    const float h = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(w + (h - w) * match);
}

bool Canvas::isRootCanvas() const {
    const GameObject* p = object().parent();
    // The search starts at the parent, so this canvas does not find itself.
    return p == nullptr || p->GetBehaviourInParent<Canvas>(true) == nullptr;
}

}  // namespace engine
