/*
 * Holds the GLSL text of the engine's shaders and turns it into linked programs on demand. One
 * source serves several programs: the defines handed over by the Programs constructor choose which
 * parts of it are compiled. Construction only stores pointers and text; the first Use or uniform
 * lookup reaches Id, which compiles both stages, links them and keeps the result. Failures to
 * compile or link are logged, and the program's id is handed out all the same.
 */
#include "engine/render/gl/Programs.h"

#include "engine/object/Log.h"
#include "engine/render/Mesh.h"

#include <array>

namespace engine::gl
{
namespace programs
{
// Each vertex follows a single joint. The turned normal is rescaled to length 1, and the floor of
// 1e-12 keeps a zero normal from dividing by zero. A vertex whose outline trait is 1 moves
// outwards along that normal by outlineWidth, in view space, while one with 0 stays put, so one
// mesh carries both its body and its outline. Under FLAT the same trait chooses edgeColor over
// color.
constexpr const char* MeshVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 tint;
layout(location = 4) in vec4 traits; // joint, outline, lit, glossy
uniform mat4 projection;
uniform mat4 jointsToView[MAX_JOINTS];
uniform vec4 color;
uniform vec4 uvTransform;
uniform float outlineWidth;
uniform float takesLight;
#ifdef FLAT
uniform vec4 edgeColor;
#endif
out vec4 surfaceColor;
out vec2 surfaceUv;
out vec3 surfaceNormal;
flat out vec2 litAndGlossy;
void main()
{
    mat4 toView = jointsToView[int(traits.x)];
    vec3 turned = mat3(toView) * normal;
    surfaceNormal = turned * inversesqrt(max(dot(turned, turned), 1e-12));
    vec4 point = toView * vec4(position, 1.0);
    point.xyz += surfaceNormal * (outlineWidth * traits.y);
    gl_Position = projection * point;
#ifdef FLAT
    surfaceColor = mix(color, edgeColor, traits.y);
#else
    surfaceColor = tint * color;
#endif
    surfaceUv = uv * uvTransform.xy + uvTransform.zw;
    litAndGlossy = traits.zw * takesLight;
})";

// Light falls in two tones: shadeColor below 0.26, lightColor above 0.33, and a narrow blend
// between. Within the lit tone a light of 0.33 gives 0.953 of lightColor and a light of 1 gives
// 1.02. Since colours carry their alpha multiplied in, the glint and addColor are scaled by
// result.a, or clear pixels would glow. An addColor of 1 adds 0.35, and no strength adds as much
// as 0.7.
constexpr const char* MeshFragment = R"(
uniform sampler2D picture;
uniform vec3 toLight;
uniform vec3 lightColor;
uniform vec3 shadeColor;
uniform vec3 addColor;
in vec4 surfaceColor;
in vec2 surfaceUv;
in vec3 surfaceNormal;
flat in vec2 litAndGlossy;
out vec4 result;
void main()
{
    result = surfaceColor;
#ifdef TEXTURED
    result *= texture(picture, surfaceUv);
#endif
#ifdef LIT
    vec3 facing = normalize(surfaceNormal);
    float light = dot(facing, toLight);
    vec3 tone = mix(shadeColor, lightColor * (0.92 + 0.1 * light), smoothstep(0.26, 0.33, light));
    float glint = smoothstep(0.965, 0.975, dot(facing, normalize(toLight + vec3(0.0, 0.15, 0.0))));
    result.rgb = result.rgb * mix(vec3(1.0), tone, litAndGlossy.x) + 0.3 * glint * litAndGlossy.y * result.a;
#endif
    // Compressed, so that a figure keeps its features under the strongest flash.
    result.rgb += 0.7 * addColor / (1.0 + abs(addColor)) * result.a;
})";

constexpr const char* BatchVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 tint;
uniform mat4 worldToClip;
out vec4 surfaceColor;
out vec2 surfaceUv;
out vec3 surfacePosition;
void main()
{
    gl_Position = worldToClip * vec4(position, 1.0);
    surfaceColor = tint;
    surfaceUv = uv;
    surfacePosition = position;
})";

