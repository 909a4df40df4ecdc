// The block form of a layer (package files, JSON files, undo snapshots and
// the clipboard) and its undo snapshots.

#include "model/layer/LayerImpl.h"

#include "engine/model/glyph/TrueTypeData.h"
#include "model/core/ObjectBlocks.h"
#include "model/formats/BlockReadLoops.h"
#include "model/formats/BlockReader.h"
#include "model/formats/BlockTagIds.h"
#include "model/formats/BlockWriter.h"
#include "model/formats/BlockWriterTQC.h"
#include "model/formats/StoredText.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/shape/ShapeImpl.h"
#include "model/workspace/StorageInfo.h"

#include <memory>

namespace {

constexpr int TagAutoRecipe = -92;
constexpr int TagSourceLocation = -93;
constexpr int TagOldElements = 35;
constexpr int TagTTHCommand = 87;
constexpr int TagTTDataOld = 88;
constexpr int TagTTData = 89;
constexpr int TagAnchorRecord = 98;
constexpr int TagZoneRecord = 103;
constexpr int TagHintRecord = 106;
constexpr int TagOldZones = 1004;
constexpr int TagOldAnchors = 1040;
constexpr int TagOldHints = 1043;
constexpr int TagZones = 1204;
constexpr int TagElements = 1235;
constexpr int TagAnchors = 1240;
constexpr int TagHints = 1243;

constexpr int TagCommCode = -260;
constexpr int TagCommPoint = -261;
constexpr int TagCommInt = -262;
constexpr int TagCommStr = -263;
constexpr int TagOldCommCode = -3;
constexpr int TagOldCommPoint = -4;
constexpr int TagOldCommInt = -5;
constexpr int TagOldCommStr = -6;
constexpr quint32 kNoCommandCode = 0xFFFFFF;

constexpr int TagTTAdvanceWidth = -130;
constexpr int TagTTYPels = -138;
constexpr int TagTTEndPoints = 154;
constexpr int TagTTPoints = 155;
constexpr int TagTTInstructions = -256;
constexpr int TagTTHdmx = 157;

// Counts and values of the hinting arrays come from the file: nothing is
// allocated from a count, and 16-bit fields are checked before they are
// stored.
constexpr int kMaxTTPoints = 0xFFFF;

QColor resetColor()
{
    return QColor::fromHsvF(0.0, 1.0, 0.5, 1.0);
}

quint32 signedField(qint16 value)
{
    return quint32(qint32(value));
}

void writeTTData(BlockWriter& writer, const sx::TrueTypeData& tt)
{
    writer.beginBlock(TagTTData);
    writer.writeUInt(TagTTAdvanceWidth, tt.advanceWidth, 0);
    const qint16 header[] = {tt.leftSideBearing, tt.advanceHeight, tt.topSideBearing,
                             tt.xMin, tt.yMin, tt.xMax, tt.yMax};
    for (int i = 0; i < 7; ++i)
        writer.writeUInt(TagTTAdvanceWidth - 1 - i, signedField(header[i]), 0);
    writer.writeUInt(TagTTYPels, tt.yPels ? 1u : 0u, 0);
    const int ends = int(tt.endpoint.size());
    if (ends > 0 && writer.beginArray(TagTTEndPoints, ends + 1)) {
        writer.writeRawUInt(quint32(ends));
        for (uint16_t e : tt.endpoint)
            writer.writeRawUInt(e);
        writer.endArray();
    }
    const int points = int(tt.points.size());
    if (points > 0 && writer.beginArray(TagTTPoints, 3 * points + 1)) {
        writer.writeRawUInt(quint32(points));
        for (const sx::TrueTypePoint& p : tt.points) {
            writer.writeRawUInt(signedField(p.x));
            writer.writeRawUInt(signedField(p.y));
            writer.writeRawUInt(p.flag);
        }
        writer.endArray();
    }
    if (!tt.instructions.empty())
        writer.putData(TagTTInstructions, reinterpret_cast<const char*>(tt.instructions.data()),
                       int(tt.instructions.size()));
    const int widths = int(tt.hdmx.size());
    if (widths > 0 && writer.beginArray(TagTTHdmx, 2 * widths + 1)) {
        writer.writeRawUInt(quint32(widths));
        for (const auto& entry : tt.hdmx) {
            writer.writeRawUInt(quint32(entry.first));
            writer.writeRawUInt(quint32(entry.second));
        }
        writer.endArray();
    }
    writer.endBlock();
}

// The raw values of an array whose tag was just read (count first), at most
// `limit` of them after the count.
QList<quint32> readRawArray(BlockReader& reader, int limit)
{
    QList<quint32> values;
    if (!enterArrayOrPass(reader))
        return values;
    bool first = true;
    while (!reader.atEnd()) {
        quint32 v = 0;
        reader.readUInt(v);
        if (first)
            first = false;
        else if (values.size() < limit)
            values.append(v);
    }
    reader.leaveArray();
    return values;
}

void readTTData(BlockReader& reader, sx::TrueTypeData& tt)
{
    tt.endpoint.clear();
    tt.points.clear();
    tt.instructions.clear();
    tt.hdmx.clear();
    int tag = 0;
    while (reader.nextTag(tag)) {
        if (tag <= TagTTAdvanceWidth && tag >= TagTTYPels) {
            quint32 v = 0;
            reader.readUInt(v);
            const auto s16 = qint16(quint16(v));
            switch (tag) {
            case -130: tt.advanceWidth = quint16(v); break;
            case -131: tt.leftSideBearing = s16; break;
            case -132: tt.advanceHeight = s16; break;
            case -133: tt.topSideBearing = s16; break;
            case -134: tt.xMin = s16; break;
            case -135: tt.yMin = s16; break;
            case -136: tt.xMax = s16; break;
            case -137: tt.yMax = s16; break;
            default: tt.yPels = v != 0; break;
            }
        } else if (tag == TagTTEndPoints) {
            for (quint32 v : readRawArray(reader, kMaxTTPoints))
                tt.endpoint.push_back(uint16_t(v));
        } else if (tag == TagTTPoints) {
            const QList<quint32> v = readRawArray(reader, 3 * kMaxTTPoints);
            for (int i = 0; i + 2 < v.size(); i += 3)
                tt.points.emplace_back(qint16(quint16(v[i])), qint16(quint16(v[i + 1])), quint8(v[i + 2]));
        } else if (tag == TagTTHdmx) {
            const QList<quint32> v = readRawArray(reader, 2 * 256);
            for (int i = 0; i + 1 < v.size(); i += 2)
                tt.hdmx[qint32(v[i])] = qint32(v[i + 1]);
        } else if (tag == TagTTInstructions) {
            QByteArray bytes;
            reader.readData(bytes);
            tt.instructions.assign(bytes.constBegin(), bytes.constEnd());
        } else if (!skipUnknownField(reader, tag)) {
            break;
        }
    }
    tt.outlineState = 1;
}

void writeProgram(BlockWriter& writer, const bxTTHProgram& program)
{
    if (program.isEmpty())
        return;
    writer.beginBlock(TagTTHProgram);
    for (const bxTTHCommand& command : program) {
        writer.beginBlock(TagTTHCommand);
        writer.writeUInt(TagCommCode, quint32(command.type), kNoCommandCode);
        for (const QString& point : command.points)
            writer.putBytes(TagCommPoint, point.toUtf8());
        for (const QVariant& param : command.params) {
            bool isInt = false;
            const int value = param.toInt(&isInt);
            if (param.type() != QVariant::String && isInt)
                writer.putInt(TagCommInt, value);
            else
                writer.putBytes(TagCommStr, param.toString().toUtf8());
        }
        writer.endBlock();
    }
    writer.endBlock();
}

bxTTHCommand readCommand(BlockReader& reader)
{
    bxTTHCommand command;
    int tag = 0;
    while (reader.nextTag(tag)) {
        if (tag == TagCommCode || tag == TagOldCommCode) {
            qint32 code = 0;
            reader.readInt(code);
            command.type = code;
        } else if (tag == TagCommPoint || tag == TagOldCommPoint) {
            QString text;
            reader.readUtf8String(text);
            command.points.append(text);
        } else if (tag == TagCommInt || tag == TagOldCommInt) {
            quint32 value = 0;
            reader.readUInt(value);
            command.params.append(QVariant(value));
        } else if (tag == TagCommStr || tag == TagOldCommStr) {
            QString text;
            reader.readUtf8String(text);
            command.params.append(QVariant(text));
        } else if (!skipUnknownField(reader, tag)) {
            break;
        }
    }
    return command;
}

} // namespace

