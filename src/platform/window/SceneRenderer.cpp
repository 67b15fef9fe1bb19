/*
 * Draws one frame of the game's world with OpenGL. Draw gathers the renderers of two scenes,
 * Collect sorts meshes into opaque, transparent and held items, and BuildBatches turns those into
 * instance ranges in one shared buffer. The passes then run in a fixed order: shadow map, solid
 * meshes, sky, blended meshes and lines, glows, and last what the camera carries. Later passes
 * lean on earlier ones, since DrawBlended and DrawHeld reuse the uniforms DrawSolid stored in the
 * scene program. Meshes are uploaded once and kept, the procedural ones in a cache keyed by their
 * shape.
 */
#include "platform/window/SceneRenderer.h"

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/RenderSettings.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Sprite.h"
#include "platform/window/PrimitiveMesh.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace islands {

namespace {

// Shared by the sky and the fog, so far things fade into the very sky behind them.
#define ISLANDS_SKY_GLSL                             \
    "uniform vec3 uHorizon;\n"                       \
    "uniform vec3 uZenith;\n"                        \
    "vec3 skyColor(vec3 dir) {\n"                    \
    "    float up = clamp(dir.y, 0.0, 1.0);\n"       \
    "    return mix(uHorizon, uZenith, sqrt(up));\n" \
    "}\n"

// Facets are flat, so their light is the same all over them: the vertices work it out and
// the pixels only look up the shadow and the fog. Large surfaces vary their colour with
// where they lie, each shape darkens towards its foot (the light its own lower parts and the
// ground keep from it), edges turned from the eye catch a rim of sky light, and the crowns of
// trees sway.
constexpr const char* VertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aTint;
// Each drawn copy of a mesh: where it stands, its two colours, and its shape's lowest and
// highest point with how much its crown sways.
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iColor2;
layout(location = 9) in vec3 iShape;
layout(location = 10) in mat3 iNormal;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uSun;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform vec3 uCameraPos;
uniform float uTime;
out vec3 vAmbient;
out float vAlpha;
out vec3 vSunlit;
out vec3 vWorld;
out vec4 vShadow;
out float vBias;
void main() {
    vec2 height = iShape.xy;
    vec4 world = iModel * vec4(aPosition, 1.0);
    if (iShape.z > 0.0 && aTint > 0.5) {
        float reach = max(aPosition.y - height.x, 0.0) * iShape.z;
        world.xz += vec2(sin(uTime * 1.7 + world.x * 0.35 + world.z * 0.2),
                         cos(uTime * 1.3 + world.z * 0.3)) * reach;
    }
    vWorld = world.xyz;
    vec3 color = mix(iColor.rgb, iColor2.rgb, aTint);
    vAlpha = iColor.a;
    vShadow = uShadowMatrix * world;
    if (uLit != 0) {
        float patch = sin(world.x * 0.21 + sin(world.z * 0.17) * 2.0) *
                      sin(world.z * 0.23 + sin(world.x * 0.13) * 1.7);
        float fine = sin(world.x * 1.3 + world.z * 0.9) * sin(world.z * 1.1 - world.x * 0.7);
        color *= vec3(1.0 + 0.1 * patch + 0.04 * fine, 1.0 + 0.15 * patch + 0.04 * fine,
                      1.0 + 0.06 * patch);
        float up = height.y > height.x ? (aPosition.y - height.x) / (height.y - height.x) : 1.0;
        float occlusion = mix(0.62, 1.0, smoothstep(0.0, 0.55, up));
        vec3 n = normalize(iNormal * aNormal);
        // Sky light from above, warm bounce from the ground below.
        vAmbient = color * mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5) * occlusion;
        float facing = dot(n, -uLightDir);
        vSunlit = color * uSun * max(facing, 0.0) * mix(0.8, 1.0, occlusion);
        float rim = 1.0 - max(dot(n, normalize(uCameraPos - world.xyz)), 0.0);
        vAmbient += uSkyLight * (rim * rim * rim) * 0.22;
        // Facets turned from the sun need more bias than those facing it.
        vBias = 0.0015 + 0.003 * (1.0 - abs(facing));
    } else {
        vAmbient = color;
        vSunlit = vec3(0.0);
        vBias = 0.0;
    }
    gl_Position = uViewProj * world;
}
)";

