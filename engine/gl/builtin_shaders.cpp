#include "engine/gl/builtin_shaders.h"

#include <string>

namespace engine::gl::shaders {

const char* const meshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uTextureTransform;  // scale in xy, offset in zw
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uTextureTransform.xy + uTextureTransform.zw;
    gl_Position = uViewProjection * world;
}
)";

// The fragment program's body, built for one variant by the definitions put before it:
// LIT, TEXTURED, HEMISPHERE, DIRECTIONAL_COUNT and POINT_COUNT. Each variant runs only the
// texture read and light loop steps it needs: a software rasteriser runs every masked branch
// and every loop step, whatever the uniforms say.
// Point lights fade with (1 - (d / range)^2)^2: full near the light, exactly dark at its
// range, so a light never reaches past what its range promises.
const char* const meshFragmentBody = R"(
precision highp float;
uniform vec4 uColor;
#ifdef TEXTURED
uniform sampler2D uMainTex;
in vec2 vUv;
#endif
#ifdef LIT
#ifdef HEMISPHERE
uniform vec3 uHemisphereUp;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
#else
uniform vec3 uAmbient;
#endif
#if DIRECTIONAL_COUNT > 0
uniform vec3 uDirectionalTowards[DIRECTIONAL_COUNT];
uniform vec3 uDirectionalColor[DIRECTIONAL_COUNT];
#endif
#if POINT_COUNT > 0
uniform vec4 uPointPositionRange[POINT_COUNT];
uniform vec3 uPointColor[POINT_COUNT];
#endif
in vec3 vWorldPosition;
in vec3 vNormal;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 albedo = uColor * texture(uMainTex, vUv);
#else
    vec4 albedo = uColor;
#endif
#ifdef LIT
    float len = length(vNormal);
    vec3 n = len > 1e-6 ? vNormal / len : vec3(0.0);
#ifdef HEMISPHERE
    vec3 light = mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * dot(n, uHemisphereUp));
#else
    vec3 light = uAmbient;
#endif
#if DIRECTIONAL_COUNT > 0
    for (int i = 0; i < DIRECTIONAL_COUNT; ++i) {
        light += uDirectionalColor[i] * max(dot(n, uDirectionalTowards[i]), 0.0);
    }
#endif
#if POINT_COUNT > 0
    for (int i = 0; i < POINT_COUNT; ++i) {
        vec3 toLight = uPointPositionRange[i].xyz - vWorldPosition;
        float distance = length(toLight);
        float range = max(uPointPositionRange[i].w, 1e-6);
        float fade = clamp(1.0 - (distance * distance) / (range * range), 0.0, 1.0);
        float facing = distance > 1e-6 ? max(dot(n, toLight / distance), 0.0) : 1.0;
        light += uPointColor[i] * facing * fade * fade;
    }
#endif
    fragColor = vec4(albedo.rgb * light, albedo.a);
#else
    fragColor = albedo;
#endif
}
)";

const char* const spriteVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const spriteFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
uniform vec4 uTint;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor * uTint * texture(uTexture, vUv);
}
)";

// One triangle that covers the screen, its texture coordinates 0 to 1 over the screen.
const char* const smoothVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1));
    vUv = corner * 0.5;
    gl_Position = vec4(corner - 1.0, 0.0, 1.0);
}
)";

// Edge smoothing after the fast approximate method (FXAA): where the luminance of the four
// diagonal neighbours shows an edge, blend along it; flat parts are left as they are. The
// centre and its neighbours are read as whole texels (they lie on texel centres anyway),
// which costs a software rasteriser a fraction of a filtered read; only the taps along an
// edge, between texels, are filtered. Both smoothing programs start with this part.
namespace {

const char* const smoothNeighbours = R"(#version 300 es
precision highp float;
uniform sampler2D uScene;
uniform vec2 uTexel;
in vec2 vUv;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
struct Neighbours {
    vec4 centre;
    float m, nw, ne, sw, se, lo, hi;
};
float LumaAt(ivec2 p, ivec2 last) { return Luma(texelFetch(uScene, clamp(p, ivec2(0), last), 0).rgb); }
Neighbours Read() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uScene, 0) - 1;
    Neighbours n;
    n.centre = texelFetch(uScene, p, 0);
    n.m = Luma(n.centre.rgb);
    n.nw = LumaAt(p + ivec2(-1, 1), last);
    n.ne = LumaAt(p + ivec2(1, 1), last);
    n.sw = LumaAt(p + ivec2(-1, -1), last);
    n.se = LumaAt(p + ivec2(1, -1), last);
    n.lo = min(n.m, min(min(n.nw, n.ne), min(n.sw, n.se)));
    n.hi = max(n.m, max(max(n.nw, n.ne), max(n.sw, n.se)));
    return n;
}
bool Flat(Neighbours n) { return n.hi - n.lo < max(0.0312, n.hi * 0.125); }
)";

const char* const smoothMain = R"(
void main() {
    Neighbours n = Read();
    if (Flat(n)) {
        fragColor = n.centre;
        return;
    }
    vec2 dir = vec2(-((n.nw + n.ne) - (n.sw + n.se)), (n.nw + n.sw) - (n.ne + n.se));
    float reduce = max((n.nw + n.ne + n.sw + n.se) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uScene, vUv - dir / 6.0).rgb + texture(uScene, vUv + dir / 6.0).rgb);
    vec3 b = 0.5 * a + 0.25 * (texture(uScene, vUv - dir * 0.5).rgb + texture(uScene, vUv + dir * 0.5).rgb);
    float lumaB = Luma(b);
    fragColor = vec4(lumaB < n.lo || lumaB > n.hi ? a : b, n.centre.a);
}
)";

// The cheap first half of smoothing in two passes: copies the picture and marks its edges
// in the depth buffer (0 on an edge, 1 elsewhere), so that the smoothing program then runs
// only where the depth test lets it, on the few blocks of pixels that hold an edge.
const char* const smoothMarkMain = R"(
void main() {
    Neighbours n = Read();
    fragColor = n.centre;
    gl_FragDepth = Flat(n) ? 1.0 : 0.0;
}
)";

}  // namespace

const char* SmoothFragment() {
    static const std::string source = std::string(smoothNeighbours) + smoothMain;
    return source.c_str();
}

const char* SmoothMarkFragment() {
    static const std::string source = std::string(smoothNeighbours) + smoothMarkMain;
    return source.c_str();
}

}  // namespace engine::gl::shaders
