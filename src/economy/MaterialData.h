#pragma once

#include "economy/ResourceType.h"
#include "platform/Asset.h"

#include <string>

namespace islands {

class Template;

/// The authored description of one material: its icon and its flying-piece template.
class MaterialData final : public Asset {
public:
    ResourceType Material() const { return _material; }
    /// Sprite name of the material's icon.
    const std::string& Icon() const { return _icon; }
    const Template* TransferAnimViewPrefab() const { return _transferAnimViewPrefab; }

    void Describe(Fields& f) override;

private:
    ResourceType _material = ResourceType::Wood;
    std::string _icon;
    const Template* _transferAnimViewPrefab = nullptr;
};

}  // namespace islands