// The version directive has to come before any other GLSL, so it is a literal of its own ahead of
// the shared sky text. A point outside the shadow map counts as fully lit, and unlit or
// sun-averted facets skip the look-up because their vSunlit is zero. Fog follows a smooth curve:
// with a range of 77 to 220, a point 148.5 away has fog 0.5 and is mixed half and half with the
// horizon.
constexpr const char* FragmentSource = "#version 330 core\n" ISLANDS_SKY_GLSL R"(
in vec3 vAmbient;
in vec3 vSunlit;
in vec3 vWorld;
in vec4 vShadow;
in float vBias;
in float vAlpha;
uniform vec2 uFogRange;
uniform vec3 uCameraPos;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
float sunlight() {
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // One filtered look-up compares four texels: soft enough edges at a software
    // renderer's price.
    return texture(uShadowMap, vec3(p.xy, p.z - vBias));
}
void main() {
    vec3 color = vAmbient;
    if (vSunlit != vec3(0.0)) color += vSunlit * sunlight();
    float d = distance(vWorld, uCameraPos);
    float fog = clamp((d - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    // What is far enough to fade lies near the horizon, whose colour it fades to.
    fragColor = vec4(mix(color, uHorizon, fog * fog * (3.0 - 2.0 * fog)), vAlpha);
}
)";

// A grid over the whole screen whose corners look up their rays' colours: the fragments only
// blend, which keeps the sky cheap on a software renderer.
constexpr int SkyColumns = 8, SkyRows = 36;
constexpr const char* SkyVertexSource = "#version 330 core\n" ISLANDS_SKY_GLSL R"(
uniform mat4 uInverse;
uniform vec3 uCamera;
uniform ivec2 uGrid;
out vec3 vColor;
void main() {
    int cell = gl_VertexID / 6;
    int corner = gl_VertexID % 6;
    // Two triangles a cell: (0,0) (1,0) (1,1), (0,0) (1,1) (0,1).
    ivec2 offset = ivec2(corner == 1 || corner == 2 || corner == 4 ? 1 : 0,
                         corner == 2 || corner == 4 || corner == 5 ? 1 : 0);
    ivec2 at = ivec2(cell % uGrid.x, cell / uGrid.x) + offset;
    vec2 ndc = vec2(at) / vec2(uGrid) * 2.0 - 1.0;
    vec4 far = uInverse * vec4(ndc, 1.0, 1.0);
    vColor = skyColor(normalize(far.xyz / far.w - uCamera));
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

constexpr const char* SkyFragmentSource = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)";

// Locations 0 and 3 match the scene shader's, so DrawBatches can feed both programs from the same
// vertex arrays.
constexpr const char* DepthVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * iModel * vec4(aPosition, 1.0);
}
)";

// The shadow framebuffer has no colour attachment, so there is nothing to output; depth is written
// by the fixed part of the pipeline.
constexpr const char* DepthFragmentSource = R"(#version 330 core
void main() {}
)";

// Sprites and particles: camera-facing quads, each a soft round glow in its own colour.
constexpr const char* GlowVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

constexpr const char* GlowFragmentSource = "#version 330 core\n" ISLANDS_SKY_GLSL R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCameraPos;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    if (r > 1.0) discard;
    // Solid in the middle, soft at the rim, a touch brighter at the heart.
    float glow = 1.0 - smoothstep(0.55, 1.0, r);
    vec3 color = vColor.rgb * (1.15 - 0.3 * r);
    vec3 toEye = vWorld - uCameraPos;
    float d = length(toEye);
    float fog = clamp((d - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    fragColor = vec4(mix(color, skyColor(toEye / max(d, 1e-4)), fog), vColor.a * glow);
}
)";

// The shadow map's size, and how far around the viewer it reaches (metres each way).
constexpr int ShadowSize = 1024;
// The map spans 60 metres over 1024 texels, about 6 cm each, so a longer reach makes shadows
// coarser unless ShadowSize grows with it. NearFocus derives its culling distance from this value
// too.
constexpr float ShadowReach = 30.0f;

// Returns 0 on failure, which OpenGL never uses as the name of a real shader, so Link can test the
// result as a flag. A compiler message longer than the buffer is cut short but still ends in a
// null.
GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        Log::Error("Window: a shader did not compile: {}", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Describes PrimitiveMesh::Vertex to whichever vertex array is bound, reading from whichever array
// buffer is bound, so the caller must bind both first. Locations 0 to 2 must agree with the scene
// shader's inputs.
void SetupAttributes() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveMesh::Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveMesh::Vertex),
                          reinterpret_cast<void*>(offsetof(PrimitiveMesh::Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(PrimitiveMesh::Vertex),
                          reinterpret_cast<void*>(offsetof(PrimitiveMesh::Vertex, tint)));
}

// The transform's scale is left out on purpose of the view: a scaled camera object must not
// stretch what it sees. The rotation applies first, then the move.
glm::mat4 Rigid(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
}

// Both stages are compiled before either is checked, so one failed run logs the errors of both.
// Returns 0 when compiling or linking fails.
GLuint Link(const char* vertex, const char* fragment, const char* what) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            Log::Error("Window: the {} shader did not link.", what);
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A shader attached to a program is only marked for deletion here and lives until that program
    // goes, so this is right after success as well as after failure.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return program;
}

}  // namespace

