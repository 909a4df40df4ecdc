// The block form of a contour (binary and JSON files, undo snapshots,
// clipboard). The binary form stores the nodes as one packed record with
// the names beside it; the JSON form as one node text per node.

#include "model/contour/ContourImpl.h"

#include "model/contour/Contour.h"
#include "model/contour/ContourNodeText.h"
#include "model/formats/BlockReader.h"
#include "model/formats/BlockTagIds.h"
#include "model/formats/BlockWriter.h"
#include "model/workspace/StorageInfo.h"

#include <climits>

namespace {

constexpr int TagTransform = 17;
constexpr int TagOldNames = 85;
constexpr int TagNodes = 1000;
constexpr int TagNames = 1010;
constexpr int TagNodesData = -29;
constexpr int TagClosed = -30;
constexpr int TagOpen = -79;

} // namespace

void ContourImpl::write(BlockWriter& writer)
{
    // Writing always encodes the current node list afresh.
    unpackNodes();
    writer.writeString(TagName, name(), QString());
    const bool json = writer.hasFormat(BlockWriter::FormatJson);
    if (json)
        writer.writeBool(TagOpen, !closed, false);
    else
        writer.writeBool(TagClosed, closed, false);

    QMap<int, QString> names;
    if (json) {
        if (writer.beginArray(TagNodes, nodes.size())) {
            for (const bxNode& node : qAsConst(nodes))
                writer.writeRawString(nodeText(node));
            writer.endArray();
        }
    } else {
        const QByteArray record = encodeNodesData(names);
        writer.putData(TagNodesData, record.constData(), record.size());
    }
    if (writer.beginArray(TagNames, names.size())) {
        for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
            writer.writeUInt(TagIndex, quint32(it.key()), 0xFFFFFFFFu);
            writer.writeBytesIfAny(TagName, it.value().toUtf8());
        }
        writer.endArray();
    }
    writer.writeTransform(TagTransform, transform);
}

void ContourImpl::readNodeNames(BlockReader& reader)
{
    qint64 index = -1;
    int tag = 0;
    while (reader.nextTag(tag)) {
        if (tag == TagIndex) {
            quint32 value = 0;
            reader.readUInt(value);
            index = value <= quint32(INT_MAX) ? qint64(value) : -1;
        } else if (tag == TagName) {
            QString text;
            reader.readUtf8String(text);
            // A name without a preceding index is dropped.
            if (index >= 0)
                nodeNames.insert(int(index), text);
            index = -1;
        }
    }
}

bool ContourImpl::read(BlockReader& reader)
{
    // A read in place (undo) leaves nothing measured from the old nodes.
    nodeGeometryChanged();
    closed = false;
    nodeNames.clear();
    setName(QString());
    nodesData.clear();
    transform = QTransform();

    StorageInfo* storage = reader.storage();
    const bool defer = storage && storage->deferNodeDecoding();
    bool ok = true;
    bool decoded = false;
    bool hasOpen = false, hasClosed = false, openValue = false, closedValue = false;
    int tag = 0;
    while (reader.nextTag(tag)) {
        switch (tag) {
        case TagTransform:
            if (reader.enterBlock()) {
                reader.readTransform(transform);
                reader.leaveBlock();
            }
            break;
        case TagOldNames:
            if (reader.enterBlock()) {
                readNodeNames(reader);
                reader.leaveBlock();
            }
            break;
        case TagNodes:
            if (reader.enterArray()) {
                // The texts give the whole list: nothing of an earlier one stays.
                resizeNodeList(nodes, 0);
                int item = 0;
                while (reader.nextTag(item)) {
                    QString text;
                    reader.readUtf8String(text);
                    bxNode node = parseNodeText(text);
                    node.setIndex(nodes.size());
                    node.setContour(bxContour(this));
                    nodes.append(node);
                }
                reader.leaveArray();
            }
            break;
        case TagNames:
            if (reader.enterArray()) {
                readNodeNames(reader);
                reader.leaveArray();
            }
            break;
        case TagOpen:
            reader.readBool(openValue);
            hasOpen = true;
            break;
        case TagClosed:
            reader.readBool(closedValue);
            hasClosed = true;
            break;
        case TagNodesData: {
            QByteArray bytes;
            reader.readData(bytes);
            if (defer) {
                nodesData = bytes;
            } else {
                decoded = true;
                if (!decodeNodesData(bytes, nodes)) {
                    reader.addError(QStringLiteral("Contour node data ends early or is damaged"));
                    ok = false;
                }
            }
            break;
        }
        case TagName: {
            QString text;
            reader.readString(text);
            setName(text);
            break;
        }
        default:
            // A sub-block is passed over by its length; a plain value of an
            // unknown field cannot be, and reading on would misread the rest.
            if (tag > 0) {
                if (reader.enterBlock())
                    reader.leaveBlock();
                break;
            }
            reader.addError(QStringLiteral("Unknown contour field %1").arg(tag));
            return false;
        }
    }
    if (hasClosed)
        closed = closedValue;
    else if (hasOpen)
        closed = !openValue;
    else
        // The JSON writer leaves "open" out for closed contours.
        closed = storage && storage->mode() == StorageInfo::ModeJson;
    // Names read beside a packed record; node texts carry their own.
    if (!defer && (decoded || !nodeNames.isEmpty()))
        applyNodeNames();
    return ok;
}
