#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace islands::fuzz {

/// A scratch folder for one fuzzer process, in memory where the system has /dev/shm, removed
/// when the process ends.
const std::filesystem::path& Folder();

/// Replaces the file with exactly these bytes.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace islands::fuzz
