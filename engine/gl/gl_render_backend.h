#pragma once
// The OpenGL ES 3.0 render backend. Needs a current ES 3.0 context (EglContext offscreen, or
// the window's) for its whole life, and must be destroyed before that context.
//
//   std::string error;
//   auto context = gl::EglContext::CreateSurfaceless(error);
//   auto backend = context ? gl::GlRenderBackend::Create(error) : nullptr;
//   if (backend) scene.Service<RenderSystem>().SetBackend(std::move(backend));
//   else scene.log().Write("no OpenGL ES renderer (" + error + "); drawing nothing, clearing only");
//
// For each camera it clears the target's framebuffer as the camera asks, draws the camera
// image behind everything (for the AR camera), the opaque meshes in hierarchy order, then
// transparent meshes and particle systems back to front with depth writes off (neighbours in
// that order that are small meshes of one material in one draw, see GlMeshBatch), and last
// the UI of the canvases on the camera's layers (see UiOverlay).
// Every target's pixels are read back after each camera, except the presented one, which the
// window shows through Present() instead.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/camera.h"
#include "engine/gl/camera_frame_texture.h"
#include "engine/gl/gl_mesh_cache.h"
#include "engine/gl/gl_program.h"
#include "engine/gl/gl_target_cache.h"
#include "engine/gl/gl_texture_cache.h"
#include "engine/gl/mesh_batch.h"
#include "engine/gl/mesh_programs.h"
#include "engine/gl/scene_draw_list.h"
#include "engine/gl/sprite_batch.h"
#include "engine/gl/ui_overlay.h"
#include "engine/render/render_backend.h"

namespace engine::gl {

// Counts since the backend was created; a frame's figure is the difference across it.
struct GlRenderStats {
    std::uint64_t cameraRenders = 0;
    std::uint64_t drawCalls = 0;
    // Renders left out because the picture they would draw is already there.
    std::uint64_t stillFrames = 0;
};

class GlRenderBackend final : public RenderBackend {
public:
    // Compiles the sprite and smoothing programs and loads the fonts; mesh programs are
    // built when first drawn. On failure (no ES 3.0 context current, a shader the driver
    // refuses) returns nullptr and says what failed in `error`.
    static std::unique_ptr<GlRenderBackend> Create(std::string& error);
    ~GlRenderBackend() override;

    void Render(const Camera& camera, RenderTarget& target) override;

    // Light every lit surface receives from all sides; dark grey unless set. A light with a
    // hemisphere ambient in the scene takes its place.
    void SetAmbientLight(const Color& color) { ambient_ = color; }

    // The camera picture, drawn behind the 3D content of the AR camera, scaled to cover the
    // target and centred. Unless set here, the AR camera is the camera on the tracker's AR
    // camera object and the picture the tracker's camera source's newest frame. A source
    // that gives no picture shows a neutral placeholder.
    using CameraImageSource = std::function<std::shared_ptr<const Texture>()>;
    void SetCameraBackground(Ref<Camera> camera, CameraImageSource source);

    // The target the window shows: drawn into like any other but not read back after each
    // camera (the window reads it through Present). nullptr: every target is read back.
    void SetPresentedTarget(const RenderTarget* target) { presented_ = target; }
    // Copies the presented target into the current context's default framebuffer, scaled to
    // fit the drawable's size in pixels keeping its shape, centred, with dark bars where
    // the shapes differ; the caller swaps buffers afterwards. Returns false, and copies
    // nothing, when the window already shows this picture: nothing was drawn into the target
    // since the last call (a still menu), the size is the same and `again` (the window lost
    // its pixels) is not set. Call once per frame.
    bool Present(int drawableWidth, int drawableHeight, bool again = false);

    const GlRenderStats& stats() const { return stats_; }

private:
    struct SpriteUniforms {
        int viewProjection, tint, texture;
    };
    struct SmoothUniforms {
        int scene, texel;
    };

