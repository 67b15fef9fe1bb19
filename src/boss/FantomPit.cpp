/*
 * Runs a boss fight from the step into the arena to its win or loss, and remembers a win in the
 * settings. Activate hands over to the crystal, whose sequence calls OnCrystalAnimationsEnd to
 * create the boss. The fight then ends in OnFantomDeath, which stores the win, or in EndFight,
 * which readies the arena for another try. The active flag keeps a second fight from starting over
 * a running one, while the stored key tells Start whether the pit is already beaten.
 */
#include "boss/FantomPit.h"

#include "boss/Fantom.h"
#include "boss/FantomPitCrystal.h"
#include "core/GameController.h"
#include "core/Linker.h"
#include "economy/Receiver.h"
#include "platform/base/Log.h"
#include "platform/content/Content.h"
#include "platform/content/Fields.h"
#include "platform/content/Template.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/settings/SettingsStore.h"
#include "scene/Movable.h"
#include "ui/FantomHealthBlock.h"
#include "ui/ManagerUI.h"
#include "ui/TemporaryElement.h"

namespace islands {

bool FantomPit::IsUsed(const std::string& guid) {
    return Engine::Current().GetSettings().GetBool(Key(guid));
}

void FantomPit::SetUsed(const std::string& guid) {
    SettingsStore& settings = Engine::Current().GetSettings();
    settings.SetInt(Key(guid), 1);
    settings.Save();
}

void FantomPit::DeleteData(const std::string& guid) {
    Engine::Current().GetSettings().DeleteKey(Key(guid));
}

void FantomPit::Describe(Fields& f) {
    f.Field("_guid", _guid);
    f.Field("_fantomPrefab", _fantomPrefab);
    f.Field("_crystal", _crystal);
    f.Field("_fantomSpawnPoint", _fantomSpawnPoint);
    f.Field("_fantomEndPoint", _fantomEndPoint);
    f.Field("_triggersHolder", _triggersHolder);
    f.Field("_wall", _wall);
    f.Field("_receiver", _receiver);
    f.Field("_introNotice", _introNotice);
    // The identifier keeps one pit's stored win apart from another's, so content without it is
    // reported on reading.
    if (f.GetMode() == Fields::Mode::Read && _guid.empty()) {
        f.Report("_guid", "a pit needs its identifier");
    }
    f.Operation("Activate", [this] { Activate(); });
    f.Operation("DeletePlayerData", [this] { DeleteData(_guid); });
}

void FantomPit::Start() {
    // A player who dies in the fight comes back outside the sealed wall: the fight ends, so
    // the pit can be stepped into and the boss fought again.
    if (GameController* controller = GameController::Instance()) {
        _respawn = controller->RespawnEvent().SubscribeScoped(LifeToken(), [this] {
            // The active flag stays set after a win, so the stored key is what keeps a later
            // respawn from undoing a won fight.
            if (_isActive && !IsUsed(_guid)) EndFight();
        });
    }
    // Until the boss is beaten the receiver is off; in a beaten pit the crystal and the triggers
    // are off instead.
    if (!IsUsed(_guid)) {
        if (Receiver* receiver = _receiver.Get()) receiver->SetActive(false);
        return;
    }
    if (_crystal) _crystal->Disable(true);
    if (_triggersHolder) _triggersHolder->SetActive(false);
}

void FantomPit::Activate() {
    if (_isActive) return;
    _isActive = true;
    if (_triggersHolder) _triggersHolder->SetActive(false);
    if (_wall) _wall->Move(false);
    if (_crystal) _crystal->OnPitActivated(*this);
    if (TemporaryElement* notice = _introNotice.Get()) notice->Show();
    if (Linker* linker = Linker::Instance()) linker->SetFantomMusic(true);
}

const Transform* FantomPit::FantomEndPoint() const {
    return _fantomEndPoint ? &_fantomEndPoint->GetTransform() : nullptr;
}

void FantomPit::OnCrystalAnimationsEnd() {
    if (_crystal) _crystal->Disable(true);
    Content* content = Content::Current();
    if (!_fantomPrefab || !content) {
        Log::Error("FantomPit {}: no boss to create", GetObject().Path());
        return;
    }
    // Without a spawn point the boss appears at the pit itself.
    const Transform& at = _fantomSpawnPoint ? _fantomSpawnPoint->GetTransform() : GetTransform();
    Object* boss = content->Instantiate(*_fantomPrefab, at.Position(), at.Rotation(), &GetObject());
    if (!boss) return;
    _boss = boss;
    if (Fantom* fantom = boss->GetComponent<Fantom>()) fantom->Init(*this);
}

void FantomPit::OnFantomDeath() {
    // Stored first, so that a respawn from here on finds the pit beaten and leaves it alone.
    SetUsed(_guid);
    if (_wall) _wall->Move(true);
    if (Receiver* receiver = _receiver.Get()) receiver->SetActive(true);
    if (Linker* linker = Linker::Instance()) {
        linker->SetEnvironmentColor(1.0f, false);
        linker->SetFantomMusic(false);
    }
}

void FantomPit::EndFight() {
    // Cleared so that Activate will start a fight again.
    _isActive = false;
    if (Object* boss = _boss.Get()) GetEngine().Destroy(boss);
    _boss = nullptr;
    if (ManagerUI* ui = ManagerUI::Instance()) {
        // The hit detector hides the bar only when the boss dies, so a lost fight has to hide it
        // here.
        if (FantomHealthBlock* bar = ui->FantomHealthBlock()) bar->Enable(false);
    }
    if (_wall) _wall->Move(true);
    // This also stops a sequence still running, which would otherwise go on to create a boss after
    // the fight is over.
    if (_crystal) _crystal->Restore();
    if (_triggersHolder) _triggersHolder->SetActive(true);
    if (Linker* linker = Linker::Instance()) {
        linker->SetEnvironmentColor(1.0f, false);
        linker->SetFantomMusic(false);
    }
}

ISLANDS_REGISTER_COMPONENT(FantomPit)

}  // namespace islands