// Builds the four programs as a set: if one is missing, the others are deleted and every handle is
// zeroed. Draw can then judge them all by testing _program alone.
bool SceneRenderer::BuildShaders() {
    _program = Link(VertexSource, FragmentSource, "scene");
    _skyProgram = Link(SkyVertexSource, SkyFragmentSource, "sky");
    _depthProgram = Link(DepthVertexSource, DepthFragmentSource, "shadow");
    _glowProgram = Link(GlowVertexSource, GlowFragmentSource, "glow");
    if (!_program || !_skyProgram || !_depthProgram || !_glowProgram) {
        for (std::uint32_t* p : {&_program, &_skyProgram, &_depthProgram, &_glowProgram}) {
            if (*p) glDeleteProgram(*p);
            *p = 0;
        }
        return false;
    }
    // A uniform the GLSL compiler dropped as unused yields location -1, and setting that location
    // is silently ignored, so no look-up here needs a check.
    auto at = [](GLuint program, const char* name) { return glGetUniformLocation(program, name); };
    _uViewProj = at(_program, "uViewProj");
    _uLit = at(_program, "uLit");
    _uLightDir = at(_program, "uLightDir");
    _uSun = at(_program, "uSun");
    _uSkyLight = at(_program, "uSkyLight");
    _uGroundLight = at(_program, "uGroundLight");
    _uFogRange = at(_program, "uFogRange");
    _uCameraPos = at(_program, "uCameraPos");
    _uShadowMatrix = at(_program, "uShadowMatrix");
    _uShadowMap = at(_program, "uShadowMap");
    _uTime = at(_program, "uTime");
    _uSkyInverse = at(_skyProgram, "uInverse");
    _uSkyCamera = at(_skyProgram, "uCamera");
    // Uniform values are stored in their program and last until it is linked again, so constants
    // such as the grid's size are set once. glUniform writes to the program in use, hence the
    // glUseProgram before each.
    glUseProgram(_skyProgram);
    glUniform2i(at(_skyProgram, "uGrid"), SkyColumns, SkyRows);
    _uDepthViewProj = at(_depthProgram, "uViewProj");
    _uGlowViewProj = at(_glowProgram, "uViewProj");
    _uGlowCamera = at(_glowProgram, "uCameraPos");
    _uGlowFog = at(_glowProgram, "uFogRange");
    // These three include the shared sky text and so declare its two colours; the depth program
    // does not.
    for (GLuint program : {_program, _skyProgram, _glowProgram}) {
        glUseProgram(program);
        glUniform3fv(at(program, "uHorizon"), 1, glm::value_ptr(HorizonColor));
        glUniform3fv(at(program, "uZenith"), 1, glm::value_ptr(ZenithColor));
    }
    glUseProgram(_program);
    // The shadow sampler reads texture unit 0, the unit DrawSolid and DrawHeld bind the shadow
    // texture to.
    glUniform1i(_uShadowMap, 0);
    glUseProgram(0);
    return true;
}

// Needs a current OpenGL context. If the shaders fail, the rest of the set-up is skipped, and Draw
// clears the screen and goes no further.
SceneRenderer::SceneRenderer() {
    if (!BuildShaders()) return;
    // Slot k holds the mesh of the kind whose value is k, which is how MeshFor indexes the array.
    for (std::size_t k = 0; k < _meshes.size(); ++k)
        _meshes[k] = Upload(PrimitiveMesh::Build(static_cast<MeshKind>(k)));
    glGenVertexArrays(1, &_dynVao);
    glBindVertexArray(_dynVao);
    glGenBuffers(1, &_dynVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _dynVbo);
    // Just the three per-vertex attributes are enabled on this array. The per-copy ones stay
    // disabled, so the shader takes their constant values, which DrawDynamic sets before it draws.
    SetupAttributes();
    // No attribute is pointed at this buffer yet; PointInstances does that for each batch as it is
    // drawn.
    glGenBuffers(1, &_instanceVbo);
    // The sky has no attributes, but a core profile refuses to draw without a vertex array bound,
    // so it gets an empty one.
    glGenVertexArrays(1, &_skyVao);
    glGenVertexArrays(1, &_glowVao);
    glBindVertexArray(_glowVao);
    glGenBuffers(1, &_glowVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _glowVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GlowVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GlowVertex),
                          reinterpret_cast<void*>(offsetof(GlowVertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(GlowVertex),
                          reinterpret_cast<void*>(offsetof(GlowVertex, color)));
    glBindVertexArray(0);

    glGenTextures(1, &_shadowTexture);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, ShadowSize, ShadowSize, 0,
                 GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A sampler2DShadow needs comparison mode. The look-up then compares the given depth with the
    // stored one and yields 1 when it is less than or equal, meaning nothing nearer to the sun
    // covers the point. With linear filtering the results of neighbouring texels are blended,
    // which softens the edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
    // With no colour attachment, the draw and read buffers are switched off; some OpenGL versions
    // would otherwise report the framebuffer as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    // A zero _shadowFbo is the flag for running without shadows: Collect then marks no casters and
    // Draw skips the shadow pass. The texture is kept, since the scene passes still bind it.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("Window: no shadow map on this OpenGL; drawing without shadows.");
        glDeleteFramebuffers(1, &_shadowFbo);
        _shadowFbo = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Copies a mesh into static GPU buffers and returns their handles, which the destructor frees. It
// leaves no vertex array bound, so later buffer bindings cannot alter the new mesh.
SceneRenderer::GpuMesh SceneRenderer::Upload(const PrimitiveMesh& mesh) {
    GpuMesh gpu;
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(PrimitiveMesh::Vertex)),
                 mesh.Vertices().data(), GL_STATIC_DRAW);
    glGenBuffers(1, &gpu.ibo);
    // The index buffer's binding is recorded in the vertex array, so it must be bound while the
    // mesh's array is, and must not be unbound before it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    SetupAttributes();
    // Ten locations carry per-copy data: four matrix columns (3 to 6), two colours (7 and 8), the
    // shape (9) and three normal-matrix columns (10 to 12). A divisor of 1 advances them once per
    // copy instead of once per vertex. Their pointers are not set here, so drawing this array
    // without PointInstances first would have no source for them.
    for (GLuint location = 3; location <= 12; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    gpu.indexCount = static_cast<int>(mesh.Indices().size());
    const Bounds extent = mesh.Extent();
    // The lowest and highest point in the mesh's own space, from which the vertex shader works out
    // the darkening towards the foot and how far a crown sways.
    if (!extent.Empty()) gpu.height = {extent.Min.y, extent.Max.y};
    glBindVertexArray(0);
    return gpu;
}

// Finds the GPU mesh for a renderer, building a procedural one on first use. Collect keeps the
// address of the result in its items, so the cache must not move its elements when it grows.
const SceneRenderer::GpuMesh& SceneRenderer::MeshFor(const MeshRenderer& renderer) {
    if (!IsProcedural(renderer.Mesh())) return _meshes[static_cast<std::size_t>(renderer.Mesh())];
    const ShapeParams& p = renderer.GetShapeParams();
    // The key holds each input that shapes the geometry. The second colour is left out because it
    // travels with each copy, so two trees that differ in colour alone share a mesh. Sizes are
    // compared exactly, so a shape whose size changes a little every frame would add a new mesh
    // every frame.
    const ShapeKey key{static_cast<int>(renderer.Mesh()),
                       renderer.ShapeSeed(),
                       p.size.x,
                       p.size.y,
                       p.size.z,
                       p.roughness,
                       p.facets};
    auto it = _shapes.find(key);
    if (it == _shapes.end()) {
        // Made the first time it is seen (the scene's load), then kept for the window's life.
        it = _shapes
                 .emplace(key,
                          Upload(PrimitiveMesh::Build(renderer.Mesh(), renderer.ShapeSeed(), p)))
                 .first;
    }
    return it->second;
}

// The OpenGL context must still be current here, as every handle belongs to it.
SceneRenderer::~SceneRenderer() {
    auto release = [](GpuMesh& m) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteVertexArrays(1, &m.vao);
    };
    for (GpuMesh& m : _meshes) release(m);
    for (auto& [key, m] : _shapes) release(m);
    glDeleteBuffers(1, &_dynVbo);
    glDeleteBuffers(1, &_instanceVbo);
    glDeleteVertexArrays(1, &_dynVao);
    glDeleteVertexArrays(1, &_skyVao);
    glDeleteBuffers(1, &_glowVbo);
    glDeleteVertexArrays(1, &_glowVao);
    if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
    if (_shadowTexture) glDeleteTextures(1, &_shadowTexture);
    for (std::uint32_t p : {_program, _skyProgram, _depthProgram, _glowProgram})
        if (p) glDeleteProgram(p);
}

