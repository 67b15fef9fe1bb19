// What one analytics event costs the frame that reports it: a committed insert into the
// queue file beside the save (WAL), and a batch read for sending.
#include "platform/services/AnalyticsQueue.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

namespace {

std::filesystem::path Scratch() {
    return std::filesystem::temp_directory_path() /
           ("islands-bench-queue-" + std::to_string(::getpid()) + ".db");
}

void RemoveQueue(const std::filesystem::path& p) {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(p.string() + suffix);
}

void BM_AnalyticsQueuePush(benchmark::State& state) {
    const auto path = Scratch();
    RemoveQueue(path);
    {
        islands::AnalyticsQueue queue(path, 10000);
        for (auto _ : state)
            benchmark::DoNotOptimize(
                queue.Push("EnemyKilled", "{\"Index\":10}", "2026-12-24T10:00:00.000Z"));
    }
    RemoveQueue(path);
}
BENCHMARK(BM_AnalyticsQueuePush);

void BM_AnalyticsQueueBatchOf50(benchmark::State& state) {
    const auto path = Scratch();
    RemoveQueue(path);
    {
        islands::AnalyticsQueue queue(path, 10000);
        for (int i = 0; i < 1000; ++i) queue.Push("E", "{\"Index\":1}", "t");
        for (auto _ : state) benchmark::DoNotOptimize(queue.Oldest(50));
    }
    RemoveQueue(path);
}
BENCHMARK(BM_AnalyticsQueueBatchOf50);

}  // namespace
