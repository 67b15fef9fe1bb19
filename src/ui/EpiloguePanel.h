#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace islands {

/// The story's end: a text, a smaller text, then the final words in place of the epilogue.
class EpiloguePanel final : public Component {
public:
    void Describe(Fields& f) override;
    void OnEnable() override;
    /// The last words are up: the story has been told.
    bool IsFinished() const;

private:
    Routine TextRoutine();

    Ref<Object> _text;
    float _textDelay = 3.0f;
    Ref<Object> _textSmall;
    float _smallTextDelay = 3.0f;
    Ref<Object> _final;
    Ref<Object> _epilogue;
};

}  // namespace islands
