#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace islands {

class DialogueSystemTrigger;
class FpsCharacter;
class InteractiveObject;

/// A character through whom the player reaches the shop: the first use plays its
/// conversation, and its end opens the shop; once heard (kept in the stored settings) every
/// use opens the shop at once.
class Merchant final : public Component {
public:
    static bool IsUsed(int index);
    static void SetUsed(int index);
    static void DeleteData(int index);

    void OnInteractableUsed(FpsCharacter& character);
    /// Bound in content to the end of the merchant's conversation.
    void OnDialogueEnd();
    void DeletePlayerData() { DeleteData(_index); }
    int Index() const { return _index; }

    DialogueSystemTrigger* DialogueUsable();
    InteractiveObject* IntObject();

    void Describe(Fields& f) override;
    void Start() override;

private:
    int _index = 0;
    DialogueSystemTrigger* _dialogueUsable = nullptr;
    InteractiveObject* _intObject = nullptr;
    ScopedSubscription _used;
};

}  // namespace islands
