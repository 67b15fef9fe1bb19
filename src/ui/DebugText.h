#pragma once

#include "platform/core/SceneService.h"

#include <string>

namespace islands {

class Text;

/// An on-screen text that shows the lines added during the last frame.
class DebugText final : public SceneService<DebugText> {
public:
    void Describe(Fields& f) override;
    void Awake() override;
    void LateUpdate() override;

    void AddText(const std::string& text);

private:
    Text* _text = nullptr;
    std::string _frameText = "DEBUG";
};

}  // namespace islands
