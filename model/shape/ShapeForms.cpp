// The block forms of shapes and shape data (package files, JSON files, undo
// snapshots and the clipboard), and their undo snapshots.

#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeImpl.h"
#include "model/shape/ShapeBuilderQueries.h"
#include "model/shape/ShapeList.h"
#include "model/shape/NestingDepth.h"

#include "model/builders/Sticker.h"
#include "model/core/ObjectBlocks.h"
#include "model/formats/BlockReadLoops.h"
#include "model/formats/BlockReader.h"
#include "model/formats/BlockTagIds.h"
#include "model/formats/BlockTags.h"
#include "model/formats/BlockWriter.h"
#include "model/formats/BlockWriterTQC.h"
#include "model/workspace/StorageInfo.h"

#include <QHash>

#include <memory>

namespace {

constexpr int TagElementDataType = -3;
constexpr int TagLocked = -5;
constexpr int TagPenIndex = -68;
constexpr int TagBrushIndex = -69;
constexpr int TagSvgBytes = -76;
constexpr int TagSvgText = -77;
constexpr int TagDropped = -83;
constexpr int TagElementDataId = -85;
constexpr int TagExcluded = -94;
constexpr int TagElementData = 14;
constexpr int TagContour = 15;
constexpr int TagTx = 17;
constexpr int TagImage = 21;
constexpr int TagSticker = 22;
constexpr int TagBuilder = 23;
constexpr int TagInclude = 24;
constexpr int TagComposite = 25;
constexpr int TagPen = 27;
constexpr int TagOldContours = 34;
constexpr int TagTransform = 56;
constexpr int TagOldIncludes = 1002;
constexpr int TagOldNodeLinks = 1013;
constexpr int TagIncludes = 1202;
constexpr int TagNodeLinks = 1213;
constexpr int TagPinPoints = 1214;
constexpr int TagContours = 1234;

constexpr int kBuilderTagFirst = 2001;
constexpr int kBuilderTagLast = 2013;

int g_dataReadDepth = 0;

// Reads an index into the package's table of pens or brushes; an index
// outside the table leaves target as it was.
template <typename T>
void readTableEntry(BlockReader& reader, const QList<T>& table, T& target)
{
    qint32 index = -1;
    reader.readInt(index);
    if (index >= 0 && index < table.size())
        target = table.at(index);
}

bool isSnapshot(const StorageInfo* storage)
{
    return storage && storage->mode() == StorageInfo::ModeSnapshot;
}

// Live shape data that was put on the clipboard, by its clipboard serial: a
// linked paste finds the copied data through it, never through an address.
QHash<quint64, ShapeDataImpl*>& clipboardDataRegistry()
{
    static QHash<quint64, ShapeDataImpl*> registry;
    return registry;
}

quint64 g_nextClipboardSerial = 0;

} // namespace

// --- clipboard identities ------------------------------------------------------

quint64 ShapeDataImpl::clipboardSerial()
{
    if (m_clipboardSerial == 0) {
        m_clipboardSerial = ++g_nextClipboardSerial;
        clipboardDataRegistry().insert(m_clipboardSerial, this);
    }
    return m_clipboardSerial;
}

void ShapeDataImpl::forgetClipboardSerial()
{
    if (m_clipboardSerial != 0)
        clipboardDataRegistry().remove(m_clipboardSerial);
    m_clipboardSerial = 0;
}

ShapeDataImpl* ShapeDataImpl::liveClipboardData(quint64 serial)
{
    ShapeDataImpl* d = serial ? clipboardDataRegistry().value(serial) : nullptr;
    return d && !d->isReleased() ? d : nullptr;
}

// --- shape ---------------------------------------------------------------------

void ShapeImpl::write(BlockWriter& writer)
{
    StorageInfo* storage = writer.storage();
    writer.writeBytesIfAny(TagName, name().toUtf8());
    writer.writeTaggedObject(TagElementData, data);
    if (storage && storage->mode() == StorageInfo::ModeClipboard && dataPtr)
        writer.writeUInt64(TagElementDataId, dataPtr->clipboardSerial(), 0);
    if (!matrix().isIdentity())
        writer.writeTaggedObject(TagTransform, transformObject);
    const bool indexes = writer.hasFormat(BlockWriter::FormatPackage);
    if (indexes && penIndex >= 0)
        writer.writeUInt(TagPenIndex, quint32(penIndex), 0);
    else if (strokePen.style() != Qt::NoPen)
        writer.writePen(TagPen, strokePen, false);
    if (indexes && brushIndex >= 0)
        writer.writeUInt(TagBrushIndex, quint32(brushIndex), 0);
    else if (fillBrush != QBrush(Qt::NoBrush))
        writer.writeBrush(TagBrush, fillBrush, false);
    writer.writeDouble(TagOpacity, opacity, 1.0);
    writer.writeBool(TagLocked, contentLocked, false);
    writer.writeBool(TagActive, active, false);
    // Kept in every form, so an element left out of the output stays out
    // after a reload.
    writer.writeBool(TagExcluded, excluded, false);
    acceptHistoryIfRequested(storage);
}

