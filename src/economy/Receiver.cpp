/*
 * Takes materials from the player until a list of demands is met, then closes and raises the
 * level. Init builds the demand pairs from the data asset and the stored deliveries. Entering the
 * trigger moves holdings into those pairs through TakeResource, which stores, redraws and
 * announces each transfer. Once nothing is missing, OnComplete shuts the parts and HidePipe
 * finishes the level after a delay.
 */
#include "economy/Receiver.h"

#include "audio/SoundPlayer.h"
#include "core/PlayerData.h"
#include "economy/ReceiverData.h"
#include "economy/ResourceManager.h"
#include "economy/ResourceProgressView.h"
#include "economy/SpriteLight.h"
#include "platform/anim/Animator.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/PerRun.h"
#include "platform/core/Saturating.h"
#include "platform/physics/Collider.h"
#include "services/AnalyticManager.h"

namespace islands {

namespace {
PerRun<Event<>> g_resourcesChanged;
PerRun<Event<ResourceType, int, Transform&>> g_takenFromPlayer;
PerRun<Event<>> g_enoughResources;
}  // namespace

Event<>& Receiver::ResourcesChangedEvent() {
    return g_resourcesChanged.Get();
}

Event<ResourceType, int, Transform&>& Receiver::TakenFromPlayerEvent() {
    return g_takenFromPlayer.Get();
}

Event<>& Receiver::EnoughResourcesEvent() {
    return g_enoughResources.Get();
}

void Receiver::Describe(Fields& f) {
    f.Field("_data", _data);
    f.Field("_receiverView", _receiverView);
    f.Field("_receiverEntryPoint", _receiverEntryPoint);
    f.Field("_canvas", _canvas);
    f.Field("_resourceUIViews", _resourceUIViews);
    f.Field("_light", _light);
    f.Field("_hideSound", _hideSound);
    f.Operation("Init", [this] { Init(); });
    f.Operation("DisableReceiver", [this] { DisableReceiver(); });
    f.OperationBool("SetActive", [this](bool a) { SetActive(a); });
}

Collider* Receiver::Trigger() {
    // The collider is cached once found; until then each call repeats the lookup.
    if (!_coll) _coll = GetComponent<Collider>();
    return _coll;
}

void Receiver::ShowParts(bool lamp, bool canvas, bool trigger) {
    if (_light) _light->SetEnable(lamp);
    if (_canvas) _canvas->SetActive(canvas);
    if (Collider* c = Trigger()) c->SetEnabled(trigger);
}

// Can run again: the ledger subscription is made only once, while the pairs and views are rebuilt.
// Without a ledger it returns before setting _initialised, so the trigger ignores the player.
void Receiver::Init() {
    ResourceManager* resources = ResourceManager::Instance();
    if (!resources) return;
    if (!_countSubscription.Active()) {
        _countSubscription = resources->ResourcesCountChangedEvent().SubscribeScoped(
            LifeToken(), [this] { UpdateLightIndicatorUI(); });
    }
    _initialised = true;
    _completed = false;
    // Stored deliveries let a half-filled demand resume: with 10 needed and 4 stored, the pair
    // starts with a HasCount of 4.
    const std::vector<Resource> stored = resources->LoadCurrentReceiver();
    _resourcePairs.clear();
    if (_data) {
        for (const Resource& need : _data->RequiredMaterials()) {
            ResourcePair pair(need);
            for (const Resource& r : stored) {
                if (r.Material == need.Material) {
                    pair.SetHasCount(r.Count);
                    break;
                }
            }
            _resourcePairs.push_back(pair);
        }
    }
    for (const Ref<ResourceProgressView>& view : _resourceUIViews) {
        if (view) view->SetEnable(false);
    }
    // Views are bound by position. Demands beyond the last view are still tracked and collected,
    // just not shown.
    for (std::size_t i = 0; i < _resourcePairs.size() && i < _resourceUIViews.size(); ++i) {
        ResourceProgressView* view = _resourceUIViews[i].Get();
        if (!view) continue;
        view->SetEnable(true);
        view->Init(_resourcePairs[i].Material(), _resourcePairs[i].HasCount(),
                   _resourcePairs[i].NeedCount());
    }
    ShowParts(true, true, true);
    if (_receiverView) _receiverView->SetActive(true);
    // Has to come after _initialised is set, because the lamp update returns early without it.
    UpdateLightIndicatorUI();
    UpdateResourcesUI();
}

void Receiver::DisableReceiver() {
    ShowParts(false, false, false);
    if (_receiverView) _receiverView->SetActive(false);
}

// Unlike DisableReceiver, this leaves _receiverView as it is. Neither of them changes the delivery
// state.
void Receiver::SetActive(bool active) {
    ShowParts(active, active, active);
}

void Receiver::OnTriggerEnter(Object& other) {
    if (!other.CompareTag("Player") || !_initialised || _completed) return;
    ResourceManager* resources = ResourceManager::Instance();
    if (!resources) return;
    // Every holding it takes and every credit for it are one commit: a run that stops here
    // keeps the resources in the holdings or on the receiver, never on neither.
    SettingsStore::Batch delivery(GetEngine().GetSettings(), "delivery");
    // Only a shortfall clears this. If all demands were already met, as after a run that stopped
    // during the hide delay, entering completes the receiver without taking anything.
    bool complete = true;
    // Balance is negative while units are missing. At a balance of -6, a holding of 8 gives 6; a
    // holding of 4 gives all 4 and leaves the receiver incomplete; a holding of 0 gives nothing.
    for (ResourcePair& pair : _resourcePairs) {
        const int held = resources->GetResourceCount(pair.Material());
        if (pair.Balance() >= 0) continue;
        if (held == 0) {
            complete = false;
        } else if (static_cast<long long>(held) + pair.Balance() >= 0) {
            TakeResource(pair, -pair.Balance());
        } else {
            TakeResource(pair, held);
            complete = false;
        }
    }
    if (complete) OnComplete();
}

// The caller has already found the ledger and passes a count no larger than the holding, so the
// amount removed equals the amount credited. The pair is credited before it is saved and before
// the views and events read it.
void Receiver::TakeResource(ResourcePair& pair, int count) {
    ResourceManager* resources = ResourceManager::Instance();
    resources->AddResource(pair.Material(), -count);
    pair.SetHasCount(SaturatingAdd(pair.HasCount(), count));
    // Without an entry point the pieces have no target, so no flight is announced, but the
    // delivery still counts.
    if (_receiverEntryPoint)
        TakenFromPlayerEvent().Raise(pair.Material(), count, _receiverEntryPoint->GetTransform());
    resources->SaveCurrentReceiverResource(pair);
    UpdateResourcesUI();
    UpdateLightIndicatorUI();
    ResourcesChangedEvent().Raise();
}

void Receiver::UpdateLightIndicatorUI() {
    ResourceManager* resources = ResourceManager::Instance();
    if (!resources || !_initialised) return;
    bool lit = true;
    // A demand is covered when the holding plus the balance reaches 0: 6 held against -6 is
    // enough, 5 is not. The sum is taken in 64 bits so that it cannot overflow.
    for (const ResourcePair& pair : _resourcePairs) {
        if (static_cast<long long>(resources->GetResourceCount(pair.Material())) + pair.Balance() <
            0)
            lit = false;
    }
    if (_light) _light->SetLight(lit);
    // Raised on the step from unlit to lit, so further gains while lit stay silent.
    if (lit && !_isEnough) EnoughResourcesEvent().Raise();
    _isEnough = lit;
}

void Receiver::UpdateResourcesUI() {
    for (const ResourcePair& pair : _resourcePairs) {
        for (const Ref<ResourceProgressView>& view : _resourceUIViews) {
            if (view && view->Material() == pair.Material()) {
                view->UpdateCountText(pair.HasCount());
                break;
            }
        }
    }
}

void Receiver::OnComplete() {
    // Set before the delay begins, so a player entering again meanwhile can neither deliver nor
    // start a second completion.
    _completed = true;
    StartRoutine(HidePipe(HideDelay));
    ShowParts(false, false, false);
}

Routine Receiver::HidePipe(float delay) {
    co_await Wait::Seconds(delay);
    // Tested after the wait, because the view may have been destroyed during it.
    if (_receiverView) {
        if (Animator* animator = _receiverView->GetComponent<Animator>())
            animator->SetTrigger("Hide");
    }
    // Reported before the level rises, with the level just completed; a report that fails
    // stays inside analytics and never holds up the level change.
    AnalyticManager::SendLevelComplete(PlayerData::Level());
    // The deliveries are cleared in the same commit that stores the new level, so a run that
    // stops inside the delay keeps them and one that stops after it has the level.
    {
        SettingsStore::Batch batch(GetEngine().GetSettings(), "level");
        // The stored keys name a material and not a receiver, so without this the next receiver's
        // Init would load these deliveries as its own.
        if (ResourceManager* resources = ResourceManager::Instance())
            resources->ClearCurrentReceiver(true);
        PlayerData::SetLevel(PlayerData::Level() + 1);
    }
    if (_hideSound) _hideSound->Play();
}

ISLANDS_REGISTER_COMPONENT(Receiver)

}  // namespace islands
