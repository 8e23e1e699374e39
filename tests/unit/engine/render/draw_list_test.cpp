/*
 * Fills a scene with renderers that each miss one condition for being drawn, next to three that
 * meet them all, and checks which ones CollectDrawItems returns for a camera.
 */
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace engine {

TEST(CollectDrawItems, TakesEnabledRenderersWithAMeshOnTheCamerasLayers) {
    Scene scene;
    auto box = std::make_shared<Mesh>(Primitives::Box());
    auto material = std::make_shared<Material>("paint");
    // Returns the renderer so that each caller can switch off or move just the part its case is
    // about.
    auto addBox = [&](const char* name, GameObject* parent) -> MeshRenderer& {
        GameObject& object = scene.CreateObject(name, parent);
        object.AddBehaviour<MeshFilter>().sharedMesh = box;
        MeshRenderer& renderer = object.AddBehaviour<MeshRenderer>();
        renderer.SetSharedMaterials({material});
        return renderer;
    };

    MeshRenderer& root = addBox("root", nullptr);
    root.object().transform().SetPosition({0, 1, 0});
    addBox("child", &root.object()).object().transform().SetLocalPosition({2, 0, 0});
    addBox("disabled", nullptr).SetEnabled(false);
    addBox("inactive", nullptr).object().SetActive(false);
    addBox("otherLayer", nullptr).object().SetLayer(5);
    // A MeshRenderer takes its mesh from a MeshFilter and has none here, while the
    // SkinnedMeshRenderer below carries its own.
    scene.CreateObject("noFilter").AddBehaviour<MeshRenderer>().SetSharedMaterials({material});
    GameObject& body = scene.CreateObject("body");
    body.AddBehaviour<SkinnedMeshRenderer>().sharedMesh = box;
    body.GetBehaviour<SkinnedMeshRenderer>()->SetSharedMaterials({material});
    // Has a mesh but no materials, so it is left out too.
    scene.CreateObject("noMaterials").AddBehaviour<SkinnedMeshRenderer>().sharedMesh = box;

    Camera& camera = scene.CreateObject("eye").AddBehaviour<Camera>();
    // Clears bit 5 only, which hides otherLayer and keeps the rest.
    camera.cullingMask = ~(1 << 5);
    const std::vector<DrawItem> items = CollectDrawItems(camera);

    std::vector<std::string> names;
    for (const DrawItem& item : items) names.push_back(item.renderer->object().name());
    EXPECT_EQ(names, (std::vector<std::string>{"root", "child", "body"}));
    EXPECT_EQ(items[1].mesh, box.get());
    // Column 3 holds the translation: the parent's (0, 1, 0) plus the local (2, 0, 0) gives (2, 1,
    // 0).
    EXPECT_EQ(Vec3(items[1].localToWorld[3]), Vec3(2, 1, 0));
    EXPECT_EQ(items[2].materials->front(), material);
}

}  // namespace engine
