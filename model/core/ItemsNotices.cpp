#include "model/core/ItemsNotices.h"

#include <QVariant>

namespace {
const char* const kUpdateInterpolator = "__update_interpolator";
}

bxItemsNotices* bxItemsNotices::instance()
{
    // Never deleted: listeners may hold connections while the process ends.
    static bxItemsNotices* notices = new bxItemsNotices;
    return notices;
}

bool bxItemsNotices::updateInterpolator()
{
    return instance()->property(kUpdateInterpolator).toInt() != 0;
}

void bxItemsNotices::setUpdateInterpolator(bool on)
{
    instance()->setProperty(kUpdateInterpolator, on ? 1 : 0);
}

void bxItemsNotices::objectDestroyed(const ObjectImpl* object)
{
    emit instance()->objectAboutToBeDeleted(quintptr(object));
}

void bxItemsNotices::shapeInterpolated(const bxObject& shape)
{
    emit instance()->shapeWasInterpolated(shape);
}

QList<bxObject>& bxItemsNotices::movedPinPoints()
{
    static QList<bxObject> moved;
    return moved;
}
