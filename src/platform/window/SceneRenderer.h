#pragma once

#include "platform/render/MeshRenderer.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace islands {

class Camera;
class Engine;
class PrimitiveMesh;

/// Draws the scenes' renderers as they stand, through the main camera, with OpenGL 3.3
/// core: meshes as lit primitives (one directional light and the ambient colour), sprites
/// as camera-facing quads, lines as camera-facing strips, all fading into the sky with
/// distance. Reads the game, never changes it. Needs a current GL context for its whole life.
class SceneRenderer {
public:
    /// The sky, and the colour far things fade to.
    static constexpr glm::vec4 SkyColor{0.55f, 0.75f, 0.95f, 1.0f};

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// False (and logged) when the shaders did not build.
    bool Ready() const { return _program != 0; }
    /// Clears to the sky and draws the engine's active and persistent scenes on a
    /// framebuffer of that size in pixels.
    void Draw(Engine& engine, glm::ivec2 framebufferSize);

    /// The projection the window draws with: the camera's field of view and clip planes at
    /// the window's aspect, and a view looking down the camera's +Z.
    static glm::mat4 ViewMatrix(const Camera& camera);
    static glm::mat4 ProjectionMatrix(const Camera& camera, float aspect);

private:
    struct GpuMesh {
        std::uint32_t vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    struct Item {
        const GpuMesh* mesh;
        glm::mat4 model;
        glm::vec4 color;
        glm::vec4 color2;
        float distance;
    };
    // A procedural shape's kind, seed, size, roughness and facets.
    using ShapeKey = std::tuple<int, int, float, float, float, float, int>;

    static GpuMesh Upload(const PrimitiveMesh& mesh);
    const GpuMesh& MeshFor(const MeshRenderer& renderer);
    void DrawMesh(const GpuMesh& mesh, const glm::mat4& model, const glm::vec4& color,
                  const glm::vec4& color2, bool lit);
    void DrawDynamic(const std::vector<glm::vec3>& triangles, const glm::vec4& color);

    std::uint32_t _program = 0;
    int _uModel = -1, _uViewProj = -1, _uColor = -1, _uColor2 = -1, _uLit = -1, _uLightDir = -1,
        _uAmbient = -1, _uFogColor = -1, _uFogRange = -1, _uCameraPos = -1;
    std::array<GpuMesh, 6> _meshes{};
    std::map<ShapeKey, GpuMesh> _shapes;
    std::uint32_t _dynVao = 0, _dynVbo = 0;
    std::vector<Item> _opaque, _transparent;
};

}  // namespace islands
