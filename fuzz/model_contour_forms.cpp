// Reads untrusted bytes as a stored contour: the binary block (nodes read
// at once or left packed), the packed node record alone, JSON node texts,
// the XML element and the legacy stream. The first byte picks the form.
// Whatever was read is then used (nodes counted, bounds taken) and written
// back, so a contour left inconsistent by a reader shows up too.

#include "model/contour/Contour.h"
#include "model/contour/ContourImpl.h"
#include "model/contour/ContourNodeText.h"
#include "model/formats/BlockReaderTQC.h"
#include "model/formats/BlockTags.h"
#include "model/formats/BlockWriterTQC.h"
#include "model/formats/LegacyBlockReader.h"
#include "model/formats/XMLWriterHelper.h"
#include "model/workspace/ChangesController.h"
#include "model/workspace/StorageInfo.h"

#include <QByteArray>
#include <QDomDocument>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int form = data[0] % 6;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), int(size - 1));
    bxContour contour = bxContour::create();
    ContourImpl* impl = contour.contourImpl();
    StorageInfo storage(StorageInfo::ModePackage);
    try {
        switch (form) {
        case 0:
        case 1: {
            storage.setDeferNodeDecoding(form == 1);
            BlockReaderTQC reader(bytes, &storage);
            impl->read(reader);
            break;
        }
        case 2:
            impl->decodeNodesData(bytes, impl->nodes);
            break;
        case 3:
            for (const QString& line : QString::fromUtf8(bytes).split(QLatin1Char('\n')))
                impl->appendNode(parseNodeText(line));
            break;
        case 4: {
            QDomDocument doc;
            if (doc.setContent(bytes))
                impl->readXml(doc.documentElement(), storage);
            break;
        }
        default: {
            LegacyBlockReader reader(bytes, &storage);
            impl->readBin(reader);
            break;
        }
        }
        contour.nodesCount();
        impl->nodeBounds();
        // The segment walk and the path built on it meet whatever node
        // sequence the reader let through.
        contour.segments();
        contour.path();
        QByteArray out;
        StorageInfo writing(StorageInfo::ModePackage);
        BlockWriterTQC writer(&out, &writing);
        impl->write(writer);
        XMLWriterHelper doc;
        impl->writeXml(doc.createElement(QStringLiteral("contour")), doc, writing);
    } catch (const std::exception&) {
        // A refused stream is a clean outcome.
    }
    contour.release();
    bxChangesController::instance()->flushChanges();
    return 0;
}
