/*
 * Brings up a windowless OpenGL ES 3 context in a fixed order: display, API, configuration,
 * context, then making it current. The owning object is made once the display is initialised, so a
 * later failure returns through its destructor, which destroys the context if there is one.
 */
#include "engine/gl/egl_context.h"

#include <cstdio>

#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace engine::gl {

namespace {

// eglGetError also resets the error, so this must run once, straight after the failed call and
// before any other EGL call.
std::string EglErrorText(const char* step) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string(step) + " failed (EGL error " + code + ")";
}

}  // namespace

std::unique_ptr<EglContext> EglContext::CreateSurfaceless(std::string& error) {
    // EGL_NO_DISPLAY asks for client extensions, which can be queried before a display exists.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless missing; is Mesa's libegl1 installed?)";
        return nullptr;
    }
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        error = EglErrorText("eglGetPlatformDisplayEXT(surfaceless)");
        return nullptr;
    }
    if (eglInitialize(display, nullptr, nullptr) == EGL_FALSE) {
        error = EglErrorText("eglInitialize");
        return nullptr;
    }
    std::unique_ptr<EglContext> self(new EglContext());
    self->display_ = display;
    if (!epoxy_has_egl_extension(display, "EGL_KHR_surfaceless_context")) {
        error = "EGL display cannot make a context current without a surface (EGL_KHR_surfaceless_context missing)";
        return nullptr;
    }
    // eglCreateContext makes a context for the API bound on this thread, so the binding comes
    // first.
    if (eglBindAPI(EGL_OPENGL_ES_API) == EGL_FALSE) {
        error = EglErrorText("eglBindAPI(OpenGL ES)");
        return nullptr;
    }
    // Surface type 0 lifts EGL's default demand for window support, which a surfaceless display
    // may not offer.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count is tested too.
    if (eglChooseConfig(display, configAttributes, &config, 1, &configCount) == EGL_FALSE || configCount < 1) {
        error = "EGL offers no OpenGL ES 3 configuration";
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    self->context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (self->context_ == EGL_NO_CONTEXT) {
        self->context_ = nullptr;
        error = EglErrorText("eglCreateContext(OpenGL ES 3.0)");
        return nullptr;
    }
    if (!self->MakeCurrent()) {
        error = EglErrorText("eglMakeCurrent without a surface");
        return nullptr;
    }
    // glGetString needs a current context, so this follows MakeCurrent; a null result leaves the
    // name empty.
    if (const GLubyte* name = glGetString(GL_RENDERER); name != nullptr) {
        self->renderer_ = reinterpret_cast<const char*>(name);
    }
    return self;
}

EglContext::~EglContext() {
    if (display_ == nullptr) return;
    // A context that is still current would only be marked for destruction, so the thread lets go
    // of it first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != nullptr) eglDestroyContext(display_, context_);
    // EGL hands out one display per platform to the whole process, so it stays initialised:
    // terminating it would pull it from under any other context still in use.
}

bool EglContext::MakeCurrent() {
    return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

}  // namespace engine::gl
