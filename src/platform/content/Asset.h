#pragma once

#include <string>

namespace islands {

class Fields;

/// Authored content loaded once and shared by name: clips, templates, data assets.
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& Name() const { return _name; }
    /// Data assets list their fields here, as components do.
    virtual void Describe(Fields& fields);

private:
    friend class AssetDatabase;
    std::string _name;
};

}  // namespace islands