// Turns world positions into eye positions. A point 5 metres ahead of an unturned camera at the
// origin comes out at z = -5, which OpenGL takes as in front.
glm::mat4 SceneRenderer::ViewMatrix(const Camera& camera) {
    // The game looks down +Z with +X right; GL's eye looks down -Z, so Z is flipped.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) *
           glm::inverse(Rigid(camera.GetObject().GetTransform()));
}

glm::mat4 SceneRenderer::ProjectionMatrix(const Camera& camera, float aspect) {
    return ProjectionMatrix(camera, aspect, camera.FieldOfView());
}

// The angle is in degrees and vertical. Its limits keep the tangent of half the angle away from
// zero at 0 and from infinity at 180, either of which would ruin the matrix. The aspect must not
// be zero; Draw checks the size before it divides.
glm::mat4 SceneRenderer::ProjectionMatrix(const Camera& camera, float aspect, float fieldOfView) {
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect,
                            camera.NearClip(), camera.FarClip());
}

namespace {

// The per-copy attributes of a mesh's vertex array, read from the instance buffer at `first`.
void PointInstances(std::size_t first) {
    using Instance = SceneRenderer::Instance;
    // With a buffer bound, OpenGL reads this pointer argument as a byte offset. Starting at
    // `first` whole instances in is what selects a batch, since OpenGL 3.3 has no draw call that
    // takes a first instance.
    const auto at = [first](std::size_t offset) {
        return reinterpret_cast<void*>(first * sizeof(Instance) + offset);
    };
    // A matrix input takes one location per column, so the model matrix goes in as four vectors.
    for (int column = 0; column < 4; ++column)
        glVertexAttribPointer(static_cast<GLuint>(3 + column), 4, GL_FLOAT, GL_FALSE,
                              sizeof(Instance),
                              at(offsetof(Instance, model) + sizeof(glm::vec4) * column));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          at(offsetof(Instance, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          at(offsetof(Instance, color2)));
    glVertexAttribPointer(9, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          at(offsetof(Instance, shape)));
    for (int column = 0; column < 3; ++column)
        glVertexAttribPointer(static_cast<GLuint>(10 + column), 3, GL_FLOAT, GL_FALSE,
                              sizeof(Instance),
                              at(offsetof(Instance, normal) + sizeof(glm::vec3) * column));
}

}  // namespace

// Appends to _batches and _instances, so one list's ranges follow another's in the same buffer.
// For the items A, B, A, grouping gives two batches, A twice and B once; without it there are
// three, because joining the two As would draw one of them out of turn.
void SceneRenderer::Batch(const std::vector<const Item*>& items, bool grouped) {
    // Copies of one mesh go out in one draw: grouped, each mesh's copies in the order its
    // first copy came; otherwise only neighbours in the list (their order matters) join.
    std::vector<const Item*> order;
    if (grouped) {
        std::map<const GpuMesh*, std::vector<const Item*>> byMesh;
        // The map is ordered by address, which says nothing of distance; this list keeps the
        // near-to-far order in which the meshes turned up.
        std::vector<const GpuMesh*> firstSeen;
        for (const Item* item : items) {
            auto& copies = byMesh[item->mesh];
            if (copies.empty()) firstSeen.push_back(item->mesh);
            copies.push_back(item);
        }
        for (const GpuMesh* mesh : firstSeen)
            order.insert(order.end(), byMesh[mesh].begin(), byMesh[mesh].end());
    } else {
        order = items;
    }
    for (std::size_t i = 0; i < order.size();) {
        std::size_t end = i + 1;
        while (end < order.size() && order[end]->mesh == order[i]->mesh) ++end;
        // The range's start is read before its copies are appended, so it names the first of them.
        _batches.push_back({order[i]->mesh, _instances.size(), static_cast<int>(end - i)});
        for (std::size_t k = i; k < end; ++k) {
            const Item& item = *order[k];
            // The normals' matrix once a copy, not once a vertex.
            _instances.push_back({item.model, item.color, item.color2,
                                  glm::vec3(item.mesh->height, item.sway),
                                  glm::transpose(glm::inverse(glm::mat3(item.model)))});
        }
        i = end;
    }
}

// Rewrites the instance buffer for the frame from Collect's four lists. Each list is sorted before
// pointers into it are taken, since sorting moves the items under them.
void SceneRenderer::BuildBatches() {
    _instances.clear();
    _batches.clear();
    // Near things first: what they hide is never shaded. Blended ones far to near.
    std::sort(_opaque.begin(), _opaque.end(),
              [](const Item& a, const Item& b) { return a.distance < b.distance; });
    std::sort(_transparent.begin(), _transparent.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
    std::vector<const Item*> list;
    // Notes which batches a list produced as a half-open range. An empty list gives equal ends,
    // and drawing such a range does nothing.
    const auto add = [&](std::pair<std::size_t, std::size_t>& range, bool grouped) {
        range.first = _batches.size();
        Batch(list, grouped);
        range.second = _batches.size();
        list.clear();
    };
    // Casters outside the view carry a negative alpha from Collect and are passed over here, but
    // still enter the shadow list below. An item that is both seen and casting is written to the
    // buffer twice, once for each list.
    for (const Item& item : _opaque)
        if (item.color.a > 0.0f) list.push_back(&item);
    add(_solidBatches, true);
    for (const Item& item : _opaque)
        if (item.castsShadow) list.push_back(&item);
    add(_shadowBatches, true);
    for (const Item& item : _transparent) list.push_back(&item);
    add(_blendedBatches, false);
    // Held things far to near too: the tank shows through its glass.
    std::sort(_held.begin(), _held.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
    for (const Item& item : _held) list.push_back(&item);
    add(_heldBatches, false);
    // Uploaded in one go after the last range is known, so no pass has to touch the data again.
    // Giving the buffer new storage each frame lets the driver avoid waiting for draws that still
    // read the old.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(Instance)),
                 _instances.data(), GL_STREAM_DRAW);
}

// Draws the batches from `from` up to but not including `to` with whatever program the caller has
// in use, which is how the shadow and scene passes share it.
void SceneRenderer::DrawBatches(std::size_t from, std::size_t to) {
    // Attribute pointers remember the array buffer bound at the moment they are set, so the
    // instance buffer must be bound before PointInstances runs.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    for (std::size_t b = from; b < to; ++b) {
        const BatchRange& batch = _batches[b];
        glBindVertexArray(batch.mesh->vao);
        PointInstances(batch.first);
        glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                batch.count);
        ++_stats.drawCalls;
        _stats.triangles += static_cast<std::int64_t>(batch.mesh->indexCount / 3) * batch.count;
    }
}

