#pragma once

#include "platform/core/Event.h"

#include <cstdint>
#include <string>
#include <vector>

namespace islands {

class Engine;

/// Who the player's input belongs to right now: a stack of input contexts, the top one holding
/// the focus. The character's context is always at the bottom, so the character's controls
/// (movement, look, weapons, use, quick slots) act exactly when nothing sits above it; a menu
/// pushes its own context to take the focus and pops it to give the focus back. One per engine
/// (Engine::Service).
class InputFocus {
public:
    using ContextId = std::uint32_t;
    /// The character's context, at the bottom of the stack; it cannot be popped.
    static constexpr ContextId Character = 0;

    explicit InputFocus(Engine& engine);

    /// The focus of the current engine.
    static InputFocus& Current();

    /// Puts a new context on top, which takes the focus; the name is for messages.
    ContextId Push(std::string name);
    /// Takes a context out of the stack wherever it sits; when it was on top, the context
    /// below gets the focus back. An unknown context (or the character's) is logged and skipped.
    void Pop(ContextId context);

    ContextId Top() const { return _stack.back().id; }
    const std::string& TopName() const { return _stack.back().name; }
    bool HasFocus(ContextId context) const { return Top() == context; }
    bool CharacterHasFocus() const { return Top() == Character; }
    /// Contexts on the stack, the character's included.
    std::size_t Depth() const { return _stack.size(); }

    /// Raised with the new top context whenever the focus moves.
    Event<ContextId> FocusChangedEvent;

private:
    struct Entry {
        ContextId id;
        std::string name;
    };
    std::vector<Entry> _stack;
    ContextId _next = Character + 1;
};

}  // namespace islands
