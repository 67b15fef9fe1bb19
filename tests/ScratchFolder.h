#pragma once

#include "platform/base/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string_view>

namespace islands {

// A scratch folder for one test, removed afterwards. Also silences and clears the log, since
// every test that touches files reads what was logged.
class ScratchFolder {
public:
    ScratchFolder() {
        Log::SetSink({});
        Log::Clear();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _path = std::filesystem::temp_directory_path() /
                fmt::format("islands-{}-{}-{}", ::getpid(), info->test_suite_name(), info->name());
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(_path); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path operator/(std::string_view name) const { return _path / name; }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace islands
