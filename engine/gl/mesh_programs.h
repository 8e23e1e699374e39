#pragma once
// The mesh program in variants, each built for what its draws use: lit or unlit, with a
// texture or without, and the exact number of directional and point lights. A software
// rasteriser runs every masked branch and loop step of a fragment program, so a plain mesh
// under one key light pays neither for a texture read nor for lights the scene lacks.
// Variants are built when first asked for and kept.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gl/gl_program.h"

namespace engine::gl {

struct MeshVariant {
    bool lit = false;
    bool textured = false;
    // The ones below count only when lit.
    bool hemisphere = false;
    int directionalLights = 0;
    int pointLights = 0;

    // The same for variants that build the same program: an unlit one ignores the lights.
    MeshVariant Normalised() const;
    bool operator==(const MeshVariant&) const = default;
};

struct MeshUniforms {
    int model, normalMatrix, viewProjection, textureTransform, color, ambient, hemisphereUp, skyAmbient,
        groundAmbient, directionalTowards, directionalColor, pointPositionRange, pointColor, mainTex;
};

struct MeshProgram {
    MeshVariant variant;
    std::unique_ptr<GlProgram> program;
    MeshUniforms uniforms{};
    // The number of the lights and view last set in this program (see GlRenderBackend).
    std::uint64_t sceneSerial = 0;
};

class MeshPrograms {
public:
    // The program for `variant`, built on first use; nullptr, with the driver's reason in
    // `error`, when it does not build.
    MeshProgram* Get(const MeshVariant& variant, std::string& error);

private:
    std::vector<std::unique_ptr<MeshProgram>> programs_;
};

}  // namespace engine::gl