// A saturation of 1 keeps the colour and 0 leaves its grey. In the cut, reach is 1 on the rim: a
// pixel there keeps half its strength, one half a pixel further in keeps all and one half a pixel
// further out none. The factor scales alpha along with colour, as premultiplied blending needs. A
// line of sight almost level with the ground never meets it usefully, so the point itself is
// measured then.
constexpr const char* BatchFragment = R"(
uniform sampler2D picture;
uniform float saturation;
// Centre (x, z) and half widths of an ellipse on the ground y = 0; no half width, no cut.
uniform vec4 roundCut;
// The eye of a perspective view; the direction of sight of an orthographic one.
uniform vec3 eye;
uniform vec3 sight;
uniform float orthographic;
in vec4 surfaceColor;
in vec2 surfaceUv;
in vec3 surfacePosition;
out vec4 result;
void main()
{
    result = texture(picture, surfaceUv) * surfaceColor;
#ifdef GREYED
    result.rgb = mix(vec3(dot(result.rgb, vec3(0.3, 0.59, 0.11))), result.rgb, saturation);
#endif
    if (roundCut.z > 0.0)
    {
        // Where the line of sight through this point meets the ground, so that a sign standing up is cut where its
        // picture crosses the rim, as a flat one is.
        vec3 along = orthographic > 0.5 ? sight : surfacePosition - eye;
        vec3 ground = abs(along.y) > 1e-6 ? surfacePosition - along * (surfacePosition.y / along.y) : surfacePosition;
        float reach = length((ground.xz - roundCut.xy) / roundCut.zw);
        // Fades over about a pixel, so that the rim is smooth.
        float pixel = max(fwidth(reach), 1e-6);
        result *= clamp((1.0 - reach) / pixel + 0.5, 0.0, 1.0);
    }
})";

// Reads no vertex buffer: vertices 0, 1 and 2 land on (-1, -1), (3, -1) and (-1, 3), one triangle
// that covers the whole clip square without a diagonal seam.
constexpr const char* ScreenPassVertex = R"(
void main()
{
    gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0);
})";

// Fetches the texel with the same pixel coordinates as the output, unfiltered, so the picture must
// match the target pixel for pixel. Alpha passes through unchanged, and with both rates at 0 so
// does the colour.
constexpr const char* ScreenPassFragment = R"(
uniform sampler2D picture;
uniform vec3 color;
uniform float tintRate;
uniform float drainRate;
out vec4 result;
void main()
{
    result = texelFetch(picture, ivec2(gl_FragCoord.xy), 0);
    vec3 drained = color * dot(result.rgb, vec3(0.3, 0.59, 0.11));
    result.rgb = mix(result.rgb, drained, drainRate) + color * tintRate;
})";

void Attach(GLuint program, GLenum stage, const std::string& defines, const char* body)
{
    // The version directive has to be the very first line, so the defines come after it.
    // MAX_JOINTS is taken from the C++ limit, which keeps the shader's array and the mesh code in
    // step.
    const std::string source = "#version 300 es\nprecision highp float;\n#define MAX_JOINTS " +
                               std::to_string(engine::Mesh::MaxJoints) + "\n" + defines + body;
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled)
    {
        std::array<char, 1024> message{};
        glGetShaderInfoLog(shader, message.size(), nullptr, message.data());
        Log::Error("A shader does not compile: {}", message.data());
    }
    glAttachShader(program, shader);
    // Only marks the shader for deletion; GL keeps it for as long as it is attached to the
    // program.
    glDeleteShader(shader);
}
} // namespace programs

Program::Program(const char* vertexSource, const char* fragmentSource, std::string defines)
    : _vertexSource(vertexSource), _fragmentSource(fragmentSource), _defines(std::move(defines))
{
}

GLuint Program::Id()
{
    if (_id != 0)
        return _id;
    // The id is kept even if a later step fails, so a broken program is reported once and not
    // built again on every draw.
    _id = glCreateProgram();
    programs::Attach(_id, GL_VERTEX_SHADER, _defines, _vertexSource);
    programs::Attach(_id, GL_FRAGMENT_SHADER, _defines, _fragmentSource);
    glLinkProgram(_id);

    GLint linked = GL_FALSE;
    glGetProgramiv(_id, GL_LINK_STATUS, &linked);
    if (!linked)
        Log::Error("A shader program does not link.");
    return _id;
}

// Asks the device once for each name and remembers the answer. A uniform that this variant's
// defines leave out yields -1, which is remembered too and which the glUniform calls ignore. The
// keys are views that own no text, hence the need for literals.
GLint Program::operator[](const char* uniform)
{
    const auto [entry, isNew] = _uniforms.try_emplace(uniform);
    if (isNew)
        entry->second = glGetUniformLocation(Id(), uniform);
    return entry->second;
}

// Leaving out LIT removes the light arithmetic from Backdrop altogether, where takesLight could
// only cancel its effect. FLAT exists in Shape alone, so only there does edgeColor have a location
// and the vertex tint go unused.
Programs::Programs()
    : Mesh(programs::MeshVertex, programs::MeshFragment, "#define LIT\n"),
      TexturedMesh(programs::MeshVertex, programs::MeshFragment, "#define LIT\n#define TEXTURED\n"),
      Backdrop(programs::MeshVertex, programs::MeshFragment, "#define TEXTURED\n"),
      Shape(programs::MeshVertex, programs::MeshFragment, "#define FLAT\n"),
      Batch(programs::BatchVertex, programs::BatchFragment),
      GreyedBatch(programs::BatchVertex, programs::BatchFragment, "#define GREYED\n"),
      ScreenPass(programs::ScreenPassVertex, programs::ScreenPassFragment)
{
}
} // namespace engine::gl
