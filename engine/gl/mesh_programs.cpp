/*
 * Turns a variant into a compiled program by putting defines before the shared fragment body, and
 * keeps each success for the next request. Get works on the normalised variant throughout, so
 * lookup, source and stored key agree.
 */
#include "engine/gl/mesh_programs.h"

#include "engine/gl/builtin_shaders.h"

namespace engine::gl {

MeshVariant MeshVariant::Normalised() const {
    if (lit) return *this;
    // An unlit textured variant with 2 directional lights and 1 point light becomes one with none,
    // so both find the same program.
    return MeshVariant{false, textured, false, 0, 0};
}

namespace {

std::string FragmentSource(const MeshVariant& variant) {
    const MeshVariant v = variant.Normalised();
    std::string source = "#version 300 es\n";
    if (v.lit) source += "#define LIT\n";
    if (v.textured) source += "#define TEXTURED\n";
    if (v.hemisphere) source += "#define HEMISPHERE\n";
    source += "#define DIRECTIONAL_COUNT " + std::to_string(v.directionalLights) + "\n";
    source += "#define POINT_COUNT " + std::to_string(v.pointLights) + "\n";
    return source + shaders::meshFragmentBody;
}

}  // namespace

MeshProgram* MeshPrograms::Get(const MeshVariant& variant, std::string& error) {
    const MeshVariant v = variant.Normalised();
    for (const auto& built : programs_) {
        if (built->variant == v) return built.get();
    }
    const std::string fragment = FragmentSource(v);
    auto program = GlProgram::Build("mesh", shaders::meshVertex, fragment.c_str(), error);
    // A failure is not remembered: the next Get for this variant compiles again.
    if (program == nullptr) return nullptr;
    auto built = std::make_unique<MeshProgram>();
    built->variant = v;
    const GlProgram& p = *program;
    // Filled by position: the names must follow the field order of MeshUniforms, since all are int
    // and a swap would still compile.
    built->uniforms = {p.Uniform("uModel"),
                       p.Uniform("uNormalMatrix"),
                       p.Uniform("uViewProjection"),
                       p.Uniform("uTextureTransform"),
                       p.Uniform("uColor"),
                       p.Uniform("uAmbient"),
                       p.Uniform("uHemisphereUp"),
                       p.Uniform("uSkyAmbient"),
                       p.Uniform("uGroundAmbient"),
                       p.Uniform("uDirectionalTowards"),
                       p.Uniform("uDirectionalColor"),
                       p.Uniform("uPointPositionRange"),
                       p.Uniform("uPointColor"),
                       p.Uniform("uMainTex")};
    built->program = std::move(program);
    // Held by pointer, so a MeshProgram handed out earlier stays put when the vector grows.
    programs_.push_back(std::move(built));
    return programs_.back().get();
}

}  // namespace engine::gl