void LayerImpl::write(BlockWriter& writer)
{
    StorageInfo* storage = writer.storage();
    writer.writeBytesIfAny(TagName, name().toUtf8());
    writeUtf8Text(writer, TagNote, note);
    writeUtf8Text(writer, TagAutoRecipe, autoRecipe);
    writeUtf8Text(writer, TagSourceLocation, sourceLocation);
    if (hasMark)
        writer.writeUInt(TagMark, quint32(mark), 0);
    const quint32 flags = (isVisible ? 1u : 0u) | (isLocked ? 2u : 0u) | (isService ? 4u : 0u) |
                          (isWireframe ? 8u : 0u) | (isAutoLayer ? 16u : 0u);
    writer.writeUInt(TagFlags, flags, 1);
    writer.writeDouble(TagOpacity, opacity, 1.0);
    // Only a width of the layer's own: a layer that follows its glyph's
    // advance keeps following it after a save.
    if (hasAdvanceWidth)
        writer.putDouble(TagAdvanceWidth, advanceWidth);
    if (hasAdvanceHeight)
        writer.putDouble(TagAdvanceHeight, advanceHeight);
    writer.writeBytesIfAny(TagMetricsLeft, metricsLeft.toUtf8());
    writer.writeBytesIfAny(TagMetricsRight, metricsRight.toUtf8());
    writer.writeBytesIfAny(TagMetricsWidth, metricsWidth.toUtf8());
    if (writer.beginArray(TagElements, m_shapes.size())) {
        for (const bxShape& shape : qAsConst(m_shapes))
            writer.writeObject(shape);
        writer.endArray();
    }
    QList<bxGuideLine> plain, zones, hints;
    for (const bxGuideLine& guide : qAsConst(guidelines)) {
        if (guide.isNull())
            continue;
        if (guide.isHint())
            hints.append(guide);
        else if (guide.isZone())
            zones.append(guide);
        else
            plain.append(guide);
    }
    // Zones get their own array, so they survive saves, undo and copies.
    const std::pair<int, const QList<bxGuideLine>*> guideArrays[] = {
        {TagGuidelines, &plain}, {TagZones, &zones}, {TagHints, &hints}};
    for (const auto& array : guideArrays) {
        if (writer.beginArray(array.first, array.second->size())) {
            for (const bxGuideLine& guide : *array.second)
                writer.writeObject(guide);
            writer.endArray();
        }
    }
    if (writer.beginArray(TagAnchors, anchors.size())) {
        for (const bxPinPoint& anchor : qAsConst(anchors))
            writer.writeObject(anchor);
        writer.endArray();
    }
    GlyphImpl* glyph = liveGlyph();
    if (wireframeColorIx >= 0 && writer.hasFormat(BlockWriter::FormatPackage)) {
        writer.writeUInt(TagColorIx, quint32(wireframeColorIx), quint32(-1));
    } else {
        const bool onlyLayer = glyph && glyph->layers().size() == 1;
        if (!(writer.hasFormat(BlockWriter::FormatJson) && onlyLayer && wireframeColor == resetColor()))
            writer.writeColor(TagColor, wireframeColor, QColor(0, 0, 0, 0));
    }
    writeProgram(writer, tthProgram);
    if (ttData)
        writeTTData(writer, *ttData);
    const bool activeHere = glyph && glyph->layers().size() >= 2 && glyph->activeLayer().isImpl(this);
    writer.writeBool(TagActive, activeHere, false);
    acceptHistoryIfRequested(storage);
}

