#pragma once

#include "economy/ResourceType.h"
#include "platform/content/Asset.h"

namespace islands {

class Sprite;
class Template;

/// The authored description of one material: its icon and its flying-piece template.
class MaterialData final : public Asset {
public:
    ResourceType Material() const { return _material; }
    const Sprite* Icon() const { return _icon; }
    const Template* TransferAnimViewPrefab() const { return _transferAnimViewPrefab; }

    void Describe(Fields& f) override;

private:
    ResourceType _material = ResourceType::Wood;
    const Sprite* _icon = nullptr;
    const Template* _transferAnimViewPrefab = nullptr;
};

}  // namespace islands
