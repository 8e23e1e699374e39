#pragma once
// An OpenGL ES 3.0 context without a window: EGL on Mesa's surfaceless platform, drawing
// with the GPU when there is one and the software rasteriser otherwise. Tests, screenshots
// and benchmarks render into framebuffer objects through it.

#include <memory>
#include <string>

namespace engine::gl {

class EglContext {
public:
    // Creates the context and makes it current on the calling thread. On failure returns
    // nullptr and says in `error` which step failed (no EGL display, no ES 3 config, ...).
    static std::unique_ptr<EglContext> CreateSurfaceless(std::string& error);

    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Makes this context current again (after another one was).
    bool MakeCurrent();

    // The GL_RENDERER string, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    const std::string& renderer() const { return renderer_; }

private:
    EglContext() = default;

    void* display_ = nullptr;
    void* context_ = nullptr;
    std::string renderer_;
};

}  // namespace engine::gl
