#pragma once

#include "platform/render/MeshRenderer.h"
#include "platform/window/ParticleField.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace islands {

class Camera;
class Engine;
class LineRenderer;
class PrimitiveMesh;
class SpriteRenderer;

/// Draws the scenes' renderers as they stand, through the main camera, with OpenGL 3.3
/// core: a sky that shades from the horizon up, meshes lit by a sun that casts shadows (a
/// depth map around the viewer) and by a hemisphere of sky and ground light, sprites and the
/// particles of the scenes' emitters as soft camera-facing glows, lines as camera-facing
/// strips, all fading with distance into the horizon. Reads the game, never changes it.
/// Needs a current GL context for its whole life.
class SceneRenderer {
public:
    /// The sky at the horizon (and the fog) and straight up.
    static constexpr glm::vec3 HorizonColor{0.72f, 0.84f, 0.95f};
    static constexpr glm::vec3 ZenithColor{0.33f, 0.56f, 0.88f};

    /// One drawn copy of a mesh, as the vertex shader reads it.
    struct Instance {
        glm::mat4 model;
        glm::vec4 color, color2;
        /// The mesh's lowest and highest point, and how much its crown sways.
        glm::vec3 shape;
        glm::mat3 normal;
    };

    /// What one frame drew: draw calls and triangles, shadows included.
    struct Stats {
        int drawCalls = 0;
        std::int64_t triangles = 0;
    };

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// False (and logged) when the shaders did not build.
    bool Ready() const { return _program != 0; }
    /// Clears to the sky and draws the engine's active and persistent scenes on a
    /// framebuffer of that size in pixels, seen through `view` (the camera's, or a view the
    /// window moves about it) with `fieldOfView` in degrees.
    void Draw(Engine& engine, glm::ivec2 framebufferSize, const glm::mat4& view, float fieldOfView);
    const Stats& LastStats() const { return _stats; }

    /// The projection the window draws with: the camera's field of view (or the one given)
    /// and clip planes at the window's aspect, and a view looking down the camera's +Z.
    static glm::mat4 ViewMatrix(const Camera& camera);
    static glm::mat4 ProjectionMatrix(const Camera& camera, float aspect);
    static glm::mat4 ProjectionMatrix(const Camera& camera, float aspect, float fieldOfView);

private:
    struct GpuMesh {
        std::uint32_t vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        /// The lowest and highest point, in the mesh's own space.
        glm::vec2 height{0.0f};
    };
    struct Item {
        const GpuMesh* mesh;
        glm::mat4 model;
        glm::vec4 color;
        glm::vec4 color2;
        float distance;
        bool castsShadow;
        float sway;
    };
    /// What every pass of one frame looks through and lights with.
    struct View {
        glm::mat4 viewProj;
        glm::vec3 camPos, camRight, camUp, camForward;
        float fogEnd;
        glm::vec3 lightDir;
        /// Where shadows are made around: a little ahead of the eyes.
        glm::vec3 focus;
    };
    // A procedural shape's kind, seed, size, roughness and facets.
    using ShapeKey = std::tuple<int, int, float, float, float, float, int>;

    static GpuMesh Upload(const PrimitiveMesh& mesh);
    const GpuMesh& MeshFor(const MeshRenderer& renderer);
    bool BuildShaders();
    void DrawSky(const glm::mat4& viewProj, const glm::vec3& camPos);
    /// The meshes the view or the shadows need, into the opaque and transparent lists.
    void Collect(const Camera& camera, const View& view);
    /// The solid world, lit and shadowed, near things first; then the sky behind it.
    void DrawSolid(Engine& engine, const View& view, const glm::mat4& shadowMatrix);
    /// What blends over the solid world: see-through meshes far to near, and lines.
    void DrawBlended(const View& view, const std::vector<LineRenderer*>& lines);
    /// Sprites and particles as camera-facing glows.
    void DrawGlows(Engine& engine, const View& view, const std::vector<SpriteRenderer*>& sprites);
    /// What the camera carries, over everything else: a tool held against a wall shows
    /// whole rather than sunk into it.
    void DrawHeld();
    /// The sun's view of the casters near `focus`, into the shadow map.
    glm::mat4 DrawShadows(const glm::vec3& focus, const glm::vec3& lightDir);
    /// The solid, shadow, blended and held lists as runs of copies of one mesh, uploaded at once.
    void BuildBatches();
    void Batch(const std::vector<const Item*>& items, bool grouped);
    void DrawBatches(std::size_t from, std::size_t to);
    struct BatchRange {
        const GpuMesh* mesh;
        std::size_t first;
        int count;
    };
    void DrawDynamic(const std::vector<glm::vec3>& triangles, const glm::vec4& color);

    struct GlowVertex {
        glm::vec3 position;
        glm::vec2 corner;  // -1..1 across the quad
        glm::vec4 color;
    };

    std::uint32_t _program = 0, _skyProgram = 0, _depthProgram = 0, _glowProgram = 0;
    int _uViewProj = -1, _uLit = -1, _uLightDir = -1, _uSun = -1, _uSkyLight = -1,
        _uGroundLight = -1, _uFogRange = -1, _uCameraPos = -1, _uShadowMatrix = -1,
        _uShadowMap = -1, _uTime = -1;
    int _uSkyInverse = -1, _uSkyCamera = -1;
    int _uDepthViewProj = -1;
    int _uGlowViewProj = -1, _uGlowCamera = -1, _uGlowFog = -1;
    std::array<GpuMesh, 6> _meshes{};
    std::map<ShapeKey, GpuMesh> _shapes;
    std::uint32_t _dynVao = 0, _dynVbo = 0, _skyVao = 0, _glowVao = 0, _glowVbo = 0;
    std::uint32_t _shadowFbo = 0, _shadowTexture = 0;
    std::vector<Item> _opaque, _transparent, _held;
    std::vector<MeshRenderer*> _meshRenderers;
    std::vector<Instance> _instances;
    std::vector<BatchRange> _batches;
    std::pair<std::size_t, std::size_t> _solidBatches, _shadowBatches, _blendedBatches,
        _heldBatches;
    std::uint32_t _instanceVbo = 0;
    ParticleField _particles;
    std::vector<GlowVertex> _glow;
    Stats _stats;
};

}  // namespace islands
