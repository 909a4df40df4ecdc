// Reads untrusted bytes as a stored layer, shape or shape data: the binary
// block form (package file, snapshot or clipboard context), the JSON block
// form and the folder package's XML. The first byte picks the form and the
// kind. What was read is then measured and written back, so an object left
// inconsistent by a reader shows up too.

#include "model/core/Model.h"
#include "model/core/Object.h"
#include "model/core/ObjectImpl.h"
#include "model/formats/BlockReaderQJSON.h"
#include "model/formats/BlockReaderTQC.h"
#include "model/formats/BlockWriterTQC.h"
#include "model/formats/XMLWriterHelper.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/Shape.h"
#include "model/workspace/ChangesController.h"
#include "model/workspace/StorageInfo.h"

#include <QByteArray>
#include <QDomDocument>

#include <cstddef>
#include <cstdint>
#include <exception>

namespace {

const int kKinds[] = {61, 59, 60};
const int kModes[] = {StorageInfo::ModePackage, StorageInfo::ModeSnapshot, StorageInfo::ModeClipboard};

void use(const bxObject& object)
{
    if (object.isNull())
        return;
    if (LayerImpl* layer = bxLayer(object).layerImpl()) {
        layer->boundingBox();
        layer->inkBox();
    } else if (object.type() == 59) {
        bxShape(object).boundingBox();
    }
    QByteArray out;
    StorageInfo writing(StorageInfo::ModePackage);
    BlockWriterTQC writer(&out, &writing);
    object.impl()->write(writer);
    XMLWriterHelper doc;
    StorageInfo folder(StorageInfo::ModeFolder);
    object.impl()->writeXml(doc.createElement(QStringLiteral("object")), doc, folder);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int kind = kKinds[data[0] % 3];
    const int form = (data[0] / 3) % 5;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), int(size - 1));
    bool ok = false;
    bxObject object = bxModel::createObject(kind, ok);
    try {
        if (form < 3) {
            StorageInfo storage(kModes[form]);
            BlockReaderTQC reader(bytes, &storage);
            object.impl()->read(reader);
        } else if (form == 3) {
            StorageInfo storage(StorageInfo::ModeJson);
            BlockReaderQJSON reader(bytes, &storage);
            if (reader.enterBlock()) {
                object.impl()->read(reader);
                reader.leaveBlock();
            }
        } else {
            QDomDocument doc;
            StorageInfo storage(StorageInfo::ModeFolder);
            if (doc.setContent(bytes))
                object.impl()->readXml(doc.documentElement(), storage);
        }
        use(object);
    } catch (const std::exception&) {
        // A refused stream is a clean outcome.
    }
    bxChangesController::instance()->flushChanges();
    object.release();
    bxChangesController::instance()->flushChanges();
    return 0;
}