bool ShapeImpl::read(BlockReader& reader)
{
    StorageInfo* storage = reader.storage();
    setName(QString());
    transformObject.setMatrix(QTransform());
    contentLocked = false;
    active = false;
    excluded = false;
    opacity = 1.0;
    const QList<QPen> pens = storage ? storage->pens() : QList<QPen>();
    const QList<QBrush> brushes = storage ? storage->brushes() : QList<QBrush>();
    strokePen = pens.isEmpty() ? QPen(Qt::NoPen) : pens.first();
    fillBrush = brushes.isEmpty() ? QBrush(Qt::black) : brushes.first();

    bxShapeData readData;
    bool hasData = false;
    quint64 clipboardId = 0;
    QList<bxPinPoint> pins;
    int tag = 0;
    bool stop = false;
    while (reader.nextTag(tag)) {
        switch (tag) {
        case TagElementData:
            readData = bxShapeData(reader.readObjectOfType(kShapeDataKind));
            hasData = true;
            break;
        case TagTx:
        case TagTransform: {
            const bxTransform t(reader.readObjectOfType(TransformImpl::Kind));
            if (t.isValid())
                setBxTransform(t);
            break;
        }
        case TagPinPoint: {
            const bxPinPoint pin(reader.readObjectOfType(bxPinPoint::kKind));
            if (pin.isValid())
                pins.append(pin);
            break;
        }
        case TagPen:
            inBlock(reader, [&] { reader.readPen(strokePen); });
            break;
        case TagBrush:
            inBlock(reader, [&] { reader.readBrush(fillBrush); });
            break;
        case TagElementDataId:
            reader.readUInt64(clipboardId);
            setProperty(QStringLiteral("shape_data_id"), clipboardId);
            break;
        case TagDropped: {
            qint32 ignored = 0;
            reader.readInt(ignored);
            break;
        }
        case TagActive:
            reader.readBool(active);
            break;
        case TagExcluded:
            reader.readBool(excluded);
            break;
        case TagBrushIndex:
            readTableEntry(reader, brushes, fillBrush);
            break;
        case TagPenIndex:
            readTableEntry(reader, pens, strokePen);
            break;
        case TagName: {
            QString text;
            reader.readUtf8String(text);
            setName(text);
            break;
        }
        case TagLocked:
            reader.readBool(contentLocked);
            break;
        case TagOpacity:
            reader.readDouble(opacity);
            break;
        default:
            if (!skipUnknownField(reader, tag))
                stop = true;
            break;
        }
        if (stop)
            break;
    }
    if (storage && storage->mode() == StorageInfo::ModeClipboard) {
        if (ShapeDataImpl* live = ShapeDataImpl::liveClipboardData(clipboardId)) {
            readData = bxShapeData(live);
            hasData = true;
        }
    }
    if (hasData && readData != data)
        setShapeData(readData);
    if (data.isNull())
        setShapeData(bxShapeData::create());
    for (const bxPinPoint& pin : qAsConst(pins))
        dataPtr->addPinPoint(pin);
    loaded = true;
    inkBoxCache = QRectF();
    return true;
}

void ShapeImpl::createHistoryState(int index)
{
    // The data keeps its own history: the snapshot holds its identity only.
    createSnapshot(index, {data});
}

void ShapeImpl::checkInitHistoryState(int index)
{
    if (!hasHistory())
        createHistoryState(index);
    if (dataPtr)
        dataPtr->checkInitHistoryState(index);
}

// --- shape data ------------------------------------------------------------------

