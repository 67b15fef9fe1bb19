#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace islands {

class Animator;

/// Sets the parameters of a creature's animation set.
class EnemyAnimatorController final : public Component {
public:
    void Describe(Fields& f) override;
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    /// Freezes the pose (before a ragdoll takes over).
    void Disable();
    Animator* GetAnimator() const { return _anim; }

private:
    Animator* _anim = nullptr;
};

}  // namespace islands
