#pragma once
// A screen-space canvas: the root of a UI tree, covering the whole screen. Its UI is
// laid out in canvas units; with `scaleWithScreenSize` the canvas scales a layout made
// for `referenceResolution` to the real screen, matching its width (0), its height (1)
// or a blend of the two (`matchWidthOrHeight`), else one unit is `scaleFactor` pixels.
// Canvases with a higher `sortingOrder` are drawn, and hit, above the others; a canvas
// inside another canvas is laid out like any UI rectangle of its parent.

#include "engine/core/scene.h"

namespace engine {

class Canvas : public BehaviourOf<Canvas> {
public:
    Vec2 referenceResolution{1080.0f, 1920.0f};
    bool scaleWithScreenSize = true;
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;
    int sortingOrder = 0;

    static void Reflect(TypeBuilder<Canvas>& t);

    // Starts the UI event system, so a scene with a canvas answers touches.
    void OnEnable() override;

    // Pixels per canvas unit.
    float pixelsPerUnit() const;
    // The screen in pixels.
    Vec2 screenSize() const;
    // No canvas among the object's parents.
    bool isRootCanvas() const;
};

}  // namespace engine
