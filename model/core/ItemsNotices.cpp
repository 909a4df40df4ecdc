#include "model/core/ItemsNotices.h"

namespace {
// Read by the layer processors on every evaluation: a plain flag, not a
// property looked up by name.
bool updateInterpolatorOn = false;
}

bxItemsNotices* bxItemsNotices::instance()
{
    // Never deleted: listeners may hold connections while the process ends.
    static bxItemsNotices* notices = new bxItemsNotices;
    return notices;
}

bool bxItemsNotices::updateInterpolator()
{
    return updateInterpolatorOn;
}

void bxItemsNotices::setUpdateInterpolator(bool on)
{
    updateInterpolatorOn = on;
}

void bxItemsNotices::objectDestroyed(const ObjectImpl* object)
{
    emit instance()->objectAboutToBeDeleted(quintptr(object));
}

void bxItemsNotices::shapeInterpolated(const bxObject& shape)
{
    emit instance()->shapeWasInterpolated(shape);
}

void bxItemsNotices::metricsChanged(const bxObject& glyph)
{
    emit instance()->glyphMetricsChanged(glyph);
}

QList<bxObject>& bxItemsNotices::movedPinPoints()
{
    static QList<bxObject> moved;
    return moved;
}

void bxItemsNotices::signalUndoRedo(const bxObject& package, const bxObject& glyph)
{
    emit instance()->undoRedoSignalled(package, glyph);
}

void bxItemsNotices::kerningChanged(int packageId, const sx::KerningObjectPair* pair, double value)
{
    emit instance()->kerningValueChanged(packageId, pair, value);
}

void bxItemsNotices::kerningPairsChanged(int packageId, const sx::Kerning::PairMap& pairs)
{
    emit instance()->kerningPairsValuesChanged(packageId, pairs);
}

void bxItemsNotices::kerningDeleted(int packageId, const sx::KerningObjectPair& pair)
{
    emit instance()->kerningPairDeleted(packageId, pair);
}

void bxItemsNotices::featuresChanged(int packageId)
{
    emit instance()->packageFeaturesChanged(packageId);
}

void bxItemsNotices::glyphsUpdated(int packageId, const QList<bxObject>& glyphs)
{
    emit instance()->packageGlyphsUpdated(packageId, glyphs);
}
