#include "model/formats/BlockReader.h"

#include "model/core/ObjectBlocks.h"
#include "model/workspace/StorageInfo.h"

#include <QBrush>
#include <QPen>
#include <QTransform>

#include <cmath>

namespace {

// Values from files become Qt enums only when they name one Qt knows without
// further data (gradient and texture brushes need more than a number).
bool validPenStyle(qint32 v) { return v >= Qt::NoPen && v <= Qt::DashDotDotLine; }
bool validCapStyle(qint32 v) { return v == Qt::FlatCap || v == Qt::SquareCap || v == Qt::RoundCap; }
bool validJoinStyle(qint32 v)
{
    return v == Qt::MiterJoin || v == Qt::BevelJoin || v == Qt::RoundJoin || v == Qt::SvgMiterJoin;
}
bool validBrushStyle(qint32 v) { return v >= Qt::NoBrush && v <= Qt::DiagCrossPattern; }
bool validLength(double v) { return std::isfinite(v) && v >= 0.0; }

} // namespace

BlockReader::BlockReader(StorageInfo* storage)
    : m_storage(storage)
{
}

BlockReader::~BlockReader() = default;

bool BlockReader::readPen(QPen& pen)
{
    pen = QPen();
    int tag = 0;
    while (nextTag(tag)) {
        qint32 i = 0;
        double d = 0.0;
        bool b = false;
        switch (tag) {
        case 28: {  // "brush"
            if (enterBlock()) {
                QBrush brush;
                readBrush(brush);
                pen.setBrush(brush);
                leaveBlock();
            }
            break;
        }
        case -245:
        case -16:
            readBool(b);
            pen.setCosmetic(b);
            break;
        case -244:
        case -15:
            readDouble(d);
            if (validLength(d))
                pen.setMiterLimit(d);
            break;
        case -243:
        case -14:
            readDouble(d);
            if (validLength(d))
                pen.setWidthF(d);
            break;
        case -242:
        case -13:
            readInt(i);
            if (validJoinStyle(i))
                pen.setJoinStyle(Qt::PenJoinStyle(i));
            break;
        case -241:
        case -12:
            readInt(i);
            if (validCapStyle(i))
                pen.setCapStyle(Qt::PenCapStyle(i));
            break;
        case -11:
            readInt(i);
            if (validPenStyle(i))
                pen.setStyle(Qt::PenStyle(i));
            break;
        default:
            return true;  // the caller's leaveBlock passes over the rest
        }
    }
    return false;
}

bool BlockReader::readBrush(QBrush& brush)
{
    brush = QBrush(Qt::black, Qt::SolidPattern);
    int tag = 0;
    while (nextTag(tag)) {
        if (tag == -11) {
            qint32 style = 0;
            readInt(style);
            if (validBrushStyle(style))
                brush.setStyle(Qt::BrushStyle(style));
        } else if (tag == -9) {
            QColor color;
            readColor(color);
            brush.setColor(color);
        } else {
            return true;
        }
    }
    return false;
}

void BlockReader::readTransform(QTransform& transform)
{
    double m[6] = {1.0, 0.0, 0.0, 1.0, 0.0, 0.0};  // m11 m12 m21 m22 dx dy
    int tag = 0;
    while (nextTag(tag)) {
        int index = -1;
        if (tag <= -230 && tag >= -235)
            index = -230 - tag;
        else if (tag <= -3 && tag >= -8)  // numbers of older files
            index = -3 - tag;
        if (index < 0)
            break;
        readDouble(m[index]);
    }
    transform = QTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
}

void BlockReader::readText(QString& text)
{
    readUtf8String(text);
}

bxObject BlockReader::readObject()
{
    if (!m_storage)
        throw StorageInfo::BlockParserException(StorageInfo::NoBlock);
    return readBlockObject(*m_storage, *this);
}

bxObject BlockReader::readObjectOfType(int objectType)
{
    if (!m_storage)
        throw StorageInfo::BlockParserException(StorageInfo::NoBlock);
    return readBlockObjectOfType(*m_storage, *this, objectType);
}

int BlockReader::readObjectType()
{
    if (!m_storage)
        throw StorageInfo::BlockParserException(StorageInfo::NoBlock);
    return readBlockObjectRef(*m_storage, *this);
}