void ShapeDataImpl::write(BlockWriter& writer)
{
    StorageInfo* storage = writer.storage();
    const bool snapshot = isSnapshot(storage);
    writer.writeBytesIfAny(TagName, name().toUtf8());
    writer.writeBytesIfAny(TagNote, note.toUtf8());
    if (snapshot)
        writer.putInt(TagElementDataType, qint32(shapeType));
    switch (shapeType) {
    case ShapeContours:
        if (writer.beginArray(TagContours, contours.size())) {
            for (const bxContour& contour : qAsConst(contours))
                writer.writeObject(contour);
            writer.endArray();
        }
        break;
    case ShapeImage:
        if (!svgSource.isEmpty()) {
            writer.writeBytesIfAny(TagSvgBytes, svgSource);
        } else if (snapshot) {
            const quint64 key = objectKey(bxObject(this));
            storage->images().insert(key, image);
            writer.writeUInt64(TagIndex, key, 0);
        } else {
            writer.writeImage(TagImage, image);
        }
        break;
    case ShapeSticker:
        writer.writeTaggedObject(TagSticker, sticker);
        break;
    default:
        break;
    }
    // Only guide lines with both ends are stored, and the array announces
    // exactly those.
    QList<bxGuideLine> storedGuides;
    for (const bxGuideLine& guide : qAsConst(guides)) {
        const SnapLineImpl* line = guide.isValid() ? guide.guideImpl() : nullptr;
        if (line && line->center.isValid() && line->vectorNode.isValid())
            storedGuides.append(guide);
    }
    if (writer.beginArray(TagGuidelines, storedGuides.size())) {
        for (const bxGuideLine& guide : qAsConst(storedGuides))
            writer.writeObject(guide);
        writer.endArray();
    }
    if (writer.beginArray(TagPinPoints, pinPoints.size())) {
        for (const bxPinPoint& pin : qAsConst(pinPoints))
            writer.writeObject(pin);
        writer.endArray();
    }
    if (builder.isValid()) {
        writer.beginBlock(TagComposite);
        const QList<bxShape> members = includesList();
        if (writer.beginArray(TagIncludes, members.size())) {
            for (const bxShape& shape : members)
                writer.writeObject(shape);
            writer.endArray();
        }
        writer.beginBlock(TagBuilder);
        writer.writeTaggedObject(blockTypeTag(builder.type()), builder);
        writer.endBlock();
        writer.endBlock();
    }
    acceptHistoryIfRequested(storage);
}

void ShapeDataImpl::resetForRead()
{
    detachIncludes();
    if (ShapeListImpl* list = includeList())
        list->clear();
    changed();
    clearContours();
    clearGuidelines();
    for (const bxPinPoint& pin : qAsConst(pinPoints))
        independed(pin.impl());
    pinPoints.clear();
    clearAnchors();
    interpolation = bxLinearInterpolation();
    segments.clear();
    shapeType = ShapeContours;
    if (builder.isValid()) {
        detachBuilder();
        builder = bxObject();
    }
    sticker = bxObject();
    image = QImage();
    svgSource.clear();
    note.clear();
    setName(QString());
}

void ShapeDataImpl::readCompositeBlock(BlockReader& reader)
{
    StorageInfo* storage = reader.storage();
    // Members' contours are decoded at once.
    const bool defer = storage && storage->deferNodeDecoding();
    if (storage)
        storage->setDeferNodeDecoding(false);
    bxObject newBuilder;
    QList<bxShape> members;
    const auto take = [&members](const bxObject& object) {
        const bxShape shape(object);
        if (shape.isValid() && shape.shapeData().isValid())
            members.append(shape);
    };
    int tag = 0;
    while (reader.nextTag(tag)) {
        if (tag == TagBuilder) {
            inBlock(reader, [&] {
                int inner = 0;
                if (reader.nextTag(inner))
                    newBuilder = reader.readObject();
            });
        } else if (tag >= kBuilderTagFirst && tag <= kBuilderTagLast) {
            newBuilder = reader.readObject();
        } else if (tag == TagIncludes || tag == TagOldIncludes) {
            forEachInArray(reader, [&]() { take(reader.readObjectOfType(kShapeKind)); });
        } else if (tag == TagElement || tag == TagInclude) {
            take(reader.readObjectOfType(kShapeKind));
        } else if (!skipUnknownField(reader, tag)) {
            break;
        }
    }
    if (storage)
        storage->setDeferNodeDecoding(defer);
    if (!builderQueries(newBuilder))
        newBuilder = bxObject();
    // A composite's members belong to their own layer: listed, not adopted.
    if (newBuilder.type() == kCompositeBuilderKind)
        setSourceIncludes(members);
    else
        for (const bxShape& shape : qAsConst(members))
            addInclude(shape);
    if (newBuilder.isValid())
        setBuilder(newBuilder);
}

