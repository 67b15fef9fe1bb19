#pragma once

#include "economy/ResourcePair.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <vector>

namespace islands {

class Collider;
class ReceiverData;
class ResourceProgressView;
class SoundPlayer;
class SpriteLight;
class Transform;

/// A chunk's station that takes the player's materials. When every demand is met it shuts,
/// and 2 seconds later hides its pipe and raises the island level.
class Receiver final : public Component {
public:
    static constexpr float HideDelay = 2.0f;

    void Init();
    void DisableReceiver();
    void SetActive(bool active);
    std::vector<ResourcePair> Resources() const { return _resourcePairs; }
    Collider* Trigger();
    bool IsInitialised() const { return _initialised; }
    bool IsCompleted() const { return _completed; }
    bool IsLit() const { return _isEnough; }
    const ReceiverData* Data() const { return _data; }

    /// Raised after every delivery, by any receiver.
    static Event<>& ResourcesChangedEvent();
    /// A receiver took `count` of a material from the player, bound for `entryPoint`: the
    /// player's transfer animator sends the flying pieces.
    static Event<ResourceType, int, Transform&>& TakenFromPlayerEvent();
    /// The player's holdings now cover what a receiver still demands: the character's cue.
    static Event<>& EnoughResourcesEvent();

    void Describe(Fields& f) override;
    void OnTriggerEnter(Object& other) override;

private:
    void TakeResource(ResourcePair& pair, int count);
    void UpdateLightIndicatorUI();
    void UpdateResourcesUI();
    void OnComplete();
    Routine HidePipe(float delay);
    void ShowParts(bool lamp, bool canvas, bool trigger);

    const ReceiverData* _data = nullptr;
    // Authored parts, which content may place outside the receiver and which may go first.
    Ref<Object> _receiverView;
    Ref<Object> _receiverEntryPoint;
    Ref<Object> _canvas;
    std::vector<Ref<ResourceProgressView>> _resourceUIViews;
    Ref<SpriteLight> _light;
    Ref<SoundPlayer> _hideSound;

    Collider* _coll = nullptr;
    std::vector<ResourcePair> _resourcePairs;
    bool _isEnough = false;
    bool _initialised = false;
    ScopedSubscription _countSubscription;  // from the first Init for the receiver's lifetime
    bool _completed = false;
};

}  // namespace islands
