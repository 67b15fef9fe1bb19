#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace islands {

/// A character with a story: its mark shows above it until its conversation has been heard,
/// which is kept in the stored settings.
class Storyteller final : public Component {
public:
    static bool IsUsed(int index);
    static void SetUsed(int index);

    /// Bound in content to the end of the storyteller's conversation.
    void OnDialogueEnd();
    int Index() const { return _index; }

    void Describe(Fields& f) override;
    void Start() override;

private:
    int _index = 0;
    Ref<Object> _mark;
};

}  // namespace islands
