#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace islands {
class Asset;
}

namespace islands::fuzz {

/// A scratch folder for one fuzzer process, in memory where the system has /dev/shm, removed
/// when the process ends.
const std::filesystem::path& Folder();

/// Replaces the file with exactly these bytes.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

/// Reads the bytes into the data asset as the content loader reads a data asset's file; true
/// when it loaded without a content error.
bool ReadAsset(const std::uint8_t* data, std::size_t size, Asset& asset);

}  // namespace islands::fuzz
