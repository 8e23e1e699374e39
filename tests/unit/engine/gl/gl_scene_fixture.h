#pragma once
// A scene drawn by the GL backend on a surfaceless EGL context, small enough that every
// pixel can be checked. Skips the test when this machine offers no EGL display at all.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/platform/screen_service.h"
#include "engine/render/camera.h"
#include "engine/gl/egl_context.h"
#include "engine/gl/gl_render_backend.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"

namespace engine::gl {

class GlSceneTest : public testing::Test {
protected:
    static constexpr int width = 64;
    static constexpr int height = 48;

    void SetUp() override {
        std::string error;
        context = EglContext::CreateSurfaceless(error);
        if (context == nullptr) GTEST_SKIP() << "no EGL display to render on: " << error;
        auto created = GlRenderBackend::Create(error);
        ASSERT_NE(created, nullptr) << error;
        backend = created.get();
        scene = std::make_unique<Scene>();
        scene->log().SetEcho(false);
        scene->Service<ScreenService>().screen().SetSize(width, height);
        scene->Service<RenderSystem>().SetBackend(std::move(created));
    }

    void TearDown() override { scene.reset(); }

    // A camera at the origin looking along +Z at what the test places in front of it.
    Camera& AddCamera(const char* name = "Main Camera", Color background = {0.0f, 0.0f, 0.0f, 1.0f}) {
        Camera& camera = scene->CreateObject(name).AddBehaviour<Camera>();
        camera.backgroundColor = background;
        return camera;
    }

    GameObject& AddMesh(const char* name, Mesh mesh, std::shared_ptr<Material> material, Vec3 position) {
        GameObject& object = scene->CreateObject(name);
        object.transform().SetPosition(position);
        object.AddBehaviour<MeshFilter>().sharedMesh = std::make_shared<Mesh>(std::move(mesh));
        object.AddBehaviour<MeshRenderer>().SetSharedMaterial(std::move(material));
        return object;
    }

    static std::shared_ptr<Material> MakeMaterial(ShaderKind kind, Color color) {
        auto material = std::make_shared<Material>("test", kind);
        material->SetColor(color);
        return material;
    }

    void Frame() { scene->Step(1.0f / 60.0f); }

    RenderTarget& screen() { return scene->Service<RenderSystem>().screenTarget(); }
    Color Pixel(int x, int y) { return screen().GetPixel(x, y); }
    Color Centre() { return Pixel(width / 2, height / 2); }

    std::unique_ptr<EglContext> context;  // outlives the scene, which owns the backend
    std::unique_ptr<Scene> scene;
    GlRenderBackend* backend = nullptr;
};

// Colours read back from 8-bit pixels match within two steps of rounding.
inline testing::AssertionResult Near(const Color& actual, const Color& expected) {
    constexpr float tolerance = 2.5f / 255.0f;
    const bool near = std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
                      std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
    if (near) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                       << actual.a << "), expected (" << expected.r << ", " << expected.g << ", "
                                       << expected.b << ", " << expected.a << ")";
}

}  // namespace engine::gl