bxTTHProgram LayerImpl::readTthProgram(BlockReader& reader)
{
    bxTTHProgram program;
    if (!reader.enterBlock())
        return program;
    int inner = 0;
    while (reader.nextTag(inner)) {
        if (inner == TagTTHCommand) {
            if (reader.enterBlock()) {
                program.append(readCommand(reader));
                reader.leaveBlock();
            }
        } else if (!skipUnknownField(reader, inner)) {
            break;
        }
    }
    reader.leaveBlock();
    return program;
}

bool LayerImpl::read(BlockReader& reader)
{
    StorageInfo* storage = reader.storage();
    const bool snapshot = storage && storage->mode() == StorageInfo::ModeSnapshot;
    // Everything the writer may leave out goes back to its default, so a
    // snapshot read in place restores it too.
    guidelines.clear();
    tthProgram.clear();
    for (const bxPinPoint& anchor : qAsConst(anchors))
        independed(anchor.impl());
    anchors.clear();
    setName(QString());
    note.clear();
    autoRecipe.clear();
    sourceLocation.clear();
    isAutoLayer = false;
    hasMark = false;
    mark = 0;
    isVisible = true;
    isLocked = isService = isWireframe = false;
    opacity = 1.0;
    hasAdvanceWidth = hasAdvanceHeight = false;
    advanceWidth = advanceHeight = 0;
    metricsLeft.clear();
    metricsRight.clear();
    metricsWidth.clear();
    hasMetricsLeft = hasMetricsRight = hasMetricsWidth = false;
    wireframeColor = resetColor();

    QList<bxShape> current = m_shapes;
    QList<bxShape> newShapes;
    // An older form may name one element twice; "elements" never does.
    const auto takeShape = [&](const bxObject& object, bool olderForm) {
        const bxShape shape(object);
        if (shape.isNull())
            return;
        if (olderForm) {
            if (shape.shapeData().isNull())
                return;
            for (const bxShape& earlier : qAsConst(newShapes)) {
                const ShapeImpl* a = earlier.shapeImpl();
                const ShapeImpl* b = shape.shapeImpl();
                if (a->data == b->data && a->matrix() == b->matrix() && a->strokePen == b->strokePen &&
                    a->fillBrush == b->fillBrush && a->opacity == b->opacity)
                    return;
            }
        }
        if (snapshot)
            bxShape(shape).attachToData();
        newShapes.append(shape);
        current.removeOne(shape);
    };
    const auto takeGuide = [&](const bxObject& object, bool zone, bool hint) {
        const bxGuideLine guide(object);
        if (guide.isNull())
            return;
        if (zone)
            guide.setZone(true);
        if (hint)
            guide.setHint(true);
        guide.setHost(bxObject(this));
        guidelines.append(guide);
    };
    QList<bxPinPoint> newAnchors;
    const auto takeAnchor = [&](const bxObject& object, bool markAnchor) {
        const bxPinPoint pin(object);
        if (pin.isNull())
            return;
        if (markAnchor)
            pin.setAnchor(true);
        newAnchors.append(pin);
    };

    int tag = 0;
    bool stop = false;
    while (reader.nextTag(tag)) {
        switch (tag) {
        case TagName: {
            QString text;
            reader.readUtf8String(text);
            setName(text);
            break;
        }
        case TagAutoRecipe:
            reader.readUtf8String(autoRecipe);
            break;
        case TagSourceLocation:
            reader.readUtf8String(sourceLocation);
            break;
        case TagNote:
            reader.readUtf8String(note);
            note = withoutTrailingBlanks(note);
            break;
        case TagMetricsLeft:
            reader.readUtf8String(metricsLeft);
            hasMetricsLeft = true;
            break;
        case TagMetricsRight:
            reader.readUtf8String(metricsRight);
            hasMetricsRight = true;
            break;
        case TagMetricsWidth:
            reader.readUtf8String(metricsWidth);
            hasMetricsWidth = true;
            break;
        case TagAdvanceWidth:
            reader.readDouble(advanceWidth);
            hasAdvanceWidth = true;
            break;
        case TagAdvanceHeight:
            reader.readDouble(advanceHeight);
            hasAdvanceHeight = true;
            break;
        case TagMark:
            reader.readInt(mark);
            hasMark = true;
            break;
        case TagOpacity:
            reader.readDouble(opacity);
            break;
        case TagFlags: {
            quint32 flags = 1;
            reader.readUInt(flags);
            isVisible = flags & 1u;
            isLocked = flags & 2u;
            isService = flags & 4u;
            isWireframe = flags & 8u;
            isAutoLayer = flags & 16u;
            break;
        }
        case TagColor:
            reader.readColor(wireframeColor);
            break;
        case TagColorIx: {
            qint32 index = -1;
            reader.readInt(index);
            if (storage && index >= 0 && index < storage->colors().size())
                wireframeColor = storage->colors().at(index);
            break;
        }
        case TagActive: {
            bool ignored = false;
            reader.readBool(ignored);
            break;
        }
        case TagTTHProgram:
            tthProgram = readTthProgram(reader);
            break;
        case TagTTData:
            if (reader.enterBlock()) {
                if (!ttData)
                    ttData = std::make_unique<sx::TrueTypeData>();
                readTTData(reader, *ttData);
                reader.leaveBlock();
            }
            break;
        case TagTTDataOld:
            // The untagged layout of very old files is not read; the data is
            // rebuilt from the outline when hinting is compiled again.
            skipUnknownField(reader, tag);
            break;
        case TagElements:
            forEachInArray(reader, [&]() { takeShape(reader.readObjectOfType(kShapeKind), false); });
            break;
        case TagElement:
            takeShape(reader.readObjectOfType(kShapeKind), true);
            break;
        case TagOldElements:
            forEachTaggedInArray(reader, [&](int t) {
                if (t == TagElement)
                    takeShape(reader.readObjectOfType(kShapeKind), true);
            });
            break;
        case TagGuidelines:
            forEachInArray(reader, [&]() { takeGuide(reader.readObjectOfType(GuideLineImpl::Kind), false, false); });
            break;
        case TagZones:
            forEachInArray(reader, [&]() { takeGuide(reader.readObjectOfType(GuideLineImpl::Kind), true, false); });
            break;
        case TagHints:
            forEachInArray(reader, [&]() { takeGuide(reader.readObjectOfType(GuideLineImpl::Kind), false, true); });
            break;
        case TagGuideline:
            takeGuide(reader.readObjectOfType(GuideLineImpl::Kind), false, false);
            break;
        case TagOldGuidelines:
        case TagOldZones:
        case TagOldHints:
            forEachTaggedInArray(reader, [&](int t) {
                if (t == TagGuideline || t == TagZoneRecord || t == TagHintRecord)
                    takeGuide(reader.readObjectOfType(GuideLineImpl::Kind), t == TagZoneRecord, t == TagHintRecord);
            });
            break;
        case TagPinPoint:
            takeAnchor(reader.readObjectOfType(bxPinPoint::kKind), false);
            break;
        case TagOldPinPoints:
            forEachTaggedInArray(reader, [&](int t) {
                if (t == TagPinPoint)
                    takeAnchor(reader.readObjectOfType(bxPinPoint::kKind), false);
            });
            break;
        case TagOldAnchors:
            forEachTaggedInArray(reader, [&](int t) {
                if (t == TagAnchorRecord)
                    takeAnchor(reader.readObjectOfType(bxPinPoint::kKind), true);
            });
            break;
        case TagAnchors:
            forEachInArray(reader, [&]() { takeAnchor(reader.readObjectOfType(bxPinPoint::kKind), true); });
            break;
        default:
            if (!skipUnknownField(reader, tag))
                stop = true;
            break;
        }
        if (stop)
            break;
    }

    for (const bxShape& shape : qAsConst(current))
        removeShape(shape, true, false);
    for (const bxShape& shape : qAsConst(newShapes)) {
        // Still listed shapes were taken out of `current` only: they leave
        // the list silently and come back in the order read.
        const int at = m_shapes.indexOf(shape);
        if (at >= 0) {
            m_shapes.removeAt(at);
            independed(shape.impl());
        }
    }
    for (const bxShape& shape : qAsConst(newShapes))
        addShape(shape);
    bxLayer self(this);
    for (const bxPinPoint& pin : qAsConst(newAnchors))
        self.addAnchor(pin);

    const int at = name().indexOf(QLatin1Char('@'));
    if (at >= 0) {
        autoRecipe = name().mid(at + 1);
        isAutoLayer = true;
        setName(name().left(at));
    }
    resetCachedBoxes();
    return true;
}

