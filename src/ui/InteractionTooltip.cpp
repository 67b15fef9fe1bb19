/*
 * Each late update follows the chain from the local player to its interactor and to the
 * interactor's target, then shows or hides the view and fills in its texts. A missing link
 * anywhere in the chain counts as no target.
 */
#include "ui/InteractionTooltip.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/InputBindings.h"
#include "platform/fps/InteractiveObject.h"
#include "platform/fps/Interactor.h"
#include "platform/ui/Text.h"
#include "ui/ControlPrompt.h"

namespace islands {

void InteractionTooltip::Describe(Fields& f) {
    f.Field("_view", _view);
    f.Field("_nameText", _nameText);
    f.Field("_actionText", _actionText);
}

void InteractionTooltip::LateUpdate() {
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    const Interactor* reach = player ? player->GetObject().GetComponent<Interactor>() : nullptr;
    const InteractiveObject* target = reach ? reach->Target() : nullptr;
    // The view is switched only when its state differs from what is wanted.
    if (_view && _view->ActiveSelf() != (target != nullptr)) _view->SetActive(target != nullptr);
    if (!target) return;
    if (_nameText) _nameText->SetString(target->TooltipName());
    // Rebuilt each frame while there is a target, so the prompt follows a change of input device.
    if (_actionText)
        _actionText->SetString(ControlPrompt::With(InputBindings::Use, ControlPrompt::LastDevice(),
                                                   target->TooltipAction()));
}

ISLANDS_REGISTER_COMPONENT(InteractionTooltip)

}  // namespace islands
