#pragma once

#include "economy/ResourceType.h"
#include "platform/core/Component.h"

namespace islands {

class Button;
class Image;
class ResourceConversion;
class ResourceIndicator;
class Text;

/// One recipe in the factory panel: feed raw material from the ledger into its queue, and
/// watch the queue and the unit in work, live while the panel is open. Its words say what it
/// makes and what a unit takes ("Wood -> Planks", one unit in so many seconds), how many
/// units wait and the time the queue has left.
class FactoryBlockUI final : public Component {
public:
    void AddOne() { AddToConvert(1); }
    void AddMany() { AddToConvert(10); }
    /// Takes up to `amount` from the ledger into the queue, both in one commit; with nothing
    /// held it does nothing.
    void AddToConvert(int amount);
    void UpdateUI();

    void Describe(Fields& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Looked up each time: the factory owns its queues and may go before the panel does.
    ResourceConversion* Conversion() const;

    ResourceType _sourceMaterial = ResourceType::Wood;
    ResourceIndicator* _sourceMaterialIndicator = nullptr;
    ResourceIndicator* _targetMaterialIndicator = nullptr;
    Text* _leftToConvertText = nullptr;
    Image* _arrowProgressFill = nullptr;
    Text* _recipeText = nullptr;
    Text* _timeLeftText = nullptr;
    Button* _addButton = nullptr;
    Button* _addManyButton = nullptr;
};

}  // namespace islands
