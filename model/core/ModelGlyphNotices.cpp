// bxModel as a Qt object: its single instance and the notices it sends for
// changed engine glyphs and removed objects.

#include "model/core/Model.h"

#include "model/core/ObjectImpl.h"
#include "model/glyph/PendingGlyphs.h"

#include <QMetaType>

bxModel::bxModel()
{
    qRegisterMetaType<QSet<uint32_t>>("QSet<uint32_t>");
    qRegisterMetaType<bxObject>("bxObject");
    m_glyphTimer.setSingleShot(true);
    m_glyphTimer.setInterval(GlyphNoticeDelayMs);
    connect(&m_glyphTimer, &QTimer::timeout, this, &bxModel::_notify_glyph_changed);
}

bxModel* bxModel::instance()
{
    // Never deleted: listeners may still hold connections while the process
    // ends.
    static bxModel* model = new bxModel;
    return model;
}

void bxModel::notifyGlyphChanged(quint32 id)
{
    bxModel* model = instance();
    if (id == 0) {
        emit model->sxGlyphChanged(0);
        return;
    }
    PendingGlyphs::add(id);
    model->m_glyphTimer.start();
}

void bxModel::notifyGlyphUpdate(quint32 id)
{
    emit instance()->sxGlyphChanged(id);
}

void bxModel::notifyObjectRemoved(const bxObject& object)
{
    emit instance()->objectRemoved(object);
}

void bxModel::_notify_glyph_changed()
{
    m_glyphTimer.stop();
    // The set is emptied before anyone hears of it, so ids that a listener
    // queues while handling this notice wait for a notice of their own.
    const QSet<uint32_t> ids = PendingGlyphs::take();
    if (ids.contains(0) || ids.size() > MaxGlyphsInNotice)
        emit sxGlyphChanged(0);
    else if (ids.size() == 1)
        emit sxGlyphChanged(*ids.constBegin());
    else
        emit sxGlyphsChanged(ids);
}
