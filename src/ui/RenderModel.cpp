/*
 * Binds the model's name from content and switches its object on or off.
 */
#include "ui/RenderModel.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"

namespace islands {

void RenderModel::Describe(Fields& f) {
    f.Field("_modelName", _modelName);
}

void RenderModel::Disable(bool disable) {
    // The flag is inverted: true hides the model.
    GetObject().SetActive(!disable);
}

ISLANDS_REGISTER_COMPONENT(RenderModel)

}  // namespace islands
