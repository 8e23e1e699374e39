#pragma once
// The offscreen GL a drawing benchmark runs on: an EGL surfaceless context and a GL backend
// on it. Where either cannot be had, the benchmark is skipped with the reason.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/gl/egl_context.h"
#include "engine/gl/gl_render_backend.h"

namespace bench {

struct OffscreenGl {
    std::unique_ptr<engine::gl::EglContext> context;
    std::unique_ptr<engine::gl::GlRenderBackend> backend;
};

// Without a backend in the result, `state` has been skipped.
inline OffscreenGl CreateOffscreenGl(benchmark::State& state) {
    std::string error;
    OffscreenGl gl;
    gl.context = engine::gl::EglContext::CreateSurfaceless(error);
    if (gl.context == nullptr) {
        state.SkipWithError(("no EGL context: " + error).c_str());
        return gl;
    }
    gl.backend = engine::gl::GlRenderBackend::Create(error);
    if (gl.backend == nullptr) state.SkipWithError(("no GL backend: " + error).c_str());
    return gl;
}

}  // namespace bench
