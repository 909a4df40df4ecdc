#include "model/formats/BlockWriter.h"

#include "model/core/ObjectBlocks.h"
#include "model/formats/BlockTagIds.h"
#include "model/formats/ProgressNotifier.h"

#include <QBrush>
#include <QPen>
#include <QTransform>

BlockWriter::BlockWriter(StorageInfo* storage, ProgressNotifier* progress, quint32 formatFlags)
    : m_storage(storage)
    , m_progress(progress)
    , m_formatFlags(formatFlags)
{
    m_progressTimer.start();
}

bool BlockWriter::continueLongWalk(int done, int total)
{
    constexpr qint64 ReportIntervalMs = 100;
    if (!m_progress || m_progressTimer.elapsed() <= ReportIntervalMs)
        return true;
    m_progressTimer.restart();
    if (m_progress->isStopped())
        return false;
    const int percent = total > 0 ? int(qBound<qint64>(0, qint64(done) * 100 / total, 100)) : 0;
    emit m_progress->progress(percent);
    return true;
}

BlockWriter::~BlockWriter() = default;

void BlockWriter::writeTransform(int tag, const QTransform& transform)
{
    if (transform.type() == QTransform::TxNone)
        return;
    beginBlock(tag);
    writeTransformFields(transform);
    endBlock();
}

void BlockWriter::writeTransformFields(const QTransform& t)
{
    // The projective terms are not stored.
    writeDouble(-230, t.m11(), 1.0);  // "xScale"
    writeDouble(-231, t.m12(), 0.0);  // "xyScale"
    writeDouble(-232, t.m21(), 0.0);  // "yxScale"
    writeDouble(-233, t.m22(), 1.0);  // "yScale"
    writeDouble(-234, t.dx(), 0.0);   // "xOffset"
    writeDouble(-235, t.dy(), 0.0);   // "yOffset"
}

void BlockWriter::writeText(int tag, const QString& text, const QString& def)
{
    writeString(tag, text, def);
}

void BlockWriter::writePen(int tag, const QPen& pen, bool force)
{
    if (pen.style() == Qt::NoPen && !force)
        return;
    const QPen def;
    beginBlock(tag);
    writeInt(TagStyle, pen.style(), def.style());
    writeInt(-241, pen.capStyle(), def.capStyle());         // "penCapStyle"
    writeInt(-242, pen.joinStyle(), def.joinStyle());       // "penJoinStyle"
    writeDouble(-243, pen.widthF(), def.widthF());          // "penWidth"
    writeDouble(-244, pen.miterLimit(), def.miterLimit());  // "penMiterLimit"
    writeBool(-245, pen.isCosmetic(), def.isCosmetic());    // "penIsCosmetic"
    writeBrush(TagBrush, pen.brush(), false);
    endBlock();
}

void BlockWriter::writeBrushBlock(int tag, const QBrush& brush)
{
    beginBlock(tag);
    writeColor(TagColor, brush.color(), QColor(Qt::black));
    writeInt(TagStyle, brush.style(), Qt::SolidPattern);
    endBlock();
}

void BlockWriter::writeTaggedObject(int tag, const bxObject& object)
{
    ::writeObject(object, tag, *this);
}

void BlockWriter::writeObject(const bxObject& object)
{
    ::writeObject(object, 0, *this);
}
