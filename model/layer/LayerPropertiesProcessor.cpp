#include "model/layer/LayerPropertiesProcessor.h"

#include "model/core/Model.h"

namespace {
const bool kRegistered =
    (bxModel::registerKind(LayerPropertiesProcessorImpl::Kind, &LayerPropertiesProcessorImpl::create), true);
} // namespace
