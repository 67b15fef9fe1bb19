#include "platform/window/SceneRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderSettings.h"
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

constexpr const char* VertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aTint;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out float vTint;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vTint = aTint;
    vNormal = mat3(transpose(inverse(uModel))) * aNormal;
    gl_Position = uViewProj * world;
}
)";

constexpr const char* FragmentSource = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in float vTint;
uniform vec4 uColor;
uniform vec4 uColor2;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
    vec3 color = mix(uColor.rgb, uColor2.rgb, vTint);
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        // Both sides lit alike: content may mirror a mesh with a negative scale.
        float diffuse = abs(dot(n, -uLightDir));
        color *= uAmbient + vec3(0.75) * diffuse;
    }
    float fog = clamp((distance(vWorld, uCameraPos) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog), uColor.a);
}
)";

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

glm::mat4 Rigid(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
}

}  // namespace

SceneRenderer::SceneRenderer() {
    GLuint vs = Compile(GL_VERTEX_SHADER, VertexSource);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, FragmentSource);
    if (vs && fs) {
        _program = glCreateProgram();
        glAttachShader(_program, vs);
        glAttachShader(_program, fs);
        glLinkProgram(_program);
        GLint ok = 0;
        glGetProgramiv(_program, GL_LINK_STATUS, &ok);
        if (!ok) {
            Log::Error("Window: the scene shader did not link.");
            glDeleteProgram(_program);
            _program = 0;
        }
    }
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!_program) return;
    _uModel = glGetUniformLocation(_program, "uModel");
    _uViewProj = glGetUniformLocation(_program, "uViewProj");
    _uColor = glGetUniformLocation(_program, "uColor");
    _uColor2 = glGetUniformLocation(_program, "uColor2");
    _uLit = glGetUniformLocation(_program, "uLit");
    _uLightDir = glGetUniformLocation(_program, "uLightDir");
    _uAmbient = glGetUniformLocation(_program, "uAmbient");
    _uFogColor = glGetUniformLocation(_program, "uFogColor");
    _uFogRange = glGetUniformLocation(_program, "uFogRange");
    _uCameraPos = glGetUniformLocation(_program, "uCameraPos");

    for (std::size_t k = 0; k < _meshes.size(); ++k)
        _meshes[k] = Upload(PrimitiveMesh::Build(static_cast<MeshKind>(k)));
    glGenVertexArrays(1, &_dynVao);
    glBindVertexArray(_dynVao);
    glGenBuffers(1, &_dynVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _dynVbo);
    SetupAttributes();
    glBindVertexArray(0);
}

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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    SetupAttributes();
    gpu.indexCount = static_cast<int>(mesh.Indices().size());
    glBindVertexArray(0);
    return gpu;
}

const SceneRenderer::GpuMesh& SceneRenderer::MeshFor(const MeshRenderer& renderer) {
    if (!IsProcedural(renderer.Mesh())) return _meshes[static_cast<std::size_t>(renderer.Mesh())];
    const ShapeParams& p = renderer.GetShapeParams();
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

SceneRenderer::~SceneRenderer() {
    auto release = [](GpuMesh& m) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteVertexArrays(1, &m.vao);
    };
    for (GpuMesh& m : _meshes) release(m);
    for (auto& [key, m] : _shapes) release(m);
    glDeleteBuffers(1, &_dynVbo);
    glDeleteVertexArrays(1, &_dynVao);
    if (_program) glDeleteProgram(_program);
}

glm::mat4 SceneRenderer::ViewMatrix(const Camera& camera) {
    // The game looks down +Z with +X right; GL's eye looks down -Z, so Z is flipped.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) *
           glm::inverse(Rigid(camera.GetObject().GetTransform()));
}

glm::mat4 SceneRenderer::ProjectionMatrix(const Camera& camera, float aspect) {
    return glm::perspective(glm::radians(camera.FieldOfView()), aspect, camera.NearClip(),
                            camera.FarClip());
}

