#pragma once

#include <GLES3/gl3.h>

#include <map>
#include <string>
#include <string_view>

namespace engine::gl
{
/// A linked pair of shaders, compiled when it is first drawn with: a software renderer takes milliseconds for each,
/// the first frames are plain black, and most programs are not needed until long after the window has opened.
class Program
{
public:
    /// The sources must be literals.
    Program(const char* vertexSource, const char* fragmentSource, std::string defines = "");
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Use() { glUseProgram(Id()); }
    /// The location of a uniform, whose name must be a literal.
    GLint operator[](const char* uniform);

private:
    GLuint Id();

    const char* _vertexSource;
    const char* _fragmentSource;
    std::string _defines;
    /// None until first used.
    GLuint _id = 0;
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
    /// A mesh in one colour, without light.
    Program Shape;
    Program Batch;
    Program GreyedBatch;
    Program ScreenPass;
};
} // namespace engine::gl
