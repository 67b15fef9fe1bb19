/*
 * Writes the player's level as text, listening for changes while enabled and dropping the
 * subscription when disabled.
 */
#include "economy/LevelIndicator.h"

#include "core/PlayerData.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace islands {

void LevelIndicator::Describe(Fields& f) {
    f.Field("_levelText", _levelText);
}

void LevelIndicator::OnEnable() {
    _subscription = PlayerData::LevelChangedEvent().SubscribeScoped(
        LifeToken(), [this](int level) { Show(level); });
    // Changes raised while disabled were not heard, so the current level is read again here.
    Show(PlayerData::Level());
}

void LevelIndicator::OnDisable() {
    _subscription.Reset();
}

void LevelIndicator::Show(int level) {
    if (_levelText) _levelText->SetString(std::to_string(level));
}

ISLANDS_REGISTER_COMPONENT(LevelIndicator)

}  // namespace islands
