#include "content/camera_back_plane.h"

#include <cmath>
#include <memory>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"

namespace content {

void BuildCameraBackPlane(engine::GameObject& arCamera) {
    const engine::Camera* camera = arCamera.GetBehaviour<engine::Camera>();
    const float fieldOfView = camera != nullptr ? camera->fieldOfView : 60.0f;
    // Far behind any diorama, well inside the far clip plane.
    constexpr float distance = 100.0f;
    const float viewHeight = 2.0f * distance * std::tan(fieldOfView * 0.5f * 3.14159265f / 180.0f);
    // A webcam's 4:3 picture, kept in shape and large enough to cover a 16:9 landscape view
    // as well as any portrait one; what lies outside the view is cut off.
    const float height = viewHeight * (16.0f / 9.0f) / (4.0f / 3.0f);
    const float width = height * 4.0f / 3.0f;

    engine::GameObject& plane = arCamera.scene().CreateObject("BackgroundPlane", &arCamera);
    plane.transform().SetLocalPosition({0.0f, 0.0f, distance});
    plane.AddBehaviour<engine::MeshFilter>().sharedMesh =
        std::make_shared<engine::Mesh>(engine::Primitives::Quad(width, height));
    auto material = std::make_shared<engine::Material>("BackgroundPlane", engine::ShaderKind::unlit);
    engine::MeshRenderer& renderer = plane.AddBehaviour<engine::MeshRenderer>();
    renderer.SetSharedMaterials({material});
    renderer.SetEnabled(false);
}

}  // namespace content
