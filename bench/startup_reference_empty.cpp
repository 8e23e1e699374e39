// The smallest program linked to the libraries the app's headless start needs at least:
// SDL2 and libepoxy, loaded by the dynamic loader and nothing else done.

#include <SDL.h>
#include <epoxy/gl.h>

int main() {
    // Referenced, so the linker keeps both libraries however it drops unused ones.
    void (*volatile sdl)(SDL_version*) = &SDL_GetVersion;
    bool (*volatile epoxy)(const char*) = &epoxy_has_gl_extension;
    return sdl != nullptr && epoxy != nullptr ? 0 : 1;
}
