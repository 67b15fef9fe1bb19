/*
 * Picks which portrait models are visible by name, and switches the holder of the whole scene on
 * or off.
 */
#include "ui/Interface3dScene.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "ui/RenderModel.h"

namespace islands {

void Interface3dScene::Describe(Fields& f) {
    f.Field("_contentHolder", _contentHolder);
    f.Field("_models", _models);
}

void Interface3dScene::ShowModel(const std::string& modelName) {
    for (RenderModel* model : _models) {
        // The flag is inverted: a model whose name matches gets false, which leaves it shown.
        if (model) model->Disable(!model->CompareName(modelName));
    }
}

void Interface3dScene::Disable(bool disable) {
    if (Object* holder = _contentHolder.Get()) holder->SetActive(!disable);
}

ISLANDS_REGISTER_COMPONENT(Interface3dScene)

}  // namespace islands
