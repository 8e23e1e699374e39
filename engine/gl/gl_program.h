#pragma once
// A linked GLSL ES 3.00 program, owned: compiled from vertex and fragment sources, with its
// uniform locations looked up once by the caller.

#include <memory>
#include <string>

namespace engine::gl {

class GlProgram {
public:
    // Compiles and links; on failure returns nullptr and puts the stage that failed and the
    // driver's log into `error`.
    static std::unique_ptr<GlProgram> Build(const char* name, const char* vertexSource, const char* fragmentSource,
                                            std::string& error);

    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned id() const { return id_; }
    // -1 for a uniform the driver optimised out; setting it is then a no-op.
    int Uniform(const char* name) const;

private:
    explicit GlProgram(unsigned id) : id_(id) {}
    unsigned id_;
};

}  // namespace engine::gl
