#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <vector>

namespace islands {

class Button;
class Text;

/// The interface of the running conversation: the speaker's name, the line, a continue button
/// and the choice buttons. A click, Space or Enter goes on; the number keys pick a choice.
/// Its root shows only while a conversation runs.
class DialoguePanel final : public Component {
public:
    void Describe(Fields& f) override;
    void Start() override;
    void Update() override;

private:
    void Refresh();
    void ShowRoot(bool show);

    Ref<Object> _root;
    Text* _speakerText = nullptr;
    Text* _lineText = nullptr;
    Button* _continueButton = nullptr;
    std::vector<Button*> _choiceButtons;
    ScopedSubscription _started;
    ScopedSubscription _ended;
    ScopedSubscription _shown;
};

}  // namespace islands
