#pragma once

#include "platform/core/Component.h"

#include <string>

namespace islands {

class Text;

/// An on-screen text that shows the lines added during the last frame.
class DebugText final : public Component {
public:
    static DebugText* Instance() { return s_instance; }

    void Describe(Fields& f) override;
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void AddText(const std::string& text);

private:
    static inline DebugText* s_instance = nullptr;

    Text* _text = nullptr;
    std::string _frameText = "DEBUG";
};

}  // namespace islands
