#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace islands {

/// Brings the epilogue once the player has heard enough different conversations: a while
/// after the last of them ends, the epilogue panel shows, once per run.
class Epilogue final : public Component {
public:
    /// Bound in content to the end of each counted conversation, with its identifier.
    void OnDialogueEnd(int id);
    bool IsEnd() const { return _isEnd; }

    void Describe(Fields& f) override;

private:
    Routine ShowAfterDelay();

    int _charactersCount = 3;
    float _endDelay = 5.0f;
    std::vector<int> _ids;
    bool _isEnd = false;
};

}  // namespace islands
