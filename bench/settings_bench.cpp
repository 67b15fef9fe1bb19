// Save() of one changed int against writing the same bytes ourselves, and GetInt from memory.
// The store runs WAL with synchronous=NORMAL, so a commit does not fsync: compare it with the
// raw write *without* fsync. The fsync variant shows what synchronous=FULL would cost at best.
// Files go to the system temp folder; set TMPDIR to measure another disk.

#include "platform/base/Log.h"
#include "platform/settings/SettingsStore.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace islands {
namespace {

namespace fs = std::filesystem;

fs::path BenchFolder() {
    const fs::path folder =
        fs::temp_directory_path() / fmt::format("islands-settings-bench-{}", ::getpid());
    fs::create_directories(folder);
    return folder;
}

std::vector<std::string> KeyNames(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back(fmt::format("island {} visited", i));
    return keys;
}

// Arg: how many other keys the file already holds.
void BM_SaveOneChangedInt(benchmark::State& state) {
    Log::SetSink({});
    const fs::path folder = BenchFolder();
    {
        auto store = SettingsStore::Open(folder / "settings.db");
        for (const std::string& key : KeyNames(static_cast<int>(state.range(0))))
            store->SetInt(key, 1);
        store->Save();
        int i = 0;
        for (auto _ : state) {
            store->SetInt("counter", ++i);
            if (!store->Save()) state.SkipWithError("save failed");
        }
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveOneChangedInt)->Arg(0)->Arg(1000);

// The bytes one save carries: the key and the 4-byte value. Arg: 1 to fsync before rename.
void BM_RawWriteRename(benchmark::State& state) {
    const fs::path folder = BenchFolder();
    const std::string tmp = (folder / "settings.tmp").string();
    const std::string target = (folder / "settings.raw").string();
    const bool sync = state.range(0) != 0;
    std::string bytes = "counter";
    int i = 0;
    bytes.resize(bytes.size() + sizeof i);
    for (auto _ : state) {
        ++i;
        std::memcpy(bytes.data() + 7, &i, sizeof i);
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 ||
            ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            (sync && ::fsync(fd) != 0) || ::close(fd) != 0 ||
            ::rename(tmp.c_str(), target.c_str()) != 0) {
            state.SkipWithError("raw write failed");
            break;
        }
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_RawWriteRename)->ArgName("fsync")->Arg(0)->Arg(1);

void BM_GetInt(benchmark::State& state) {
    auto store = SettingsStore::InMemory();
    const std::vector<std::string> keys = KeyNames(static_cast<int>(state.range(0)));
    for (const std::string& key : keys) store->SetInt(key, 1);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt(keys[next]));
        if (++next == keys.size()) next = 0;
    }
}
BENCHMARK(BM_GetInt)->Arg(10)->Arg(1000);

}  // namespace
}  // namespace islands
