// The block form of a glyph (package and JSON files, undo snapshots, the
// clipboard, the serialising copy) and the legacy binary stream.

#include "model/glyph/GlyphImpl.h"

#include "engine/model/glyph/Glyph.h"
#include "model/formats/BlockReadLoops.h"
#include "model/formats/BlockReader.h"
#include "model/formats/BlockTagIds.h"
#include "model/formats/BlockWriter.h"
#include "model/formats/LegacyBlockReader.h"
#include "model/formats/StoredText.h"
#include "model/layer/LayerImpl.h"
#include "model/workspace/StorageInfo.h"

#include <QDataStream>
#include <QIODevice>
#include <QLocale>

#include <cmath>

namespace {

constexpr int TagNameIx = -6;
constexpr int TagActiveLayerIx = -19;
constexpr int TagDesc = -50;
constexpr int TagLastModified = -177;
constexpr int TagPackageId = -252;
constexpr int TagGlyphClass = -407;
constexpr int TagLayer = 12;
constexpr int TagOldUnicodes = 26;
constexpr int TagOldLayers = 36;
constexpr int TagOldTags = 80;
constexpr int TagUnicodes = 1011;
constexpr int TagLayers = 1236;

// Legacy stream tags (its own numbering).
constexpr int LegacyName = -4;
constexpr int LegacyWidth = -16;
constexpr int LegacyHeight = -17;
constexpr int LegacyActiveLayer = -18;
constexpr int LegacyUnicodes = -88;
constexpr int LegacyLayers = 16;
constexpr int LegacyLayerEntry = 8;

const QString kInstanceLayer = QStringLiteral("#instance");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QString kDottedDateFormat = QStringLiteral("dd.MM.yyyy hh:mm:ss");

// A count read from a file is trusted only as far as values follow it (the
// block's end stops the loop), and never beyond this many.
constexpr quint32 kMaxCountedValues = 0x110000;

// The values of an older counted block: a count, then that many values.
template <typename F>
void readCountedBlock(BlockReader& reader, F readOne)
{
    inBlock(reader, [&]() {
        if (reader.atEnd())
            return;
        quint32 count = 0;
        reader.readUInt(count);
        for (quint32 i = 0; i < count && i < kMaxCountedValues && !reader.atEnd(); ++i)
            readOne();
    });
}

void addUnicode(sx::Glyph* sxGlyph, quint32 value)
{
    if (sxGlyph)
        sxGlyph->addUnicode(qint32(value));
}

} // namespace

QString GlyphImpl::formatLastModified(const QDateTime& date)
{
    return date.isValid() ? QLocale::c().toString(date, kDateFormat) : QString();
}

QDateTime GlyphImpl::parseLastModified(const QString& text)
{
    const bool dotted = text.size() > 2 && text.at(2) == QLatin1Char('.');
    return QLocale::c().toDateTime(text, dotted ? kDottedDateFormat : kDateFormat);
}

void GlyphImpl::write(BlockWriter& writer)
{
    StorageInfo* storage = writer.storage();
    const QString glyphName = name();
    const int nameIndex = storage && storage->namesAsIndexes() ? storage->stringId(glyphName) : -1;
    // A name the table lacks is written as text rather than lost.
    if (nameIndex >= 0)
        writer.writeUInt(TagNameIx, quint32(nameIndex), 0x7FFFFFFF);
    else
        writer.writeBytesIfAny(TagName, glyphName.toUtf8());

    if (m_sxGlyph && writer.beginArray(TagUnicodes, int(m_sxGlyph->unicodes.size()))) {
        for (int32_t u : m_sxGlyph->unicodes)
            writer.writeRawUInt(quint32(u));
        writer.endArray();
    }
    writer.writeString(TagLastModified, formatLastModified(lastModified), QString());
    if (m_sxGlyph)
        writer.writeUInt(TagGlyphClass, quint32(m_sxGlyph->otInfo.glyphClass), 0);
    if (mark != 0)
        writer.writeInt(TagMark, mark, 0);
    if (m_sxDataPending)
        loadPendingSxData();
    writeFields(writer);
    acceptHistoryIfRequested(storage);
}

