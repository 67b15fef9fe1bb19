/*
 * Runs a chest from its claim on an identifier to its single opening. Start must claim the
 * identifier before Open does anything, and a stored flag under that identifier tells whether the
 * chest was opened before. Open commits flag and contents together, then leaves the display to the
 * loot block and the effects to two timed routines. A scene check at the end of the file reports
 * repeated identifiers.
 */
#include "shop/LootBox.h"

#include "audio/SoundPlayer.h"
#include "core/MyUtility.h"
#include "platform/anim/Animator.h"
#include "platform/base/Log.h"
#include "platform/content/Content.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/PerRun.h"
#include "platform/core/Scene.h"
#include "platform/fps/InteractiveObject.h"
#include "platform/physics/Collider.h"
#include "platform/settings/SettingsStore.h"
#include "shop/LootBlockUI.h"
#include "ui/ManagerUI.h"

#include <map>
#include <set>

namespace islands {
namespace {

// The identifiers the chests of this run have claimed.
PerRun<std::set<std::string, std::less<>>> g_guids;

}  // namespace

void LootBox::Describe(Fields& f) {
    f.Field("_guid", _guid);
    f.Field("_resources", _resources);
    f.Field("_inventoryItems", _inventoryItems);
    f.Field("_anim", _anim);
    f.Field("_fx", _fx);
    f.Field("_openFx", _openFx);
    f.Field("_openSound", _openSound);
    f.Field("_lid", _lid);
    f.Field("_lidOpenPosition", _lidOpenPosition);
    f.Field("_lidOpenRotation", _lidOpenRotation);
    f.Operation("Open", [this] { Open(); });
    f.Operation("GenerateGuid", [this] { GenerateGuid(); });
}

bool LootBox::IsOpen(const std::string& guid) {
    return Engine::Current().GetSettings().GetBool(Key(guid));
}

void LootBox::SetOpen(const std::string& guid) {
    SettingsStore& settings = Engine::Current().GetSettings();
    settings.SetInt(Key(guid), 1);
    settings.Save();
}

bool LootBox::CheckGuid(const std::string& guid) {
    // The insert both tests and claims: the first call with an identifier returns true, a second
    // with the same one returns false.
    return g_guids.Get().insert(guid).second;
}

void LootBox::Start() {
    if (!CheckGuid(_guid)) {
        Log::Error("Guid '" + _guid + "' on Loot Box '" + GetObject().Name() + "' is duplicated.");
        // Both chests would share one stored flag: this one is not opened by anything.
        SetUsable(false);
        return;
    }
    // Set only after the claim succeeded; Open refuses without it, even when called as an
    // operation from content.
    _claimed = true;
    if (auto* use = GetComponent<InteractiveObject>()) {
        use->UsedEvent.Subscribe(LifeToken(), [this](FpsCharacter&) { Open(); });
    }
    // Held still until Open enables it, so the opening animation does not play by itself.
    if (_anim) _anim->SetEnabled(false);
    if (_openFx) _openFx->SetActive(false);
    // An opened chest is gone for good on every later start.
    if (IsOpen(_guid)) {
        ShowOpened();
        GetObject().SetActive(false);
    }
}

LootBlockUI* LootBox::Block() {
    // Each missing link, the UI manager, its panel or the component on it, ends in null, which
    // Open takes as a reason not to open.
    ManagerUI* ui = ManagerUI::Instance();
    Object* panel = ui ? ui->Panel(UiPanel::LootBlock) : nullptr;
    return panel ? panel->GetComponent<LootBlockUI>() : nullptr;
}

void LootBox::SetUsable(bool usable) {
    if (auto* use = GetComponent<InteractiveObject>()) use->SetEnabled(usable);
    // Only a trigger volume is switched; a solid collider is left as it is.
    if (auto* volume = GetComponent<Collider>(); volume && volume->IsTrigger())
        volume->SetEnabled(usable);
}

void LootBox::ShowOpened() {
    // Makes a later Open return at once, so contents already paid are not paid again.
    _opened = true;
    SetUsable(false);
    if (_fx) _fx->SetActive(false);
    if (_lid) {
        _lid->GetTransform().SetLocalPosition(_lidOpenPosition);
        _lid->GetTransform().SetLocalEulerAngles(_lidOpenRotation);
    }
}

void LootBox::Open() {
    if (_opened || !_claimed) return;
    // Set before anything is paid, so a second call arriving during the opening is turned away.
    _opened = true;
    LootBlockUI* block = Block();
    if (!block) {
        Log::Error("Loot Box '{}' finds no loot block; it stays closed", GetObject().Name());
        // Nothing has been stored or paid yet, so the chest can be tried again once a block is
        // there.
        _opened = false;
        return;
    }
    std::vector<LootBlockUI::Line> lines;
    {
        // The inner braces set how long the batch lasts: the open flag and every payment belong to
        // it, and it ends before anything is shown. Moving either call out could leave a chest
        // marked open but unpaid, or paid and still closed.
        SettingsStore::Batch chest(Engine::Current().GetSettings(), "chest");
        SetOpen(_guid);
        lines = block->TakeAll(_inventoryItems, _resources);
    }
    block->Show(lines);
    // The interaction and trigger go off now, while the object stays active so the animation and
    // both routines can finish.
    SetUsable(false);
    if (_anim) _anim->SetEnabled(true);
    if (_fx) _fx->SetActive(false);
    // Both routines start together: the opening effect appears after 0.5 s and the animator stops
    // after 2 s, about 1.5 s later.
    StartRoutine(ShowOpenFx());
    StartRoutine(StopAnim());
    if (_openSound) _openSound->Play();
}

Routine LootBox::ShowOpenFx() {
    co_await Wait::Seconds(0.5f);
    if (_openFx) _openFx->SetActive(true);
}

Routine LootBox::StopAnim() {
    co_await Wait::Seconds(2.0f);
    if (_anim) _anim->SetEnabled(false);
}

void LootBox::GenerateGuid() {
    // Replaces the identifier and with it the settings key, so a flag stored under the old one no
    // longer applies to this chest.
    _guid = MyUtility::GetRandomString(8);
}

ISLANDS_REGISTER_COMPONENT(LootBox)

namespace {

// Two chests with one identifier would share one stored open flag: refused with the scene.
const bool g_uniqueChests =
    Content::AddSceneCheck([](const Scene& scene, std::vector<std::string>& problems) {
        // Kept outside the loop over roots, so repeats in different parts of the scene are found
        // too.
        std::map<std::string, const LootBox*> first;
        for (Object* root : scene.Roots()) {
            std::vector<LootBox*> chests;
            root->GetComponentsInChildren<LootBox>(chests, true);
            for (const LootBox* chest : chests) {
                // A failed emplace leaves the earlier entry in place and points to it, so the
                // message can name both objects. Three chests with one identifier give two
                // problems, each naming the first chest.
                const auto [at, added] = first.emplace(chest->Guid(), chest);
                if (!added) {
                    problems.push_back("objects '" + at->second->GetObject().Path() + "' and '" +
                                       chest->GetObject().Path() + "': the chest identifier '" +
                                       chest->Guid() + "' is used twice");
                }
            }
        }
    });

}  // namespace

}  // namespace islands
