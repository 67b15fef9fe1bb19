/*
 * Destroys the whole object that holds the service, not just the component.
 */
#include "platform/core/SceneService.h"

#include "platform/core/Engine.h"

namespace islands::detail {

void DestroyServiceObject(Component& service) {
    service.GetEngine().Destroy(&service.GetObject());
}

}  // namespace islands::detail