void GlyphImpl::writeFields(BlockWriter& writer)
{
    QList<bxLayer> written;
    for (const bxLayer& layer : qAsConst(m_layers)) {
        if (layer.isValid() && layer.name() != kInstanceLayer)
            written.append(layer);
    }
    if (writer.beginArray(TagLayers, written.size())) {
        for (const bxLayer& layer : qAsConst(written))
            writer.writeObject(layer);
        writer.endArray();
    }
    // Written even at position 0: a reader left to choose would pass over
    // an active first layer that is hidden or locked.
    if (m_activeLayer.isValid()) {
        const int at = written.indexOf(m_activeLayer);
        writer.putInt(TagActiveLayerIx, at >= 0 ? at : -1);
    }
    writeUtf8Text(writer, TagNote, note);
    if (m_layers.isEmpty()) {
        if (std::fabs(m_advanceWidth) > 1e-6)
            writer.putDouble(TagAdvanceWidth, m_advanceWidth);
        if (std::fabs(m_advanceHeight) > 1e-6)
            writer.putDouble(TagAdvanceHeight, m_advanceHeight);
    }
    writer.writeBytesIfAny(TagMetricsLeft, metricsLeft.toUtf8());
    writer.writeBytesIfAny(TagMetricsRight, metricsRight.toUtf8());
    writer.writeBytesIfAny(TagMetricsWidth, metricsWidth.toUtf8());
    if (writer.beginArray(TagTags, tags.size())) {
        QStringList sorted = tags.values();
        sorted.sort();
        const bool json = writer.hasFormat(BlockWriter::FormatJson);
        for (const QString& tag : qAsConst(sorted)) {
            if (json)
                writer.writeRawString(tag);
            else
                writer.writeRawBytes(tag.toUtf8());
        }
        writer.endArray();
    }
}

void GlyphImpl::appendReadLayer(const bxLayer& layer)
{
    LayerImpl* d = layer.layerImpl();
    if (!d || layer.name() == kInstanceLayer || indexOfLayer(layer) >= 0)
        return;
    d->setName(uniqueLayerName(m_layers, layer.name()));
    d->setGlyph(this);
    depended(d);
    m_layers.append(layer);
}

bool GlyphImpl::read(BlockReader& reader)
{
    StorageInfo* storage = reader.storage();
    const bool snapshot = storage && storage->mode() == StorageInfo::ModeSnapshot;
    registerSxGlyph();
    // Layers that the data does not name again leave the glyph (a snapshot
    // names the very objects it keeps).
    const QList<bxLayer> before = m_layers;
    m_layers.clear();
    if (!snapshot)
        m_activeLayer.reset();
    // Everything the writer may leave out goes back to its default, so a
    // snapshot read in place restores it too.
    setName(QString());
    m_advanceWidth = m_advanceHeight = 0;
    tags.clear();
    mark = 0;
    note.clear();
    metricsLeft.clear();
    metricsRight.clear();
    metricsWidth.clear();
    storePending = storage && storage->markModified();
    m_sxGlyph->unicodes.clear();
    m_sxGlyph->otInfo.glyphClass = 0;

    bool widthRead = false;
    bool heightRead = false;
    int activeIndex = -1;
    bool activeIndexRead = false;
    const auto readLayer = [&]() { appendReadLayer(bxLayer(reader.readObjectOfType(LayerImpl::Kind))); };
    const auto readTag = [&]() {
        QString tag;
        reader.readUtf8String(tag);
        tags.insert(tag);
    };
    bool ok = true;
    int tag = 0;
    while (ok && reader.nextTag(tag)) {
        switch (tag) {
        case TagLayer:
            appendReadLayer(bxLayer(reader.readObject()));
            break;
        case TagOldLayers:
            // Every element of this older array carries the layer tag; any
            // other entry refuses the whole glyph.
            if (enterArrayOrPass(reader)) {
                int entry = 0;
                while (ok && reader.nextTag(entry)) {
                    if (entry == TagLayer)
                        readLayer();
                    else
                        ok = false;
                }
                reader.leaveArray();
            }
            break;
        case TagLayers:
            forEachInArray(reader, readLayer);
            break;
        case TagOldUnicodes:
            readCountedBlock(reader, [&]() {
                quint32 u = 0;
                reader.readUInt(u);
                addUnicode(m_sxGlyph, u);
            });
            break;
        case TagUnicodes:
            forEachInArray(reader, [&]() {
                quint32 u = 0;
                reader.readUInt(u);
                addUnicode(m_sxGlyph, u);
            });
            break;
        case TagOldTags:
        case TagDictTags:
            readCountedBlock(reader, readTag);
            break;
        case TagTags:
            forEachInArray(reader, readTag);
            break;
        case TagTTHProgram: {
            const bxTTHProgram program = LayerImpl::readTthProgram(reader);
            bxLayer active = activeLayer();
            if (active.isValid())
                active.setTthProgram(program);
            break;
        }
        case TagGlyphClass: {
            qint32 glyphClass = 0;
            reader.readInt(glyphClass);
            m_sxGlyph->otInfo.glyphClass = glyphClass;
            break;
        }
        case TagPackageId:
        case TagDesc: {
            quint32 ignored = 0;
            reader.readUInt(ignored);
            break;
        }
        case TagLastModified: {
            QString text;
            reader.readString(text);
            if (text.size() > 5) {
                lastModified = parseLastModified(text);
                if (!lastModified.isValid())
                    lastModified = QDateTime::currentDateTime();
            }
            break;
        }
        case TagMetricsWidth:
            reader.readUtf8String(metricsWidth);
            break;
        case TagMetricsRight:
            reader.readUtf8String(metricsRight);
            break;
        case TagMetricsLeft:
            reader.readUtf8String(metricsLeft);
            break;
        case TagMark: {
            qint32 value = 0;
            reader.readInt(value);
            mark = value;
            break;
        }
        case TagNote:
            reader.readUtf8String(note);
            note = withoutTrailingBlanks(note);
            break;
        case TagActiveLayerIx:
            reader.readInt(activeIndex);
            activeIndexRead = true;
            break;
        case TagAdvanceHeight:
            reader.readDouble(m_advanceHeight);
            heightRead = true;
            break;
        case TagAdvanceWidth:
            reader.readDouble(m_advanceWidth);
            widthRead = true;
            break;
        case TagName: {
            QString text;
            reader.readUtf8String(text);
            setName(text);
            break;
        }
        case TagNameIx: {
            qint32 index = -1;
            reader.readInt(index);
            setName(storage ? storage->stringById(index) : QString());
            break;
        }
        default:
            if (!skipUnknownField(reader, tag))
                ok = false;
            break;
        }
    }

    for (const bxLayer& layer : before) {
        if (indexOfLayer(layer) < 0)
            detachLayer(layer);
    }
    if (!snapshot && activeIndexRead)
        m_activeLayer = activeIndex >= 0 && activeIndex < m_layers.size() ? m_layers.at(activeIndex) : bxLayer();
    // A kept active layer that the snapshot no longer lists would take edits
    // the glyph never shows; the first use chooses again.
    if (m_activeLayer.isValid() && indexOfLayer(m_activeLayer) < 0)
        m_activeLayer.reset();
    finishRead(widthRead, heightRead);
    return ok;
}

