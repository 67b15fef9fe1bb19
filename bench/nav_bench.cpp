// Building the navigation mesh: the tiles of one island chunk (a 30 m square of ground, a
// wall along its far edge and a dozen trees and rocks), as a chunk that has risen rebuilds
// them; and one path query across it.
#include "platform/nav/NavMesh.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace islands {
namespace {

std::vector<NavShape> ChunkShapes() {
    std::vector<NavShape> shapes;
    shapes.push_back({ShapeDesc::Box({15, 0.5f, 15}), {0, -0.5f, 0}, {}});
    shapes.push_back({ShapeDesc::Box({15, 1.5f, 0.5f}), {0, 1.5f, 14.5f}, {}});
    for (int k = 0; k < 12; ++k) {
        const float side = k % 2 == 0 ? -1.0f : 1.0f;
        const int row = k / 2;
        shapes.push_back(
            {ShapeDesc::Box({0.5f, 1.5f, 0.5f}),
             {side * (5.0f + 3.0f * static_cast<float>(row % 2)), 1.5f,
              -8.0f + 4.5f * static_cast<float>(row)},
             glm::angleAxis(glm::radians(47.0f * static_cast<float>(k)), glm::vec3(0, 1, 0))});
    }
    return shapes;
}

void BM_BuildChunkTiles(benchmark::State& state) {
    const std::vector<NavShape> shapes = ChunkShapes();
    NavMesh mesh;
    mesh.Init({-15, -3, -15}, {15, 8, 165}, NavBuildSettings{});
    int tiles = 0;
    for (auto _ : state) {
        tiles = mesh.BuildTiles({-15.25f, -1, -15.25f}, {15.25f, 3, 15.25f}, shapes);
        benchmark::DoNotOptimize(tiles);
    }
    state.counters["tiles"] = tiles;
}
BENCHMARK(BM_BuildChunkTiles)->Unit(benchmark::kMillisecond);

void BM_PathAcrossChunk(benchmark::State& state) {
    const std::vector<NavShape> shapes = ChunkShapes();
    NavMesh mesh;
    mesh.Init({-15, -3, -15}, {15, 8, 165}, NavBuildSettings{});
    mesh.BuildTiles({-15, -1, -15}, {15, 3, 15}, shapes);
    std::vector<glm::vec3> corners;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mesh.FindPath({-12, 0, -12}, {12, 0, 12}, corners));
    }
}
BENCHMARK(BM_PathAcrossChunk)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace islands
