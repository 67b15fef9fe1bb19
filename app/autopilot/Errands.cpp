/*
 * Chooses one errand per call and moves one step along it, so it has to be called every frame
 * until it returns false. Nothing is remembered here between calls: each one reads the survey,
 * what is already known and what was heard, and the first stage that finds something to do returns
 * at once. The chosen goal goes to the hands, which walk, aim and press the use key, while the
 * activity text is written to the string shared with the owner.
 */
#include "Errands.h"

#include "Geometry.h"
#include "Hands.h"
#include "Knowledge.h"
#include "ScreenReader.h"
#include "ShopVisit.h"
#include "Survey.h"
#include "harvesting/PowerupBeamCollectable.h"
#include "platform/core/Object.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/physics/Collider.h"
#include "shop/LootBox.h"
#include "shop/Merchant.h"
#include "shop/WeaponPickupHandler.h"
#include "ui/Storyteller.h"

#include <algorithm>

namespace islands {

bool Errands::Run(FpsCharacter& player) {
    auto use = [&](Object& target, const char* activity) {
        *_activity = activity;
        _hands->GoUse(target, CentreOf(target));
    };
    Merchant* merchant =
        _survey->Merchants().empty() ? nullptr : _survey->Merchants().front().Get();
    if (merchant && !Knowledge::Talked(*merchant) && Survey::Standing(merchant->GetObject())) {
        // Announced before walking over, and again on each frame of the approach, so the shop
        // visit is already expecting a panel when the use key opens it.
        _shop->Expect();
        use(merchant->GetObject(), "talking to the merchant");
        return true;
    }
    Object* best = nullptr;
    float bestDistance = 1e9f;
    const char* activity = "";
    // Chests, weapons and storytellers compete on straight-line distance alone. The comparison is
    // strict, so at equal distance the one considered first wins: a chest before a weapon, a
    // weapon before a storyteller.
    auto consider = [&](Object& o, const char* what) {
        if (!Survey::Standing(o)) return;
        const float d = glm::distance(player.Position(), o.GetTransform().Position());
        if (d < bestDistance) {
            best = &o;
            bestDistance = d;
            activity = what;
        }
    };
    for (const Ref<LootBox>& ref : _survey->Chests()) {
        LootBox* chest = ref.Get();
        if (chest && !Knowledge::Opened(*chest)) consider(chest->GetObject(), "opening a chest");
    }
    for (const Ref<WeaponPickupHandler>& pickup : _survey->Pickups()) {
        if (pickup) consider(pickup->GetObject(), "taking a weapon");
    }
    // The last storyteller ends the story: it waits until the island is complete.
    int last = -1;
    // Storytellers not standing count too. With indexes 0, 1 and 2 and the last one hidden, `last`
    // is still 2, so number 1 is not held back as the story's end.
    for (const Ref<Storyteller>& s : _survey->Storytellers()) {
        if (s) last = std::max(last, s->Index());
    }
    const bool islandDone = _survey->IslandDone();
    for (const Ref<Storyteller>& ref : _survey->Storytellers()) {
        Storyteller* s = ref.Get();
        if (!s || _screen->Heard(s->GetObject())) continue;
        if (s->Index() == last && !islandDone) continue;
        consider(s->GetObject(), "listening to a storyteller");
    }
    if (best) {
        use(*best, activity);
        return true;
    }
    // A beam charge is walked into; once it flies to the player its volume is off.
    for (const Ref<PowerupBeamCollectable>& ref : _survey->Charges()) {
        PowerupBeamCollectable* charge = ref.Get();
        const Collider* volume = charge ? charge->GetComponent<Collider>() : nullptr;
        if (!volume || !volume->Enabled() || !Survey::Standing(charge->GetObject())) continue;
        *_activity = "collecting a beam charge";
        // The stop distance is small because touching the charge is the goal, with no use key
        // involved. The first suitable charge in the survey's order is taken, not the nearest.
        _hands->Steer(charge->GetTransform().Position(), 0.3f, false, {});
        return true;
    }
    // Without a merchant there is no wish, so the test of `wish` below also guards the use of
    // `merchant`.
    const ShopVisit::Wish* wish = merchant ? ShopVisit::NextWish() : nullptr;
    if (wish && Survey::Standing(merchant->GetObject()) && ShopVisit::WorthTheTrip(*wish)) {
        _shop->Expect();
        use(merchant->GetObject(), "going to the shop");
        return true;
    }
    return false;
}

}  // namespace islands
