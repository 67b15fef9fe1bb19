/*
 * Fills a row of progress views from the current receiver's demands. A level-ready event binds the
 * views to that receiver's materials by position; later deliveries and ledger changes refresh the
 * bound views, matched by material. The receiver and the ledger are looked up afresh on each
 * event, so no pointer to either is kept.
 */
#include "economy/LevelProgressBlock.h"

#include "economy/LevelChunk.h"
#include "economy/Receiver.h"
#include "economy/ResourceManager.h"
#include "economy/ResourceProgressView.h"
#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"

namespace islands {

void LevelProgressBlock::Describe(Fields& f) {
    f.Field("_resourcesViews", _resourcesViews);
}

void LevelProgressBlock::Awake() {
    _levelReady = LevelChunk::LevelReadyEvent().SubscribeScoped(
        LifeToken(), [this](int level) { OnNewLevel(level); });
    _startLevelReady = LevelChunk::StartLevelReadyEvent().SubscribeScoped(
        LifeToken(), [this](int level) { OnNewLevel(level); });
    _delivered =
        Receiver::ResourcesChangedEvent().SubscribeScoped(LifeToken(), [this] { UpdateViews(); });
}

void LevelProgressBlock::Start() {
    // The ledger registers itself as the instance in its own Awake, so the lookup waits for Start.
    if (ResourceManager* ledger = ResourceManager::Instance()) {
        _ledgerChanged = ledger->ResourcesCountChangedEvent().SubscribeScoped(
            LifeToken(), [this] { UpdateViews(); });
    }
}

void LevelProgressBlock::OnNewLevel(int) {
    // All views are hidden first; otherwise one bound for an earlier level would linger when the
    // new receiver has fewer demands.
    for (ResourceProgressView* view : _resourcesViews) {
        if (view) view->SetEnable(false);
    }
    const Receiver* receiver = LevelChunk::CurrentReceiver();
    if (!receiver) return;
    const ResourceManager* ledger = ResourceManager::Instance();
    const std::vector<ResourcePair> pairs = receiver->Resources();
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // With 4 demands and 3 views, the first three are bound and i = 3 logs the error and
        // stops.
        if (i >= _resourcesViews.size()) {
            Log::Error("LevelProgressBlock: {} demands and only {} views.", pairs.size(),
                       _resourcesViews.size());
            break;
        }
        ResourceProgressView* view = _resourcesViews[i];
        if (!view) continue;
        const ResourceType material = pairs[i].Material();
        view->Init(material, ledger ? ledger->GetResourceCount(material) : 0, pairs[i].Left());
        // A demand met has nothing left to ask.
        view->SetEnable(pairs[i].Left() > 0);
    }
}

void LevelProgressBlock::UpdateViews() {
    const Receiver* receiver = LevelChunk::CurrentReceiver();
    if (!receiver) {
        // The island is done (or this level has nothing to deliver to): the block goes.
        GetObject().SetActive(false);
        return;
    }
    const ResourceManager* ledger = ResourceManager::Instance();
    for (const ResourcePair& pair : receiver->Resources()) {
        for (ResourceProgressView* view : _resourcesViews) {
            // Views keep the material given at the last binding, so position is not relied on
            // here; the first match takes the update.
            if (!view || view->Material() != pair.Material()) continue;
            view->UpdateAll(ledger ? ledger->GetResourceCount(pair.Material()) : 0, pair.Left());
            view->SetEnable(pair.Left() > 0);
            break;
        }
    }
}

ISLANDS_REGISTER_COMPONENT(LevelProgressBlock)

}  // namespace islands
