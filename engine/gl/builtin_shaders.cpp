#include "engine/gl/builtin_shaders.h"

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

// Point lights fade with (1 - (d / range)^2)^2: full near the light, exactly dark at its
// range, so a light never reaches past what its range promises.
const char* const meshFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform bool uLit;
uniform vec3 uAmbient;
uniform bool uHemisphere;
uniform vec3 uHemisphereUp;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform int uDirectionalCount;
uniform vec3 uDirectionalTowards[4];
uniform vec3 uDirectionalColor[4];
uniform int uPointCount;
uniform vec4 uPointPositionRange[8];
uniform vec3 uPointColor[8];
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec4 albedo = uColor * texture(uMainTex, vUv);
    vec3 light = vec3(1.0);
    if (uLit) {
        float len = length(vNormal);
        vec3 n = len > 1e-6 ? vNormal / len : vec3(0.0);
        light = uHemisphere ? mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * dot(n, uHemisphereUp)) : uAmbient;
        for (int i = 0; i < uDirectionalCount; ++i) {
            light += uDirectionalColor[i] * max(dot(n, uDirectionalTowards[i]), 0.0);
        }
        for (int i = 0; i < uPointCount; ++i) {
            vec3 toLight = uPointPositionRange[i].xyz - vWorldPosition;
            float distance = length(toLight);
            float range = max(uPointPositionRange[i].w, 1e-6);
            float fade = clamp(1.0 - (distance * distance) / (range * range), 0.0, 1.0);
            float facing = distance > 1e-6 ? max(dot(n, toLight / distance), 0.0) : 1.0;
            light += uPointColor[i] * facing * fade * fade;
        }
    }
    fragColor = vec4(albedo.rgb * light, albedo.a);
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
// diagonal neighbours shows an edge, blend along it; flat parts are left as they are.
const char* const smoothFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uScene;
uniform vec2 uTexel;
in vec2 vUv;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 centre = texture(uScene, vUv);
    float lumaM = Luma(centre.rgb);
    float lumaNW = Luma(texture(uScene, vUv + vec2(-1.0, 1.0) * uTexel).rgb);
    float lumaNE = Luma(texture(uScene, vUv + vec2(1.0, 1.0) * uTexel).rgb);
    float lumaSW = Luma(texture(uScene, vUv + vec2(-1.0, -1.0) * uTexel).rgb);
    float lumaSE = Luma(texture(uScene, vUv + vec2(1.0, -1.0) * uTexel).rgb);
    float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
    float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));
    if (lumaMax - lumaMin < max(0.0312, lumaMax * 0.125)) {
        fragColor = centre;
        return;
    }
    vec2 dir = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)), (lumaNW + lumaSW) - (lumaNE + lumaSE));
    float reduce = max((lumaNW + lumaNE + lumaSW + lumaSE) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uScene, vUv - dir / 6.0).rgb + texture(uScene, vUv + dir / 6.0).rgb);
    vec3 b = 0.5 * a + 0.25 * (texture(uScene, vUv - dir * 0.5).rgb + texture(uScene, vUv + dir * 0.5).rgb);
    float lumaB = Luma(b);
    fragColor = vec4(lumaB < lumaMin || lumaB > lumaMax ? a : b, centre.a);
}
)";

}  // namespace engine::gl::shaders
