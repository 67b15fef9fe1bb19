#pragma once

#include "platform/core/SceneService.h"

namespace islands {

class CharacterSoundController;
class FirstAidKitController;
class PowerupController;
class ResourceTransferAnimator;

/// The access point to the player character for the rest of the game: its sounds, its
/// first-aid kits, its power-ups, its transfer animator and whether it is falling out.
class MyCharacter final : public SceneService<MyCharacter> {
public:
    CharacterSoundController* Sound();
    FirstAidKitController* Aid();
    PowerupController* Powerups();
    ResourceTransferAnimator* PlayerTransferAnimator();
    Object* DialogueSelector() const { return _dialogueSelector; }

    bool IsFallOut() const { return _isFallOut; }
    void SetIsFallOut(bool v) { _isFallOut = v; }

    void Describe(Fields& f) override;
    void Awake() override;

private:
    CharacterSoundController* _sound = nullptr;
    FirstAidKitController* _aid = nullptr;
    PowerupController* _powerups = nullptr;
    ResourceTransferAnimator* _transferAnim = nullptr;
    Object* _dialogueSelector = nullptr;
    bool _isFallOut = false;
};

}  // namespace islands
