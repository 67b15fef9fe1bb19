/*
 * Keeps the stack of input contexts whose last entry holds the focus. The constructor seeds the
 * character's entry and Pop refuses to remove it, so Top() always has an entry to read.
 */
#include "platform/fps/InputFocus.h"

#include "platform/base/Log.h"
#include "platform/core/Engine.h"

#include <algorithm>

namespace islands {

InputFocus::InputFocus(Engine&) : _stack{{Character, "Character"}} {}

InputFocus& InputFocus::Current() {
    return Engine::Current().Service<InputFocus>();
}

InputFocus::ContextId InputFocus::Push(std::string name) {
    // Ids count up from 1 and are not reused after a pop.
    const ContextId id = _next++;
    _stack.push_back({id, std::move(name)});
    FocusChangedEvent.Raise(id);
    return id;
}

void InputFocus::Pop(ContextId context) {
    if (context == Character) {
        Log::Error("InputFocus: the character's input context cannot be popped");
        return;
    }
    const auto it = std::find_if(_stack.begin(), _stack.end(),
                                 [context](const Entry& e) { return e.id == context; });
    if (it == _stack.end()) {
        Log::Error("InputFocus: no input context {} to pop", context);
        return;
    }
    // Worked out before the erase, which invalidates the iterator. Removing a buried context
    // leaves the focus where it was, so no event is raised.
    const bool wasTop = it + 1 == _stack.end();
    _stack.erase(it);
    if (wasTop) FocusChangedEvent.Raise(Top());
}

}  // namespace islands
