/*
 * Moves a single piece, either spreading it to a fixed point in a routine or flying it to a target
 * in Update. FinalAnim stores the start, target and time, and Update then interpolates until the
 * timer runs out and Arrive takes over. Arrive plays the sound, raises the end event, and either
 * destroys the piece or leaves it behind with its model hidden. The two flags make the final
 * flight run from FinalAnim until arrival and no further.
 */
#include "economy/ResourceTransferAnimView.h"

#include "audio/SoundPlayer.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"

#include <glm/gtx/quaternion.hpp>

namespace islands {

void ResourceTransferAnimView::Describe(Fields& f) {
    f.Field("_doNotDestroy", _doNotDestroy);
    f.Field("_collectSound", _collectSound);
}

void ResourceTransferAnimView::FinalAnim(Transform& target, float animTime) {
    _target = &target.GetObject();
    _animTime = animTime;
    _timer = animTime;
    // The start is fixed here while the target is read again each frame, so the path bends towards
    // a moving target.
    _startPosition = GetTransform().Position();
    _isFinalAnimActive = true;
}

void ResourceTransferAnimView::Update() {
    if (!_isFinalAnimActive || _isDisabled) return;
    // A target that went away keeps its last place as the end of the flight.
    const glm::vec3 end = _target ? _target->GetTransform().Position() : GetTransform().Position();
    // With a time of 2 and 0.5 left, t is 0.75. A time of zero or less gives 1 and avoids the
    // division.
    const float t = _animTime > 0.0f ? 1.0f - _timer / _animTime : 1.0f;
    GetTransform().SetPosition(glm::mix(_startPosition, end, t));
    _timer -= GetEngine().GetTime().DeltaTime();
    if (_timer <= 0.0f) Arrive();
}

void ResourceTransferAnimView::Arrive() {
    // Set before the event is raised, so handlers already see HasArrived as true and Update does
    // not arrive twice.
    _isDisabled = true;
    Engine& engine = GetEngine();
    if (_collectSound) {
        // The factor multiplies the current pitch, so a pitch of 1 ends between 0.5 and 1.5.
        _collectSound->SetPitch(_collectSound->Pitch() * engine.GetRandom().Range(0.5f, 1.5f));
        _collectSound->Play();
        Object& sound = _collectSound->GetObject();
        // Detached from the piece so that destroying the piece does not cut the sound off; the
        // sound's object gets its own removal one second later.
        sound.SetParent(nullptr, true);
        engine.Destroy(&sound, 1.0f);
        _collectSound = nullptr;
    }
    TransferEndEvent.Raise();
    // A handler of the event may have destroyed this piece, so nothing below may touch it then.
    if (IsDestroyed()) return;
    if (!_doNotDestroy) {
        engine.Destroy(&GetObject());
        return;
    }
    // The first mesh among the children is the model: hide it and leave the piece behind.
    for (Object* child : GetObject().Children()) {
        if (MeshRenderer* model = child->GetComponentInChildren<MeshRenderer>(true)) {
            model->GetObject().SetActive(false);
            break;
        }
    }
    GetObject().SetParent(nullptr, true);
}

void ResourceTransferAnimView::MoveAnim(const glm::vec3& worldPosition, float animTime) {
    StartRoutine(SpreadRoutine(worldPosition, animTime));
}

Routine ResourceTransferAnimView::SpreadRoutine(glm::vec3 target, float animTime) {
    const glm::vec3 start = GetTransform().Position();
    const float startLength = glm::length(start);
    const float targetLength = glm::length(target);
    // A position at the origin has no direction, so a fixed axis stands in and avoids dividing by
    // zero.
    const glm::vec3 startDir = startLength > 0.0f ? start / startLength : glm::vec3(0, 0, 1);
    // A target at the origin keeps the start direction, so the piece only shortens its distance
    // without turning.
    const glm::vec3 targetDir = targetLength > 0.0f ? target / targetLength : startDir;
    float timer = animTime;
    // With a time of zero or less the loop never runs and the piece stays where it is.
    while (timer > 0.0f) {
        const float t = 1.0f - timer / animTime;
        // Slerp of the position vectors: direction turns, length changes linearly.
        const glm::quat turn = glm::rotation(startDir, targetDir);
        const glm::vec3 dir = glm::slerp(glm::quat(1, 0, 0, 0), turn, t) * startDir;
        // Going from length 2 to length 4, the halfway point lies at length 3 along the
        // half-turned direction.
        GetTransform().SetPosition(dir * glm::mix(startLength, targetLength, t));
        timer -= GetEngine().GetTime().DeltaTime();
        co_await Wait::EndOfFrame();
    }
}

ISLANDS_REGISTER_COMPONENT(ResourceTransferAnimView)

}  // namespace islands
