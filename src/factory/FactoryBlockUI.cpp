/*
 * Shows one factory queue and feeds it from the ledger. The source material is the key to
 * everything: it finds the conversion in the factory, and the conversion supplies the recipe, the
 * queue length and the progress. Start writes the parts that stay fixed, while Update rewrites the
 * live ones every frame by polling, so no change event is needed. The buttons end in AddToConvert,
 * whose result shows up at the next refresh.
 */
#include "factory/FactoryBlockUI.h"

#include "economy/ResourceIndicator.h"
#include "economy/ResourceManager.h"
#include "factory/FactoryManager.h"
#include "factory/ResourceConversion.h"
#include "localization/LocalizationManager.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace islands {

void FactoryBlockUI::Describe(Fields& f) {
    f.Field("_sourceMaterial", _sourceMaterial);
    f.Field("_sourceMaterialIndicator", _sourceMaterialIndicator);
    f.Field("_targetMaterialIndicator", _targetMaterialIndicator);
    f.Field("_leftToConvertText", _leftToConvertText);
    f.Field("_arrowProgressFill", _arrowProgressFill);
    f.Field("_recipeText", _recipeText);
    f.Field("_timeLeftText", _timeLeftText);
    f.Field("_addButton", _addButton);
    f.Field("_addManyButton", _addManyButton);
}

void FactoryBlockUI::Awake() {
    // The callbacks capture this, so they are registered with the component's LifeToken. The
    // amounts come from AddOne and AddMany, 1 and 10.
    if (_addButton) _addButton->AddListener(LifeToken(), [this] { AddOne(); });
    if (_addManyButton) _addManyButton->AddListener(LifeToken(), [this] { AddMany(); });
}

ResourceConversion* FactoryBlockUI::Conversion() const {
    FactoryManager* factory = FactoryManager::Instance();
    return factory ? factory->GetConversion(_sourceMaterial) : nullptr;
}

void FactoryBlockUI::Start() {
    if (_sourceMaterialIndicator) _sourceMaterialIndicator->Init(_sourceMaterial);
    // Null when there is no factory or no recipe for this material; the target icon and the recipe
    // text then stay as they were.
    const ResourceConversion* conversion = Conversion();
    if (_targetMaterialIndicator && conversion) {
        _targetMaterialIndicator->Init(conversion->Data().TargetMaterial());
    }
    if (_recipeText && conversion) {
        const ResourceConversionData& recipe = conversion->Data();
        const auto name = [](ResourceType m) {
            return LocalizationManager::GetText("resource" + std::string(EnumName(m)));
        };
        _recipeText->SetString(LocalizationManager::Format(
            "factoryRecipe", {name(recipe.SourceMaterial()), name(recipe.TargetMaterial()),
                              fmt::format("{:g}", recipe.ConversionDuration())}));
    }
    UpdateUI();
}

void FactoryBlockUI::Update() {
    UpdateUI();
}

void FactoryBlockUI::UpdateUI() {
    const ResourceConversion* conversion = Conversion();
    if (!conversion) return;
    const int queued = conversion->LeftToConvert();
    if (_leftToConvertText)
        _leftToConvertText->SetString(
            LocalizationManager::Format("factoryQueued", {std::to_string(queued)}));
    // An empty queue blanks the time. Otherwise 74.3 seconds round up to 75 and read 1:15, the
    // seconds padded to two digits.
    if (_timeLeftText) {
        // Whole seconds, rounded up: the last second reads 0:01 until the unit is done.
        const int left = static_cast<int>(std::ceil(conversion->SecondsLeft()));
        _timeLeftText->SetString(
            queued > 0 ? LocalizationManager::Format(
                             "factoryTimeLeft", {fmt::format("{}:{:02}", left / 60, left % 60)})
                       : std::string());
    }
    if (_arrowProgressFill) _arrowProgressFill->SetFillAmount(conversion->Progress());
}

void FactoryBlockUI::AddToConvert(int amount) {
    ResourceManager* ledger = ResourceManager::Instance();
    ResourceConversion* conversion = Conversion();
    if (!ledger || !conversion || amount <= 0) return;
    const int have = ledger->GetResourceCount(_sourceMaterial);
    // The request is cut to what is held: asking for 10 with 4 in the ledger moves 4, and with
    // none held no batch is opened.
    if (have <= 0) return;
    if (have < amount) amount = have;
    // The material leaves the holdings and joins the queue in one commit: a run stopped at
    // any moment neither loses it nor doubles it.
    SettingsStore::Batch batch(GetEngine().GetSettings(), "factory feed");
    ledger->AddResource(_sourceMaterial, -amount);
    conversion->AddToConvert(amount);
}

ISLANDS_REGISTER_COMPONENT(FactoryBlockUI)

}  // namespace islands