void SceneRenderer::DrawMesh(const GpuMesh& mesh, const glm::mat4& model, const glm::vec4& color,
                             const glm::vec4& color2, bool lit) {
    glUniformMatrix4fv(_uModel, 1, GL_FALSE, glm::value_ptr(model));
    glUniform4fv(_uColor, 1, glm::value_ptr(color));
    glUniform4fv(_uColor2, 1, glm::value_ptr(color2));
    glUniform1i(_uLit, lit ? 1 : 0);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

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
    const glm::mat4 identity(1.0f);
    glUniformMatrix4fv(_uModel, 1, GL_FALSE, glm::value_ptr(identity));
    glUniform4fv(_uColor, 1, glm::value_ptr(color));
    glUniform4fv(_uColor2, 1, glm::value_ptr(color));
    glUniform1i(_uLit, 0);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

void SceneRenderer::Draw(Engine& engine, glm::ivec2 size) {
    glViewport(0, 0, size.x, size.y);
    glClearColor(SkyColor.r, SkyColor.g, SkyColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Camera* camera = Camera::Main();
    if (!_program || !camera || size.x <= 0 || size.y <= 0) return;

    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    const glm::mat4 viewProj = ProjectionMatrix(*camera, aspect) * ViewMatrix(*camera);
    const Transform& camTransform = camera->GetObject().GetTransform();
    const glm::vec3 camPos = camTransform.Position();
    const glm::vec3 camUp = camTransform.Up();
    const glm::vec3 camRight = camTransform.Right();
    // Far chunks fade out well before the far plane cuts them off.
    const float fogEnd = std::min(camera->FarClip(), 220.0f);
    const glm::vec3 lightDir = glm::normalize(glm::vec3(-0.4f, -1.0f, 0.3f));
    const glm::vec4 ambient = engine.Service<RenderSettings>().AmbientLight();

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_program);
    glUniformMatrix4fv(_uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(_uLightDir, 1, glm::value_ptr(lightDir));
    glUniform3fv(_uAmbient, 1, glm::value_ptr(glm::vec3(ambient)));
    glUniform3fv(_uFogColor, 1, glm::value_ptr(glm::vec3(SkyColor)));
    glUniform2f(_uFogRange, fogEnd * 0.45f, fogEnd);
    glUniform3fv(_uCameraPos, 1, glm::value_ptr(camPos));

    _opaque.clear();
    _transparent.clear();
    std::vector<MeshRenderer*> meshes;
    std::vector<SpriteRenderer*> sprites;
    std::vector<LineRenderer*> lines;
    for (Scene* scene : {&engine.PersistentScene(), &engine.ActiveScene()}) {
        scene->FindComponents(meshes);
        scene->FindComponents(sprites);
        scene->FindComponents(lines);
    }
    for (const MeshRenderer* r : meshes) {
        if (!r->IsActiveAndEnabled() || r->Color().a <= 0.0f) continue;
        const Transform& t = r->GetObject().GetTransform();
        glm::mat4 model = t.LocalToWorld();
        if (r->Mesh() == MeshKind::Authored) {
            const Bounds local = r->LocalBounds();
            model = model * glm::translate(glm::mat4(1.0f), local.Center()) *
                    glm::scale(glm::mat4(1.0f), local.Size());
        }
        // The second colour keeps the renderer's alpha, so a fading shape fades whole.
        const glm::vec4 second(glm::vec3(r->GetShapeParams().secondColor), r->Color().a);
        Item item{&MeshFor(*r), model, r->Color(), second, glm::distance(camPos, t.Position())};
        (r->Color().a < 1.0f ? _transparent : _opaque).push_back(item);
    }
    for (const Item& item : _opaque)
        DrawMesh(*item.mesh, item.model, item.color, item.color2, true);

    // Sprites and lines face the camera, and blend, so they come after the solid world.
    glDepthMask(GL_FALSE);
    std::sort(_transparent.begin(), _transparent.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
    for (const Item& item : _transparent)
        DrawMesh(*item.mesh, item.model, item.color, item.color2, true);
    std::vector<glm::vec3> tris;
    for (const SpriteRenderer* s : sprites) {
        if (!s->IsActiveAndEnabled()) continue;
        glm::vec4 color = s->Color();
        if (const Sprite* sprite = s->GetSprite()) color *= sprite->Color();
        const Transform& t = s->GetObject().GetTransform();
        const glm::vec2 scale(glm::length(glm::vec3(t.LocalToWorld()[0])),
                              glm::length(glm::vec3(t.LocalToWorld()[1])));
        const glm::vec3 c = t.Position();
        const glm::vec3 u = camRight * (s->Size().x * 0.5f * std::max(scale.x, 1e-3f));
        const glm::vec3 v = camUp * (s->Size().y * 0.5f * std::max(scale.y, 1e-3f));
        tris = {c - u - v, c + u - v, c + u + v, c - u - v, c + u + v, c - u + v};
        DrawDynamic(tris, color);
    }
    for (const LineRenderer* l : lines) {
        if (!l->IsActiveAndEnabled() || l->PositionCount() < 2) continue;
        const glm::mat4 toWorld =
            l->UseWorldSpace() ? glm::mat4(1.0f) : l->GetObject().GetTransform().LocalToWorld();
        tris.clear();
        for (std::size_t i = 0; i + 1 < l->PositionCount(); ++i) {
            const glm::vec3 a = glm::vec3(toWorld * glm::vec4(l->Positions()[i], 1.0f));
            const glm::vec3 b = glm::vec3(toWorld * glm::vec4(l->Positions()[i + 1], 1.0f));
            glm::vec3 side = glm::cross(b - a, camPos - a);
            if (glm::dot(side, side) < 1e-12f) continue;
            side = glm::normalize(side) * (l->Width() * 0.5f);
            tris.insert(tris.end(), {a - side, b - side, b + side, a - side, b + side, a + side});
        }
        DrawDynamic(tris, l->Color());
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace islands
