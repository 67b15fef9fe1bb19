#pragma once

#include "economy/ResourceType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace islands {

/// On the player character: sends pieces of a material from the player to a target, and
/// names the point on the player where collected pieces arrive.
class ResourceTransferAnimator final : public Component {
public:
    /// Shows `count` units leaving the player: log2(count) pieces, rounded up, 1 to 10.
    void TransferResource(ResourceType material, int count, Transform& target);
    Transform* ReceiverPoint() const;
    static int PieceCount(int count);

    void Describe(Fields& f) override;

private:
    Routine Transfer(ResourceType material, int pieces, float delay, Ref<Object> target);

    Object* _origin = nullptr;
    Object* _receiver = nullptr;
    float _animTime = 0.5f;
};

}  // namespace islands