void LayerImpl::createHistoryState(int index)
{
    // Elements and guide lines keep their own histories.
    QList<bxObject> byIdentity;
    for (const bxGuideLine& guide : qAsConst(guidelines))
        byIdentity << guide;
    for (const bxShape& shape : qAsConst(m_shapes))
        byIdentity << shape;
    createSnapshot(index, byIdentity);
}

void LayerImpl::checkInitHistoryState(int index)
{
    if (!hasHistory())
        createHistoryState(index);
    for (const bxShape& shape : qAsConst(m_shapes))
        if (shape.isValid() && shape.isHistoryCapable())
            shape.checkInitHistoryState(index);
    for (const bxGuideLine& guide : qAsConst(guidelines))
        if (guide.isValid() && guide.isHistoryCapable())
            guide.checkInitHistoryState(index);
}

bool LayerImpl::hasHistoryChanges() const
{
    if (HistObjectImpl::hasHistoryChanges())
        return true;
    for (const bxGuideLine& guide : guidelines)
        if (guide.isValid() && guide.isHistoryCapable() && guide.hasHistoryChanges())
            return true;
    for (const bxShape& shape : m_shapes)
        if (shape.isValid() && shape.isHistoryCapable() && shape.hasHistoryChanges())
            return true;
    return false;
}
