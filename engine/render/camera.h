#pragma once
// A camera: looks along its object's forward axis (+Z) with +X to its right and +Y up, and
// draws the renderers on the layers of its culling mask into its target texture, or into
// the screen when it has none.
//
// Every enabled camera on an active object renders once per frame, in the render phase, in
// order of depth (lower first, so higher depths draw over them). Render() draws a camera
// once more at once, enabled or not.

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/render/render_target.h"

namespace engine {

KELVARO_ENUM(CameraClearFlags, solidColor, depthOnly, nothing)

class Camera : public BehaviourOf<Camera> {
public:
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees; perspective only
    float orthographicSize = 5.0f;  // half the view's height in world units; orthographic only
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    int cullingMask = -1;  // bit n set: layer n is drawn; -1 draws every layer
    CameraClearFlags clearFlags = CameraClearFlags::solidColor;
    Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::shared_ptr<RenderTarget> targetTexture;  // empty: the screen
    // When set, the camera's next render in the frame also copies what it drew before its
    // UI (the camera image and the 3D scene) into this target, of the same size and
    // without anti-aliasing; the render system then clears the field. A picture without
    // the UI so costs a copy, not a second drawing of the scene. The GL backend keeps the
    // copy on the GPU until a camera draws into the target, which reads it back.
    std::shared_ptr<RenderTarget> copyBeforeUi;

    // Registry fields: the settings above but the target, under the same names.
    static void Reflect(TypeBuilder<Camera>& t);

    void OnEnable() override;
    void OnDisable() override;

    void Render();

    bool DrawsLayer(int layer) const;

    // Size of what it renders into: its target, else the screen.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // World to camera space in the usual GPU convention: camera space looks along -Z, so
    // this includes the flip from the engine's +Z forward.
    Mat4 worldToCameraMatrix() const;
    // Camera space to clip space for the camera's aspect.
    Mat4 projectionMatrix() const;

    // The world-space ray through a pixel position (origin lower left, y up) from the near
    // plane outwards; `direction` has unit length.
    struct Ray {
        Vec3 origin;
        Vec3 direction;
    };
    Ray ScreenPointToRay(Vec2 pixel) const;
};

}  // namespace engine
