#pragma once

#include "platform/core/Component.h"

namespace islands {

class Text;

// A HUD counter of chests; shown or hidden on request, its count authored.
class ChestsIndicator final : public Component {
public:
    void SetEnable(bool enable);

    void Describe(Fields& f) override;

private:
    Text* _countText = nullptr;
};

}  // namespace islands