    GlRenderBackend(std::unique_ptr<GlProgram> sprite, std::unique_ptr<GlProgram> smooth,
                    std::unique_ptr<GlProgram> smoothMark, std::unique_ptr<UiOverlay> ui);

    void Clear(const Camera& camera);
    // The picture behind `camera`'s 3D content, or empty when it shows none.
    // The camera image behind `camera`, when it shows one and the UI does not hide it.
    std::shared_ptr<const Texture> BackgroundFor(const Camera& camera, bool hidden, bool& shown);
    void DrawBackground(const Camera& camera, std::shared_ptr<const Texture> image);
    void Smooth(const RenderTarget& target);
    void UseSmoothing(const GlProgram& program, const SmoothUniforms& uniforms, const RenderTarget& target);
    // Copies the target as drawn so far into the camera's copyBeforeUi, when it asks.
    void CopyBeforeUi(const Camera& camera, const RenderTarget& target);
    // Draws the UI collected for the camera being rendered.
    void DrawUi();
    void FinishRender(RenderTarget& target);
    void BeginMeshes(const Camera& camera, const Mat4& viewProjection);
    void DrawMesh(const MeshDraw& draw);
    // Draws what meshBatch_ holds, in the material and winding of its first draw.
    void DrawBatch(const MeshDraw& first);
    // Puts the material's program in use with its colour and texture; false when that
    // program does not build (reported once), and the draw is then skipped.
    bool UseMaterial(const Material& material);
    // Sets the view and lights of this camera render in `program`, once a render.
    void UseMeshProgram(MeshProgram& program);
    void DrawParticles(const ParticleSystemRenderer& particles, const Camera& camera, const Mat4& viewProjection);
    void UseSprites(const Mat4& viewProjection, const Color& tint);
    void ReportOnce(const Camera& camera, bool& reported, const std::string& message);

    MeshPrograms meshPrograms_;
    // The program of the last mesh draw; null after another program was used.
    MeshProgram* boundMesh_ = nullptr;
    // Counts the view and light set-ups: a program whose sceneSerial differs needs them again.
    std::uint64_t sceneSerial_ = 0;
    Mat4 viewProjection_{1.0f};
    const Camera* meshCamera_ = nullptr;
    bool reportedMeshProgram_ = false;
    std::unique_ptr<GlProgram> spriteProgram_;
    std::unique_ptr<GlProgram> smoothProgram_;
    std::unique_ptr<GlProgram> smoothMarkProgram_;
    unsigned emptyVertexArray_ = 0;
    SpriteUniforms sprite_{};
    SmoothUniforms smooth_{};
    SmoothUniforms smoothMark_{};
    GlMeshCache meshes_;
    GlTextureCache textures_;
    GlTargetCache targets_;
    GlSpriteBatch sprites_;
    GlMeshBatch meshBatch_;
    SceneDrawList drawList_;
    std::unique_ptr<UiOverlay> ui_;
    CameraFrameTexture trackerImage_;
    std::vector<ParticleVertex> particleVertices_;
    std::vector<SpriteVertex> backgroundQuad_ = std::vector<SpriteVertex>(4);
    Color ambient_{0.4f, 0.4f, 0.4f, 1.0f};
    Ref<Camera> backgroundCamera_;
    CameraImageSource backgroundSource_;
    std::shared_ptr<const Texture> placeholder_;
    std::shared_ptr<const Texture> particleDot_;
    const RenderTarget* presented_ = nullptr;
    GlRenderStats stats_;
    std::uint64_t tick_ = 0;
    bool reportedIncompleteTarget_ = false;
    // What went into the presented target, this frame and the frame before.
    int presentedRenders_ = 0;
    int lastPresentedRenders_ = 0;
    bool presentedDrawn_ = false;
    const Camera* lastPresentedCamera_ = nullptr;
    Vec2 lastPresentedSize_{0.0f};
    int lastDrawableWidth_ = -1;
    int lastDrawableHeight_ = -1;
};

}  // namespace engine::gl
