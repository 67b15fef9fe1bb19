#pragma once

#include "platform/content/Asset.h"

#include <filesystem>

namespace islands {

/// A picture file of the content (a .png anywhere under it), named by its file name without
/// the extension. Only its place is kept: the window decodes it when it first draws it, and a
/// game without a window never reads it.
class Picture final : public Asset {
public:
    const std::filesystem::path& File() const { return _file; }
    void SetFile(std::filesystem::path file) { _file = std::move(file); }

private:
    std::filesystem::path _file;
};

}  // namespace islands