void GlyphImpl::finishRead(bool widthRead, bool heightRead)
{
    if (!m_layers.isEmpty()) {
        const bxLayer& first = m_layers.first();
        if (!widthRead && first.hasAdvanceWidth())
            m_advanceWidth = first.advanceWidth();
        if (!heightRead && first.hasAdvanceHeight())
            m_advanceHeight = first.advanceHeight();
    }
    // The glyph's advance follows its active layer's own, as on activation.
    if (m_activeLayer.isValid() && m_activeLayer.hasAdvanceWidth())
        m_advanceWidth = m_activeLayer.advanceWidth();
    resetInkBox();
    if (m_sxGlyph) {
        m_sxGlyph->setName(name().toStdString());
        m_sxGlyph->mark = mark;
        m_sxGlyph->setHeight(m_advanceHeight);
        m_sxGlyph->setWidth(m_advanceWidth);
    }
    syncActiveFlags();
    dependenciesUnbound = true;
}

bool GlyphImpl::readBin(LegacyBlockReader& reader)
{
    registerSxGlyph();
    const QList<bxLayer> before = m_layers;
    m_layers.clear();
    m_activeLayer.reset();
    m_advanceWidth = m_advanceHeight = 0;
    bxLayer active;
    int tag = 0;
    qint32 length = 0;
    bool ok = true;
    while (ok && !reader.failed() && reader.readTagHeader(tag, &length)) {
        switch (tag) {
        case LegacyLayers: {
            int inner = 0;
            qint32 innerLength = 0;
            while (!reader.failed() && reader.readTagHeader(inner, &innerLength)) {
                if (inner == LegacyLayerEntry) {
                    appendReadLayer(bxLayer(reader.readObject()));
                } else if (!reader.skipRecord(inner, innerLength)) {
                    ok = false;
                    break;
                }
            }
            break;
        }
        case LegacyUnicodes: {
            const qint32 count = reader.readInt();
            QIODevice* device = reader.stream()->device();
            // Every value takes at least one byte.
            const qint64 left = device ? device->size() - device->pos() : 0;
            for (qint64 i = 0; i < qMin<qint64>(count, left) && !reader.failed(); ++i)
                addUnicode(m_sxGlyph, reader.readUInt());
            break;
        }
        case LegacyActiveLayer:
            active = bxLayer(reader.readObject());
            break;
        case LegacyHeight:
            m_advanceHeight = reader.readReal();
            break;
        case LegacyWidth:
            m_advanceWidth = reader.readReal();
            break;
        case LegacyName:
            setName(reader.readString());
            break;
        default:
            ok = reader.skipRecord(tag, length);
            break;
        }
    }
    for (const bxLayer& layer : before) {
        if (indexOfLayer(layer) < 0)
            detachLayer(layer);
    }
    // The stream stores the active layer as an object of its own: the
    // listed layer it stands for is made active, or it joins the list.
    if (active.isValid()) {
        if (indexOfLayer(active) < 0) {
            const bxLayer listed = findLayer(active.name(), Qt::CaseSensitive);
            if (listed.isValid())
                active = listed;
            else
                appendReadLayer(active);
        }
        if (indexOfLayer(active) >= 0)
            m_activeLayer = active;
    }
    finishRead(true, true);
    return ok && !reader.failed();
}
