/*
 * Gives the fuzzers a per-process scratch directory, whole-file writes into it, and a way to run
 * JSON bytes through an asset's Describe. The directory is made on the first call to Folder and
 * shared by all later ones.
 */
#include "FuzzFolder.h"

#include "platform/base/Log.h"
#include "platform/content/Asset.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/Fields.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace islands::fuzz {

namespace fs = std::filesystem;

namespace {

struct Scratch {
    fs::path path;
    Scratch() {
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        // The process id keeps fuzzers running in parallel apart. Leftovers under a reused id are
        // cleared first.
        path = base / ("islands-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(path, ec);
        fs::create_directories(path);
    }
    ~Scratch() {
        // With an error code, a failed removal can't throw out of the destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

}  // namespace

const fs::path& Folder() {
    // Destroyed at normal exit only: after std::abort the folder stays.
    static Scratch scratch;
    return scratch.path;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool ReadAsset(const std::uint8_t* data, std::size_t size, Asset& asset) {
    // The false argument turns a syntax error into a discarded value instead of an exception.
    const nlohmann::json j = nlohmann::json::parse(data, data + size, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    Log::Clear();
    AssetDatabase assets;
    Fields fields(&j, &assets);
    asset.Describe(fields);
    return fields.Errors().empty();
}

}  // namespace islands::fuzz
