#include "model/glyph/GlyphPropertiesProcessor.h"

#include "model/core/Model.h"

namespace {
const bool kRegistered =
    (bxModel::registerKind(GlyphPropertiesProcessorImpl::Kind, &GlyphPropertiesProcessorImpl::create), true);
} // namespace
