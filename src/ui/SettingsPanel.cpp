/*
 * Closes the panel on resume; the slider has already stored the sensitivity by then.
 */
#include "ui/SettingsPanel.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"

namespace islands {

void SettingsPanel::OnResumeButton() {
    GetObject().SetActive(false);
}

ISLANDS_REGISTER_COMPONENT(SettingsPanel)

}  // namespace islands