bool ShapeDataImpl::read(BlockReader& reader)
{
    NestingDepth depth(g_dataReadDepth);
    if (depth.tooDeep())
        return false;
    StorageInfo* storage = reader.storage();
    resetForRead();
    const auto takeContour = [this](const bxObject& object) {
        const bxContour contour(object);
        if (contour.isValid())
            addContour(contour);
    };
    const auto takeGuide = [this](const bxObject& object) {
        const bxGuideLine guide(object);
        if (guide.isValid())
            addGuideline(guide);
    };
    const auto takePin = [this](const bxObject& object) {
        const bxPinPoint pin(object);
        if (pin.isValid())
            addPinPoint(pin);
    };
    int tag = 0;
    bool stop = false;
    while (reader.nextTag(tag)) {
        switch (tag) {
        case TagContour:
            takeContour(reader.readObjectOfType(bxContour::kKind));
            break;
        case TagGuideline:
            takeGuide(reader.readObjectOfType(GuideLineImpl::Kind));
            break;
        case TagPinPoint:
            takePin(reader.readObjectOfType(bxPinPoint::kKind));
            break;
        case TagImage:
        case TagPng:
            if (reader.readImage(image))
                shapeType = ShapeImage;
            break;
        case TagSticker: {
            const bxObject read = reader.readObjectOfType(StickerImpl::Kind);
            if (read.isValid()) {
                sticker = read;
                shapeType = ShapeSticker;
            }
            break;
        }
        case TagComposite:
            inBlock(reader, [&] { readCompositeBlock(reader); });
            break;
        case TagOldContours:
            forEachInArray(reader, [&]() { takeContour(reader.readObjectOfType(bxContour::kKind)); });
            break;
        case TagOldGuidelines:
        case TagGuidelines:
            forEachInArray(reader, [&]() { takeGuide(reader.readObjectOfType(GuideLineImpl::Kind)); });
            break;
        case TagOldPinPoints:
        case TagPinPoints:
            forEachInArray(reader, [&]() { takePin(reader.readObjectOfType(bxPinPoint::kKind)); });
            break;
        case TagContours:
            forEachInArray(reader, [&]() { takeContour(reader.readObjectOfType(bxContour::kKind)); });
            break;
        case TagSvgText: {
            QString text;
            reader.readString(text);
            if (setSvg(text.toUtf8()), svgViewBox().isNull())
                svgSource.clear();
            else
                shapeType = ShapeImage;
            break;
        }
        case TagSvgBytes: {
            QByteArray bytes;
            reader.readBytes(bytes);
            if (setSvg(bytes), svgViewBox().isEmpty())
                svgSource.clear();
            else
                shapeType = ShapeImage;
            break;
        }
        case TagNote:
            reader.readUtf8String(note);
            break;
        case TagIndex: {
            quint64 key = 0;
            reader.readUInt64(key);
            if (storage && storage->images().contains(key)) {
                image = storage->images().value(key);
                shapeType = ShapeImage;
            }
            break;
        }
        case TagName: {
            QString text;
            reader.readUtf8String(text);
            setName(text);
            break;
        }
        case TagElementDataType: {
            qint32 type = ShapeContours;
            reader.readInt(type);
            if (type == ShapeContours || type == ShapeImage || type == ShapeSticker)
                shapeType = unsigned(type);
            break;
        }
        default:
            // Node-to-guide anchors (TagNodeLinks, TagOldNodeLinks) have no
            // stored form yet: they are rebuilt by the editing that made them.
            if (!skipUnknownField(reader, tag))
                stop = true;
            break;
        }
        if (stop)
            break;
    }
    update();
    return true;
}

void ShapeDataImpl::createHistoryState(int index)
{
    // Members, guide lines and anchors keep their own histories.
    QList<bxObject> byIdentity;
    for (const bxShape& shape : includesList())
        byIdentity << shape;
    for (const bxGuideLine& guide : qAsConst(guides))
        byIdentity << guide;
    for (const bxAnchor& anchor : qAsConst(anchors))
        byIdentity << anchor;
    createSnapshot(index, byIdentity);
    resetTransformationData();
}

void ShapeDataImpl::checkInitHistoryState(int index)
{
    if (!hasHistory())
        createHistoryState(index);
    for (const bxShape& shape : includesList())
        if (shape.isValid() && shape.isHistoryCapable())
            shape.checkInitHistoryState(index);
    if (builder.isValid() && builder.isHistoryCapable())
        builder.checkInitHistoryState(index);
    for (const bxGuideLine& guide : qAsConst(guides))
        if (guide.isValid() && guide.isHistoryCapable())
            guide.checkInitHistoryState(index);
}
