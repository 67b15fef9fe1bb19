/*
 * Passes animation parameters by name to the assigned Animator; with none assigned each setter
 * does nothing, so a caller that has this component need not check for an animator as well.
 */
#include "enemies/EnemyAnimatorController.h"

#include "platform/anim/Animator.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"

namespace islands {

void EnemyAnimatorController::Describe(Fields& f) {
    f.Field("_anim", _anim);
}

void EnemyAnimatorController::SetBool(std::string_view name, bool value) {
    if (_anim) _anim->SetBool(name, value);
}

void EnemyAnimatorController::SetTrigger(std::string_view name) {
    if (_anim) _anim->SetTrigger(name);
}

void EnemyAnimatorController::ResetTrigger(std::string_view name) {
    if (_anim) _anim->ResetTrigger(name);
}

void EnemyAnimatorController::Disable() {
    if (_anim) _anim->SetEnabled(false);
}

ISLANDS_REGISTER_COMPONENT(EnemyAnimatorController)

}  // namespace islands
