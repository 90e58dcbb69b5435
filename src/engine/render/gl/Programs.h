#pragma once

#include <GLES3/gl3.h>

#include <map>
#include <string>
#include <string_view>

namespace engine::gl
{
/// A linked pair of shaders.
class Program
{
public:
    Program(const char* vertexSource, const char* fragmentSource, const std::string& defines = "");
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Use() const { glUseProgram(_id); }
    /// The location of a uniform, whose name must be a literal.
    GLint operator[](const char* uniform);

private:
    GLuint _id;
    std::map<std::string_view, GLint> _uniforms;
};

/// Every program the engine draws with. All of them write colours with the alpha multiplied in.
struct Programs
{
    Programs();

    Program Mesh;
    Program TexturedMesh;
    /// A textured mesh without light, which is what fills most of the screen.
    Program Backdrop;
    Program Batch;
    Program GreyedBatch;
    Program ScreenPass;
};
} // namespace engine::gl
