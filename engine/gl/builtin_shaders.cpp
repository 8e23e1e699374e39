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

}  // namespace engine::gl::shaders