// Draws loose world-space triangles in one flat colour. The scene program must be in use with its
// matrices set. It leaves uLit at 0, so a lit pass that follows has to set it back to 1.
void SceneRenderer::DrawDynamic(const std::vector<glm::vec3>& triangles, const glm::vec4& color) {
    if (triangles.empty()) return;
    std::vector<PrimitiveMesh::Vertex> vertices;
    vertices.reserve(triangles.size());
    for (const glm::vec3& p : triangles) vertices.push_back({p, glm::vec3(0, 1, 0)});
    glBindVertexArray(_dynVao);
    glBindBuffer(GL_ARRAY_BUFFER, _dynVbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(vertices.size() * sizeof(PrimitiveMesh::Vertex)),
                 vertices.data(), GL_STREAM_DRAW);
    // One copy, unlit, where it stands: the attributes' constant values.
    for (int column = 0; column < 4; ++column)
        glVertexAttrib4f(static_cast<GLuint>(3 + column), column == 0, column == 1, column == 2,
                         column == 3);
    // Both colours are the same, so the tint makes no difference, and the zero shape below
    // switches off the sway.
    glVertexAttrib4fv(7, glm::value_ptr(color));
    glVertexAttrib4fv(8, glm::value_ptr(color));
    glVertexAttrib3f(9, 0.0f, 0.0f, 0.0f);
    for (int column = 0; column < 3; ++column)
        glVertexAttrib3f(static_cast<GLuint>(10 + column), column == 0, column == 1, column == 2);
    glUniform1i(_uLit, 0);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++_stats.drawCalls;
    _stats.triangles += static_cast<std::int64_t>(vertices.size() / 3);
}

