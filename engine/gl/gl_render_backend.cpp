#include "engine/gl/gl_render_backend.h"

#include <epoxy/gl.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <future>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/ar/tracker_service.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/gl/builtin_shaders.h"
#include "engine/render/render_target.h"

namespace engine::gl {

namespace {

// GPU copies unused for this many camera renders are freed (about ten seconds of frames).
constexpr std::uint64_t keepUnusedFor = 600;

static_assert(sizeof(ParticleVertex) == sizeof(SpriteVertex) &&
                  offsetof(ParticleVertex, uv) == offsetof(SpriteVertex, uv) &&
                  offsetof(ParticleVertex, color) == offsetof(SpriteVertex, color),
              "particle quads are streamed to the sprite program as they are");

std::shared_ptr<const Texture> MakePlaceholder() {
    // A calm grey, a little lighter at the top, so an absent camera reads as "no picture"
    // rather than as a black screen or a fault.
    constexpr int size = 32;
    auto texture = std::make_shared<Texture>(size, size, TextureFormat::rgb24, "CameraPlaceholder");
    for (int y = 0; y < size; ++y) {
        const float shade = 0.42f + 0.12f * static_cast<float>(y) / static_cast<float>(size - 1);
        for (int x = 0; x < size; ++x) texture->SetPixel(x, y, {shade, shade, shade, 1.0f});
    }
    texture->SetWrapMode(TextureWrapMode::clamp);
    return texture;
}

std::shared_ptr<const Texture> MakeParticleDot() {
    // Particles are soft round dots: solid over the inner half of the radius, then fading
    // smoothly to the quad's inscribed circle, so overlapping dust and smoke read as haze
    // rather than as tiles.
    constexpr int size = 32;
    auto texture = std::make_shared<Texture>(size, size, TextureFormat::rgba32, "ParticleDot");
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Vec2 p{(static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f, (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f};
            const float edge = std::clamp(2.0f * (1.0f - glm::length(p)), 0.0f, 1.0f);
            texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, edge * edge * (3.0f - 2.0f * edge)});
        }
    }
    texture->SetWrapMode(TextureWrapMode::clamp);
    return texture;
}

// The software rasteriser frees the megabytes it bins a frame's triangles into whenever the
// frame is flushed (twice a frame with edge smoothing: before the smoothing pass reads the 3D
// picture, and at read-back) and allocates them again for the next. The C library would hand
// that memory back to the system each time and fault it in again page by page, milliseconds
// a frame on the drawing thread; it keeps this much free heap instead.
constexpr int kSoftwareRendererKeptHeap = 64 << 20;

void KeepHeapForSoftwareRenderer() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer == nullptr || (std::strstr(renderer, "llvmpipe") == nullptr && std::strstr(renderer, "softpipe") == nullptr)) {
        return;
    }
    mallopt(M_TRIM_THRESHOLD, kSoftwareRendererKeptHeap);
}

