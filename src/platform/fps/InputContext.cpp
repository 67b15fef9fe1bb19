/*
 * Ties a place on the InputFocus stack to the component's enabled state: enabling pushes a
 * context, named after the object's path if no name is authored, and disabling pops it by the id
 * kept from the push.
 */
#include "platform/fps/InputContext.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace islands {

void InputContext::Describe(Fields& f) {
    f.Field("_name", _name);
}

void InputContext::OnEnable() {
    _context = GetEngine().Service<InputFocus>().Push(_name.empty() ? GetObject().Path() : _name);
    _pushed = true;
}

void InputContext::OnDisable() {
    // Without a push there is no id of its own to pop.
    if (!_pushed) return;
    _pushed = false;
    GetEngine().Service<InputFocus>().Pop(_context);
}

bool InputContext::HasFocus() const {
    return _pushed && GetEngine().Service<InputFocus>().HasFocus(_context);
}

ISLANDS_REGISTER_COMPONENT(InputContext)

}  // namespace islands