// Depth writes are off while the sky is drawn and the usual depth state is put back at the end.
// The test has to allow equal depths, because the sky lies exactly on the cleared value and a
// strict test would reject it everywhere.
void SceneRenderer::DrawSky(const glm::mat4& viewProj, const glm::vec3& camPos) {
    // Drawn after the solid world at the far plane, so only the pixels nothing covers are
    // shaded.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glUseProgram(_skyProgram);
    // Takes screen corners on the far plane back to the world, where the shader subtracts the
    // eye's position to get a viewing ray.
    const glm::mat4 inverse = glm::inverse(viewProj);
    glUniformMatrix4fv(_uSkyInverse, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(_uSkyCamera, 1, glm::value_ptr(camPos));
    glBindVertexArray(_skyVao);
    // 8 by 36 cells of two triangles come to 576 triangles, or 1728 vertices.
    glDrawArrays(GL_TRIANGLES, 0, SkyColumns * SkyRows * 6);
    ++_stats.drawCalls;
    _stats.triangles += SkyColumns * SkyRows * 2;
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

// Fills the shadow map and returns the matrix from world space to its texture coordinates and
// depth. It changes the viewport, which the caller must restore, and relies on BuildBatches having
// filled the shadow range.
glm::mat4 SceneRenderer::DrawShadows(const glm::vec3& focus, const glm::vec3& lightDir) {
    // The sun looks at the ground around the viewer; its square is moved in whole texels so
    // shadow edges hold still while the player walks.
    const glm::vec3 up = std::abs(lightDir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The light's view stays at the world's origin and the projection moves instead. For a fixed
    // light direction this keeps the texel grid still in the world, which the rounding below
    // depends on.
    glm::mat4 view = glm::lookAt(glm::vec3(0.0f), lightDir, up);
    // A texel is 60 / 1024 = 0.0586 metres. A centre at x = 10 is 170.67 texels along, so it drops
    // to 170 of them, 9.961, and stays there until the viewer has moved on by a whole texel.
    const float texel = 2.0f * ShadowReach / static_cast<float>(ShadowSize);
    glm::vec3 center = glm::vec3(view * glm::vec4(focus, 1.0f));
    center.x = std::floor(center.x / texel) * texel;
    center.y = std::floor(center.y / texel) * texel;
    // The near and far planes are distances along the light's direction, hence the minus sign on
    // z. They reach 120 metres to each side of the focus, so tall casters well outside the lit
    // square's depth still count.
    const glm::mat4 proj =
        glm::ortho(center.x - ShadowReach, center.x + ShadowReach, center.y - ShadowReach,
                   center.y + ShadowReach, -center.z - 120.0f, -center.z + 120.0f);
    const glm::mat4 lightViewProj = proj * view;

    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glViewport(0, 0, ShadowSize, ShadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(_depthProgram);
    glUniformMatrix4fv(_uDepthViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    DrawBatches(_shadowBatches.first, _shadowBatches.second);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Depth in 0..1 and texture coordinates in 0..1.
    const glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                           glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    return bias * lightViewProj;
}

namespace {

// Whether a world box may show in the view: not wholly outside one side of the frustum.
bool InView(const Bounds& b, const glm::mat4& viewProj) {
    if (b.Empty()) return false;
    // Counts, for each of the six planes, how many corners lie beyond it. The box is dropped when
    // one plane has all eight. Comparing with w before the perspective divide keeps corners behind
    // the eye from flipping over to the front. A big box near a frustum edge may be kept though it
    // does not show, which costs a draw but loses nothing.
    int outside[6] = {};
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 p((i & 1) ? b.Max.x : b.Min.x, (i & 2) ? b.Max.y : b.Min.y,
                          (i & 4) ? b.Max.z : b.Min.z);
        const glm::vec4 c = viewProj * glm::vec4(p, 1.0f);
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
    }
    for (int n : outside)
        if (n == 8) return false;
    return true;
}

// Whether a world box reaches into the shadow map's square around `focus`.
bool NearFocus(const Bounds& b, const glm::vec3& focus) {
    // Measured to the box's closest point, not its centre, so a large island counts as soon as its
    // edge is within 36 metres; a focus inside the box gives 0.
    const glm::vec3 nearest = glm::clamp(focus, b.Min, b.Max);
    return glm::distance(nearest, focus) < ShadowReach * 1.2f;
}

}  // namespace

// Renders a whole frame to the window. The view and field of view come from the caller, while the
// clip planes, and what counts as held, come from the main camera.
void SceneRenderer::Draw(Engine& engine, glm::ivec2 size, const glm::mat4& viewMatrix,
                         float fieldOfView) {
    _stats = {};
    glViewport(0, 0, size.x, size.y);
    glClearColor(HorizonColor.r, HorizonColor.g, HorizonColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Camera* camera = Camera::Main();
    // The clear comes first, so without a camera or shaders the window still shows the plain
    // horizon colour. The size test also protects the division for the aspect.
    if (!_program || !camera || size.x <= 0 || size.y <= 0) return;

    View view;
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    view.viewProj = ProjectionMatrix(*camera, aspect, fieldOfView) * viewMatrix;
    // The inverse of the view holds the eye's axes in columns 0 to 2 and its position in column 3.
    const glm::mat4 eye = glm::inverse(viewMatrix);
    view.camPos = glm::vec3(eye[3]);
    // The view looks down -Z in GL's terms; rows of the eye matrix give the game's axes.
    view.camRight = glm::normalize(glm::vec3(eye[0]));
    view.camUp = glm::normalize(glm::vec3(eye[1]));
    view.camForward = -glm::normalize(glm::vec3(eye[2]));
    // Far chunks fade out well before the far plane cuts them off.
    view.fogEnd = std::min(camera->FarClip(), 220.0f);
    // The way the sunlight travels, so it points down; the shader negates it before comparing it
    // with a normal.
    view.lightDir = glm::normalize(glm::vec3(-0.45f, -1.0f, 0.35f));
    // Centring the shadow map 12 metres ahead, level with the eye, spends more of it on what is in
    // front. Looking straight down, the forward part vanishes and the focus falls back to the eye.
    view.focus = view.camPos + glm::vec3(view.camForward.x, 0.0f, view.camForward.z) * 12.0f;

    std::vector<SpriteRenderer*> sprites;
    std::vector<LineRenderer*> lines;
    _meshRenderers.clear();
    for (Scene* scene : {&engine.PersistentScene(), &engine.ActiveScene()}) {
        scene->FindComponents(_meshRenderers);
        scene->FindComponents(sprites);
        scene->FindComponents(lines);
    }
    // Collecting comes before batching, and batching before any pass, since the shadow pass
    // already reads the batch ranges and the instance buffer.
    Collect(*camera, view);
    BuildBatches();
    glm::mat4 shadowMatrix = glm::translate(glm::mat4(1.0f), glm::vec3(-10.0f));
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    if (_shadowFbo) {
        // Depth pushed back by the facets' slope, so a lit facet does not shadow itself.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);
        shadowMatrix = DrawShadows(view.focus, view.lightDir);
        glDisable(GL_POLYGON_OFFSET_FILL);
        // The shadow pass left the viewport at the map's own size.
        glViewport(0, 0, size.x, size.y);
    }
    DrawSolid(engine, view, shadowMatrix);
    DrawBlended(view, lines);
    DrawGlows(engine, view, sprites);
    // Depth writes have been off since the blended pass. They must be on again before DrawHeld,
    // because clearing the depth buffer obeys the same mask and would otherwise do nothing.
    glDepthMask(GL_TRUE);
    DrawHeld();
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

// Decides for each mesh whether it is seen, whether it casts a shadow, and which list it joins. A
// mesh that is neither seen nor casting is dropped before its matrix and GPU mesh are looked up.
void SceneRenderer::Collect(const Camera& camera, const View& view) {
    _opaque.clear();
    _transparent.clear();
    _held.clear();
    for (const MeshRenderer* r : _meshRenderers) {
        if (!r->IsActiveAndEnabled() || r->Color().a <= 0.0f) continue;
        const Transform& t = r->GetObject().GetTransform();
        const Bounds world = r->WorldBounds();
        const bool seen = InView(world, view.viewProj);
        // What the camera carries (the tool in hand) would throw its shadow far from where
        // it seems to be, and is drawn on its own over the world.
        const bool held = r->GetObject().IsChildOf(camera.GetObject());
        if (held && !seen) continue;
        // A plane (the sea) has nothing above it to shade.
        const bool shades = _shadowFbo && r->CastsShadows() && r->Color().a >= 1.0f &&
                            r->Mesh() != MeshKind::Plane && NearFocus(world, view.focus) && !held;
        if (!seen && !shades) continue;
        glm::mat4 model = t.LocalToWorld();
        // The unit box is stretched to the local bounds. For bounds from (0,0,0) to (2,4,2) the
        // centre is (1,2,1) and the size (2,4,2), so the box's corner at -0.5 lands on 0 and the
        // one at 0.5 on the far corner.
        if (r->Mesh() == MeshKind::Authored) {
            const Bounds local = r->LocalBounds();
            model = model * glm::translate(glm::mat4(1.0f), local.Center()) *
                    glm::scale(glm::mat4(1.0f), local.Size());
        }
        // The second colour keeps the renderer's alpha, so a fading shape fades whole.
        const glm::vec4 second(glm::vec3(r->GetShapeParams().secondColor), r->Color().a);
        // A crown sways a few centimetres for each metre above the tree's foot.
        const float sway = r->Mesh() == MeshKind::Tree ? 0.035f : 0.0f;
        // The distance is to the object's origin, not its nearest surface, and serves to sort the
        // lists.
        Item item{&MeshFor(*r), model, r->Color(), second, glm::distance(view.camPos, t.Position()),
                  shades,       sway};
        if (held) {
            // Held things go in one list whatever their alpha; DrawHeld draws them together with
            // blending on.
            _held.push_back(item);
        } else if (r->Color().a < 1.0f) {
            if (seen) _transparent.push_back(item);
        } else {
            // Casters out of sight are kept for the shadow pass only.
            if (!seen) item.color.a = -1.0f;
            _opaque.push_back(item);
        }
    }
}

// Sets the scene program's uniforms for the whole frame, then draws the opaque meshes and the sky
// behind them.
void SceneRenderer::DrawSolid(Engine& engine, const View& view, const glm::mat4& shadowMatrix) {
    const glm::vec3 ambient(engine.Service<RenderSettings>().AmbientLight());
    // ViewMatrix mirrors Z, which reverses the winding of triangles, and the strips made for lines
    // follow the camera, so both faces are drawn.
    glDisable(GL_CULL_FACE);
    // Opaque meshes have alpha 1 and so replace what is behind them even with blending on; it
    // stays on for the passes that follow.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glUniformMatrix4fv(_uViewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniformMatrix4fv(_uShadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    glUniform3fv(_uLightDir, 1, glm::value_ptr(view.lightDir));
    glUniform3fv(_uSun, 1, glm::value_ptr(glm::vec3(1.0f, 0.94f, 0.82f) * 0.8f));
    glUniform3fv(_uSkyLight, 1, glm::value_ptr(ambient * glm::vec3(0.95f, 1.0f, 1.1f)));
    glUniform3fv(_uGroundLight, 1, glm::value_ptr(ambient * glm::vec3(0.62f, 0.55f, 0.48f)));
    // Fog starts at 35 per cent of its end: with the end at 220 it begins at 77.
    glUniform2f(_uFogRange, view.fogEnd * 0.35f, view.fogEnd);
    glUniform3fv(_uCameraPos, 1, glm::value_ptr(view.camPos));
    // Game time, so the crowns hold still while the game is paused and a replay sways alike.
    glUniform1f(_uTime, static_cast<float>(engine.GetTime().GameTime()));

    glUniform1i(_uLit, 1);
    DrawBatches(_solidBatches.first, _solidBatches.second);
    DrawSky(view.viewProj, view.camPos);
}

void SceneRenderer::DrawHeld() {
    if (_heldBatches.first == _heldBatches.second) return;
    // Only the held things' own depths count: nothing of the world comes in front of them.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The glow pass may have left another program in use. The matrices, light and fog set by
    // DrawSolid are still stored in this one, but DrawDynamic may have turned the lighting off.
    glUseProgram(_program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glUniform1i(_uLit, 1);
    DrawBatches(_heldBatches.first, _heldBatches.second);
}

void SceneRenderer::DrawBlended(const View& view, const std::vector<LineRenderer*>& lines) {
    // The sky pass left its own program in use; the uniforms DrawSolid set here still hold.
    glUseProgram(_program);
    // Sprites and lines face the camera, and blend, so they come after the solid world.
    glDepthMask(GL_FALSE);
    glUniform1i(_uLit, 1);
    DrawBatches(_blendedBatches.first, _blendedBatches.second);
    std::vector<glm::vec3> tris;
    for (const LineRenderer* l : lines) {
        if (!l->IsActiveAndEnabled() || l->PositionCount() < 2) continue;
        const glm::mat4 toWorld =
            l->UseWorldSpace() ? glm::mat4(1.0f) : l->GetObject().GetTransform().LocalToWorld();
        tris.clear();
        for (std::size_t i = 0; i + 1 < l->PositionCount(); ++i) {
            const glm::vec3 a = glm::vec3(toWorld * glm::vec4(l->Positions()[i], 1.0f));
            const glm::vec3 b = glm::vec3(toWorld * glm::vec4(l->Positions()[i + 1], 1.0f));
            // A direction square to both the segment and the line to the eye, so the strip turns
            // its flat side to the viewer. For a segment from (0,0,0) to (2,0,0) seen from
            // (0,0,-5), the cross product is (0,10,0); at a width of 0.2 the edges lie at y = -0.1
            // and 0.1.
            glm::vec3 side = glm::cross(b - a, view.camPos - a);
            // The cross product vanishes for a segment of no length or one seen exactly end on,
            // and normalizing it would give NaN.
            if (glm::dot(side, side) < 1e-12f) continue;
            side = glm::normalize(side) * (l->Width() * 0.5f);
            tris.insert(tris.end(), {a - side, b - side, b + side, a - side, b + side, a + side});
        }
        DrawDynamic(tris, l->Color());
    }
}

void SceneRenderer::DrawGlows(Engine& engine, const View& view,
                              const std::vector<SpriteRenderer*>& sprites) {
    // The particles are handed the frame's time step here, as part of drawing, so calling Draw
    // twice in a frame would hand it to them twice.
    _particles.Update(engine, engine.GetTime().DeltaTime());
    _glow.clear();
    // Adds a quad of two triangles spanned by the camera's right and up axes. The corner signs go
    // along with the positions, as the fragment shader measures its round edge from them.
    auto addGlow = [&](glm::vec3 c, glm::vec2 half, const glm::vec4& color) {
        const glm::vec3 u = view.camRight * half.x, v = view.camUp * half.y;
        const glm::vec2 k[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& corner : k)
            _glow.push_back({c + u * corner.x + v * corner.y, corner, color});
    };
    for (const SpriteRenderer* s : sprites) {
        if (!s->IsActiveAndEnabled()) continue;
        glm::vec4 color = s->Color();
        if (const Sprite* sprite = s->GetSprite()) color *= sprite->Color();
        const Transform& t = s->GetObject().GetTransform();
        // The lengths of the matrix's first two columns give the world scale along X and Y,
        // parents included. The object's rotation is dropped, since the quad faces the camera
        // anyway. A size of 2 at scale 1 becomes a half-extent of 2 * 0.5 * 1.25 = 1.25.
        const glm::vec2 scale(glm::length(glm::vec3(t.LocalToWorld()[0])),
                              glm::length(glm::vec3(t.LocalToWorld()[1])));
        // The glow's round edge falls inside the square, so it is drawn a little larger.
        addGlow(t.Position(), s->Size() * 0.5f * glm::max(scale, glm::vec2(1e-3f)) * 1.25f, color);
    }
    for (const ParticleField::Particle& p : _particles.Particles()) {
        const float half = p.CurrentSize() * 0.5f;
        if (half > 0.0f) addGlow(p.position, glm::vec2(half), p.CurrentColor());
    }
    if (_glow.empty()) return;
    glUseProgram(_glowProgram);
    glUniformMatrix4fv(_uGlowViewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniform3fv(_uGlowCamera, 1, glm::value_ptr(view.camPos));
    // The same range as the scene's fog, so glows and the meshes around them start and finish
    // fading at the same distances.
    glUniform2f(_uGlowFog, view.fogEnd * 0.35f, view.fogEnd);
    glBindVertexArray(_glowVao);
    glBindBuffer(GL_ARRAY_BUFFER, _glowVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_glow.size() * sizeof(GlowVertex)),
                 _glow.data(), GL_STREAM_DRAW);
    // Sprites and particles go out together in list order, without sorting by depth. Depth writes
    // are off, so one glow cannot cut a hole in another, while the depth test still lets solid
    // things hide them.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_glow.size()));
    ++_stats.drawCalls;
    _stats.triangles += static_cast<std::int64_t>(_glow.size() / 3);
}

}  // namespace islands
