/*
 * Turns an amount of material into a short stream of flying pieces. TransferResource picks the
 * number of pieces and the pause between them, then starts the Transfer routine, which creates the
 * material's prefab at the origin point and hands each piece to its own view for the flight. The
 * routine spans several frames, so it holds the target by a Ref and checks it before each piece.
 */
#include "economy/ResourceTransferAnimator.h"

#include "economy/MaterialData.h"
#include "economy/ResourceManager.h"
#include "economy/ResourceTransferAnimView.h"
#include "platform/content/Content.h"
#include "platform/content/Fields.h"
#include "platform/content/Template.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace islands {

namespace {

// A rotation drawn uniformly over all orientations.
glm::quat RandomRotation(Random& random) {
    const float u1 = random.Value(), u2 = random.Value(), u3 = random.Value();
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    const float t1 = 6.2831853f * u2, t2 = 6.2831853f * u3;
    // The squares of a and b add up to 1, so the quaternion already has unit length apart from
    // rounding, which the normalising removes.
    return glm::normalize(
        glm::quat(b * std::cos(t2), a * std::sin(t1), a * std::cos(t1), b * std::sin(t2)));
}

}  // namespace

void ResourceTransferAnimator::Describe(Fields& f) {
    f.Field("_origin", _origin);
    f.Field("_receiver", _receiver);
    f.Field("_animTime", _animTime);
}

Transform* ResourceTransferAnimator::ReceiverPoint() const {
    return _receiver ? &_receiver->GetTransform() : nullptr;
}

// One unit has a logarithm of 0 and is raised to 1 piece; 5 units give about 2.32, so 3 pieces;
// 2000 units give 11, capped at 10. Counts below 1 are treated as 1 to keep the logarithm defined.
int ResourceTransferAnimator::PieceCount(int count) {
    const float log = static_cast<float>(std::log2(static_cast<double>(std::max(count, 1))));
    return std::clamp(static_cast<int>(std::ceil(log)), 1, 10);
}

void ResourceTransferAnimator::TransferResource(ResourceType material, int count,
                                                Transform& target) {
    // Nothing leaves for zero or negative counts, which also keeps the division below away from
    // zero.
    if (count < 1) return;
    // The pause is divided by the units, not the pieces: 8 units at 0.5 seconds send 3 pieces
    // 0.0625 seconds apart.
    StartRoutine(Transfer(material, PieceCount(count), _animTime / static_cast<float>(count),
                          &target.GetObject()));
}

Routine ResourceTransferAnimator::Transfer(ResourceType material, int pieces, float delay,
                                           Ref<Object> target) {
    ResourceManager* resources = ResourceManager::Instance();
    const MaterialData* data = resources ? resources->GetMaterialData(material) : nullptr;
    Content* content = Content::Current();
    if (!data || !data->TransferAnimViewPrefab() || !content) co_return;
    Random& random = GetEngine().GetRandom();
    for (int i = 0; i < pieces; ++i) {
        // The target can vanish during the wait; the remaining pieces are then not sent.
        if (!target) co_return;
        // Read anew for each piece, so the stream follows a moving origin; without one, pieces
        // start at this object.
        const glm::vec3 from =
            _origin ? _origin->GetTransform().Position() : GetTransform().Position();
        Object* piece =
            content->Instantiate(*data->TransferAnimViewPrefab(), from, RandomRotation(random));
        if (auto* view = piece ? piece->GetComponent<ResourceTransferAnimView>() : nullptr) {
            // At the default 0.5 seconds a flight lasts 0.25 to 1 second, so pieces sent in order
            // may arrive out of order.
            view->FinalAnim(target->GetTransform(), _animTime * random.Range(0.5f, 2.0f));
        }
        co_await Wait::Seconds(delay);
    }
}

ISLANDS_REGISTER_COMPONENT(ResourceTransferAnimator)

}  // namespace islands