// The whole viewport, with the whole texture the right way up.
constexpr std::array<SpriteVertex, 4> kWholeViewQuad{{
    {{-1.0f, -1.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
    {{1.0f, -1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
    {{1.0f, 1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
    {{-1.0f, 1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
}};

const SpriteVertex* AsSpriteVertices(const ParticleVertex* v) { return reinterpret_cast<const SpriteVertex*>(v); }

}  // namespace

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(std::string& error) {
    if (epoxy_gl_version() < 30 || epoxy_is_desktop_gl()) {
        error = "the current GL context is not OpenGL ES 3.0 or later";
        return nullptr;
    }
    KeepHeapForSoftwareRenderer();
    // The fonts load on a worker while the programs build. Mesh programs are built when
    // first drawn, each for the lights and textures it meets (a fault is logged then).
    struct LoadedFont {
        std::unique_ptr<FontAtlas> atlas;
        std::string error;
    };
    std::future<LoadedFont> font = std::async(std::launch::async, [] {
        LoadedFont loaded;
        loaded.atlas = FontAtlas::LoadDefault(loaded.error);
        return loaded;
    });
    auto sprite = GlProgram::Build("sprite", shaders::spriteVertex, shaders::spriteFragment, error);
    if (sprite == nullptr) return nullptr;
    auto smooth = GlProgram::Build("smooth", shaders::smoothVertex, shaders::SmoothFragment(), error);
    if (smooth == nullptr) return nullptr;
    auto smoothMark = GlProgram::Build("smooth mark", shaders::smoothVertex, shaders::SmoothMarkFragment(), error);
    if (smoothMark == nullptr) return nullptr;
    LoadedFont loaded = font.get();
    auto ui = std::make_unique<UiOverlay>(std::move(loaded.atlas), std::move(loaded.error));
    return std::unique_ptr<GlRenderBackend>(
        new GlRenderBackend(std::move(sprite), std::move(smooth), std::move(smoothMark), std::move(ui)));
}

GlRenderBackend::GlRenderBackend(std::unique_ptr<GlProgram> sprite, std::unique_ptr<GlProgram> smooth,
                                 std::unique_ptr<GlProgram> smoothMark, std::unique_ptr<UiOverlay> ui)
    : spriteProgram_(std::move(sprite)),
      smoothProgram_(std::move(smooth)),
      smoothMarkProgram_(std::move(smoothMark)),
      ui_(std::move(ui)),
      placeholder_(MakePlaceholder()),
      particleDot_(MakeParticleDot()) {
    const GlProgram& s = *spriteProgram_;
    sprite_ = {s.Uniform("uViewProjection"), s.Uniform("uTint"), s.Uniform("uTexture")};
    smooth_ = {smoothProgram_->Uniform("uScene"), smoothProgram_->Uniform("uTexel")};
    smoothMark_ = {smoothMarkProgram_->Uniform("uScene"), smoothMarkProgram_->Uniform("uTexel")};
    glGenVertexArrays(1, &emptyVertexArray_);
}

GlRenderBackend::~GlRenderBackend() { glDeleteVertexArrays(1, &emptyVertexArray_); }

void GlRenderBackend::SetCameraBackground(Ref<Camera> camera, CameraImageSource source) {
    backgroundCamera_ = camera;
    backgroundSource_ = std::move(source);
}

void GlRenderBackend::Render(const Camera& camera, RenderTarget& target) {
    ++tick_;
    ++stats_.cameraRenders;
    // A UI that covers the whole screen hides the camera's image and scene: neither is
    // drawn, nor is a camera frame asked for. Collected first, so a still menu over the
    // window, the same as the frame before, is not drawn again at all.
    ui_->Collect(camera);
    const bool hidden = ui_->coversScreen();
    const bool presented = &target == presented_;
    if (presented) ++presentedRenders_;
    const bool still = hidden && presented && ui_->unchanged() && lastPresentedRenders_ == 1 &&
                       lastPresentedCamera_ == &camera && lastPresentedSize_ == Vec2(target.width(), target.height());
    if (presented) {
        lastPresentedCamera_ = &camera;
        lastPresentedSize_ = Vec2(target.width(), target.height());
    }
    if (still) {
        ++stats_.stillFrames;
        if (TrackerService* tracker = camera.scene().FindService<TrackerService>()) tracker->SetCameraImageHidden(true);
        return;
    }
    if (presented) presentedDrawn_ = true;
    if (!targets_.Bind(target, tick_)) {
        ReportOnce(camera, reportedIncompleteTarget_,
                   "render: the GL driver refused a framebuffer of " + std::to_string(target.width()) + "x" +
                       std::to_string(target.height()) + "; cameras drawing into it only clear it");
        if (camera.clearFlags == CameraClearFlags::solidColor) target.Clear(camera.backgroundColor);
        return;
    }
    glViewport(0, 0, std::max(target.width(), 1), std::max(target.height(), 1));
    Clear(camera);

    bool showsBackground = false;
    std::shared_ptr<const Texture> background = BackgroundFor(camera, hidden, showsBackground);
    if (hidden) {
        // Under a screen-wide UI a cleared picture goes into the target cleared, not smoothed.
        if (camera.clearFlags == CameraClearFlags::solidColor && targets_.SceneTexture(target) != 0) {
            targets_.BindPlain(target);
            Clear(camera);
        } else {
            Smooth(target);
        }
        CopyBeforeUi(camera, target);
        DrawUi();
        FinishRender(target);
        return;
    }
    if (showsBackground) DrawBackground(camera, std::move(background));

    drawList_.Collect(camera);
    const Mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The engine's view is left-handed: front faces turn clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    BeginMeshes(camera, viewProjection);
    for (const MeshDraw& draw : drawList_.opaque()) DrawMesh(draw);

    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Colour blends over what lies behind; alpha accumulates coverage, so a read-back
    // target holds how opaque each pixel ended up.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    bool meshProgramBound = true;
    const std::vector<BlendedDraw>& blended = drawList_.blended();
    for (std::size_t i = 0; i < blended.size();) {
        const BlendedDraw& draw = blended[i];
        if (draw.particles != nullptr) {
            DrawParticles(*draw.particles, camera, viewProjection);
            meshProgramBound = false;
            ++i;
            continue;
        }
        if (!meshProgramBound) {
            glEnable(GL_CULL_FACE);
            boundMesh_ = nullptr;
            meshProgramBound = true;
        }
        // Small meshes of one material next to each other in the back-to-front order go in
        // one draw, their order kept.
        std::size_t end = i + 1;
        while (end < blended.size() && blended[end].particles == nullptr && GlMeshBatch::Joins(draw.mesh, blended[end].mesh)) {
            ++end;
        }
        if (end - i == 1) {
            DrawMesh(draw.mesh);
        } else {
            meshBatch_.Clear();
            for (std::size_t k = i; k < end; ++k) meshBatch_.Add(blended[k].mesh);
            DrawBatch(draw.mesh);
        }
        i = end;
    }
    Smooth(target);
    CopyBeforeUi(camera, target);
    DrawUi();
    FinishRender(target);
}

void GlRenderBackend::FinishRender(RenderTarget& target) {
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (&target != presented_) GlTargetCache::ReadBack(target);
    if (tick_ % keepUnusedFor == 0) {
        const std::uint64_t oldestKept = tick_ - keepUnusedFor;
        meshes_.Sweep(oldestKept);
        textures_.Sweep(oldestKept);
        targets_.Sweep(oldestKept);
    }
}

bool GlRenderBackend::Present(int drawableWidth, int drawableHeight, bool again) {
    lastPresentedRenders_ = presentedRenders_;
    presentedRenders_ = 0;
    const bool drawn = presentedDrawn_;
    presentedDrawn_ = false;
    const bool sameSize = drawableWidth == lastDrawableWidth_ && drawableHeight == lastDrawableHeight_;
    lastDrawableWidth_ = drawableWidth;
    lastDrawableHeight_ = drawableHeight;
    if (!drawn && sameSize && !again) return false;
    if (presented_ == nullptr) return true;
    const unsigned picture = targets_.ColorTexture(*presented_);
    if (picture == 0) return true;
    const int tw = std::max(presented_->width(), 1);
    const int th = std::max(presented_->height(), 1);
    const int width = std::min(drawableWidth, static_cast<int>(static_cast<long long>(tw) * drawableHeight / th));
    const int height = std::min(drawableHeight, static_cast<int>(static_cast<long long>(th) * drawableWidth / tw));
    const int x = (drawableWidth - width) / 2;
    const int y = (drawableHeight - height) / 2;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (width != drawableWidth || height != drawableHeight) {
        glClearColor(0.07f, 0.1f, 0.12f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Drawn as a quad with the sprite program rather than blitted: a software rasteriser
    // prepares the quad's shaders in a few milliseconds at the first frame, a blit's in 50.
    glViewport(x, y, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    UseSprites(Mat4{1.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture);
    sprites_.Draw(kWholeViewQuad);
    return true;
}

void GlRenderBackend::Clear(const Camera& camera) {
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::solidColor: {
            const Color& c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::depthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::nothing:
            break;
    }
}

std::shared_ptr<const Texture> GlRenderBackend::BackgroundFor(const Camera& camera, bool hidden, bool& shown) {
    if (backgroundCamera_) {
        shown = !hidden && backgroundCamera_.Get() == &camera;
        return shown && backgroundSource_ ? backgroundSource_() : nullptr;
    }
    TrackerService* tracker = camera.scene().FindService<TrackerService>();
    if (tracker == nullptr || tracker->arCamera() != &camera.object()) {
        shown = false;
        return nullptr;
    }
    // The tracker looks only at what the user can see.
    tracker->SetCameraImageHidden(hidden);
    shown = !hidden;
    return shown ? trackerImage_.Update(tracker->cameraSource().LatestFrame()) : nullptr;
}

void GlRenderBackend::DrawBackground(const Camera& camera, std::shared_ptr<const Texture> image) {
    if (image == nullptr || image->width() == 0 || image->height() == 0) image = placeholder_;
    // Cover the target keeping the picture's aspect, cropping what sticks out, as a phone's
    // camera view does.
    const float targetAspect = camera.aspect();
    const float imageAspect = static_cast<float>(image->width()) / static_cast<float>(image->height());
    Vec2 half{0.5f};
    if (imageAspect > targetAspect) {
        half.x = 0.5f * targetAspect / imageAspect;
    } else {
        half.y = 0.5f * imageAspect / targetAspect;
    }
    const Vec2 lo = Vec2{0.5f} - half;
    const Vec2 hi = Vec2{0.5f} + half;
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    backgroundQuad_[0] = {{-1.0f, -1.0f, 0.0f}, {lo.x, lo.y}, white};
    backgroundQuad_[1] = {{1.0f, -1.0f, 0.0f}, {hi.x, lo.y}, white};
    backgroundQuad_[2] = {{1.0f, 1.0f, 0.0f}, {hi.x, hi.y}, white};
    backgroundQuad_[3] = {{-1.0f, 1.0f, 0.0f}, {lo.x, hi.y}, white};

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    UseSprites(Mat4{1.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(image, tick_));
    stats_.drawCalls += static_cast<std::uint64_t>(sprites_.Draw(backgroundQuad_));
}

void GlRenderBackend::Smooth(const RenderTarget& target) {
    // The 3D picture of an anti-aliased target lies in its own texture; it goes into the
    // target smoothed, and the UI is drawn sharp over it. With a depth buffer in the target
    // this takes two passes: a cheap one over every pixel that copies the picture and marks
    // its edges in depth, then the smoothing itself behind the depth test, which a software
    // rasteriser skips for every block of pixels without an edge, nearly all of them.
    const unsigned scene = targets_.SceneTexture(target);
    if (scene == 0) return;
    targets_.BindPlain(target);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene);
    glBindVertexArray(emptyVertexArray_);
    const bool marked = target.depthBits() > 0;
    if (marked) {
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_ALWAYS);
        UseSmoothing(*smoothMarkProgram_, smoothMark_, target);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;
        // The smoothing triangle lies at depth 0.5: in front of the edges' 0, behind the rest's 1.
        glDepthMask(GL_FALSE);
        glDepthFunc(GL_GREATER);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    UseSmoothing(*smoothProgram_, smooth_, target);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
}

void GlRenderBackend::UseSmoothing(const GlProgram& program, const SmoothUniforms& uniforms, const RenderTarget& target) {
    glUseProgram(program.id());
    glUniform1i(uniforms.scene, 0);
    glUniform2f(uniforms.texel, 1.0f / static_cast<float>(std::max(target.width(), 1)),
                1.0f / static_cast<float>(std::max(target.height(), 1)));
}

void GlRenderBackend::CopyBeforeUi(const Camera& camera, const RenderTarget& target) {
    if (camera.copyBeforeUi == nullptr) return;
    RenderTarget& copy = *camera.copyBeforeUi;
    const unsigned from = targets_.FramebufferOf(target);
    if (targets_.Bind(copy, tick_) && from != 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targets_.FramebufferOf(copy));
        const bool sameSize = copy.width() == target.width() && copy.height() == target.height();
        glBlitFramebuffer(0, 0, target.width(), target.height(), 0, 0, copy.width(), copy.height(),
                          GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    }
    targets_.BindPlain(target);
}

void GlRenderBackend::DrawUi() {
    if (ui_->vertices().empty()) return;
    const Vec2 screen = ui_->screenSize();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Set here too: a UI that covers the screen is drawn without the scene pass that sets it.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    UseSprites(glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f), {1.0f, 1.0f, 1.0f, 1.0f});
    glActiveTexture(GL_TEXTURE0);
    const std::span<const SpriteVertex> all = ui_->vertices();
    for (const UiBatch& batch : ui_->batches()) {
        glBindTexture(GL_TEXTURE_2D, textures_.Get(batch.texture, tick_));
        stats_.drawCalls += static_cast<std::uint64_t>(sprites_.Draw(all.subspan(batch.firstVertex, batch.vertexCount)));
    }
}

void GlRenderBackend::BeginMeshes(const Camera& camera, const Mat4& viewProjection) {
    meshCamera_ = &camera;
    viewProjection_ = viewProjection;
    ++sceneSerial_;
    boundMesh_ = nullptr;
}

void GlRenderBackend::UseMeshProgram(MeshProgram& program) {
    glUseProgram(program.program->id());
    boundMesh_ = &program;
    if (program.sceneSerial == sceneSerial_) return;
    program.sceneSerial = sceneSerial_;
    const MeshUniforms& u = program.uniforms;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glUniform1i(u.mainTex, 0);
    if (!program.variant.lit) return;
    glUniform3f(u.ambient, ambient_.r, ambient_.g, ambient_.b);
    if (const auto& hemisphere = drawList_.hemisphere()) {
        glUniform3fv(u.hemisphereUp, 1, glm::value_ptr(hemisphere->up));
        glUniform3fv(u.skyAmbient, 1, glm::value_ptr(hemisphere->sky));
        glUniform3fv(u.groundAmbient, 1, glm::value_ptr(hemisphere->ground));
    }

    const auto& directional = drawList_.directionalLights();
    Vec3 towards[SceneDrawList::maxDirectionalLights];
    Vec3 directionalColor[SceneDrawList::maxDirectionalLights];
    for (std::size_t i = 0; i < directional.size(); ++i) {
        towards[i] = directional[i].towardsLight;
        directionalColor[i] = directional[i].color;
    }
    const auto directionalCount = static_cast<GLsizei>(directional.size());
    if (directionalCount > 0) {
        glUniform3fv(u.directionalTowards, directionalCount, glm::value_ptr(towards[0]));
        glUniform3fv(u.directionalColor, directionalCount, glm::value_ptr(directionalColor[0]));
    }

    const auto& point = drawList_.pointLights();
    Vec4 positionRange[SceneDrawList::maxPointLights];
    Vec3 pointColor[SceneDrawList::maxPointLights];
    for (std::size_t i = 0; i < point.size(); ++i) {
        positionRange[i] = Vec4{point[i].position, point[i].range};
        pointColor[i] = point[i].color;
    }
    const auto pointCount = static_cast<GLsizei>(point.size());
    if (pointCount > 0) {
        glUniform4fv(u.pointPositionRange, pointCount, glm::value_ptr(positionRange[0]));
        glUniform3fv(u.pointColor, pointCount, glm::value_ptr(pointColor[0]));
    }
}

void GlRenderBackend::DrawMesh(const MeshDraw& draw) {
    const GpuMesh& gpu = meshes_.Get(*draw.mesh, tick_);
    const auto subMesh = static_cast<std::size_t>(draw.subMesh);
    if (subMesh >= gpu.subMeshes.size() || gpu.subMeshes[subMesh].indexCount == 0) return;

    const glm::mat3 linear{draw.localToWorld};
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // A mirrored object (an odd number of negative scales) turns its triangles around on
    // screen; its fronts then wind the other way.
    glFrontFace(glm::determinant(linear) < 0.0f ? GL_CCW : GL_CW);
    if (!UseMaterial(*draw.material)) return;
    glUniformMatrix4fv(boundMesh_->uniforms.model, 1, GL_FALSE, glm::value_ptr(draw.localToWorld));
    glUniformMatrix3fv(boundMesh_->uniforms.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));

    glBindVertexArray(gpu.vertexArray);
    const GpuSubMesh& range = gpu.subMeshes[subMesh];
    glDrawElements(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::size_t>(range.firstIndex) * sizeof(std::uint32_t)));
    glBindVertexArray(0);
    ++stats_.drawCalls;
}

void GlRenderBackend::DrawBatch(const MeshDraw& first) {
    // The batch holds world positions and normals already; its meshes all wind as `first`.
    glFrontFace(glm::determinant(glm::mat3{first.localToWorld}) < 0.0f ? GL_CCW : GL_CW);
    const Mat4 identity{1.0f};
    const glm::mat3 identityNormals{1.0f};
    if (!UseMaterial(*first.material)) return;
    glUniformMatrix4fv(boundMesh_->uniforms.model, 1, GL_FALSE, glm::value_ptr(identity));
    glUniformMatrix3fv(boundMesh_->uniforms.normalMatrix, 1, GL_FALSE, glm::value_ptr(identityNormals));
    stats_.drawCalls += static_cast<std::uint64_t>(meshBatch_.Draw());
}

bool GlRenderBackend::UseMaterial(const Material& material) {
    const std::shared_ptr<Texture>& texture = material.mainTexture();
    MeshVariant variant;
    variant.lit = material.shader() != ShaderKind::unlit;
    // The texture cache draws a missing or empty texture as white: the same as none.
    variant.textured = texture != nullptr && texture->width() > 0 && texture->height() > 0;
    variant.hemisphere = drawList_.hemisphere().has_value();
    variant.directionalLights = static_cast<int>(drawList_.directionalLights().size());
    variant.pointLights = static_cast<int>(drawList_.pointLights().size());
    if (boundMesh_ == nullptr || !(boundMesh_->variant == variant.Normalised())) {
        std::string error;
        MeshProgram* program = meshPrograms_.Get(variant, error);
        if (program == nullptr) {
            boundMesh_ = nullptr;
            ReportOnce(*meshCamera_, reportedMeshProgram_, "render: a mesh program did not build; its meshes are not drawn: " + error);
            return false;
        }
        UseMeshProgram(*program);
    }
    const MeshUniforms& u = boundMesh_->uniforms;
    const Color c = material.color();
    glUniform4f(u.color, c.r, c.g, c.b, c.a);
    if (variant.textured) {
        const Vec2 scale = material.mainTextureScale();
        const Vec2 offset = material.mainTextureOffset();
        glUniform4f(u.textureTransform, scale.x, scale.y, offset.x, offset.y);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(texture, tick_));
    }
    return true;
}

void GlRenderBackend::DrawParticles(const ParticleSystemRenderer& particles, const Camera& camera,
                                    const Mat4& viewProjection) {
    const Transform& eye = camera.object().transform();
    particleVertices_.clear();
    particles.AppendQuads(eye.right(), eye.up(), particleVertices_);
    if (particleVertices_.empty()) return;
    // Camera-facing quads wind either way depending on the axes they were spanned with.
    glDisable(GL_CULL_FACE);
    UseSprites(viewProjection, {1.0f, 1.0f, 1.0f, 1.0f});
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(particleDot_, tick_));
    stats_.drawCalls += static_cast<std::uint64_t>(
        sprites_.Draw({AsSpriteVertices(particleVertices_.data()), particleVertices_.size()}));
}

void GlRenderBackend::UseSprites(const Mat4& viewProjection, const Color& tint) {
    glUseProgram(spriteProgram_->id());
    glUniformMatrix4fv(sprite_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform4f(sprite_.tint, tint.r, tint.g, tint.b, tint.a);
    glUniform1i(sprite_.texture, 0);
}

void GlRenderBackend::ReportOnce(const Camera& camera, bool& reported, const std::string& message) {
    if (reported) return;
    reported = true;
    camera.scene().log().Write(message);
}

}  // namespace engine::gl
