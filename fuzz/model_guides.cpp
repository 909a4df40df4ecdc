// Reads untrusted bytes as the stored fields of a guide line, marker,
// expression, property or pin: in the binary block form and in the legacy
// stream. The first byte picks the kind and the form.

#include "model/core/Model.h"
#include "model/core/Object.h"
#include "model/core/ObjectImpl.h"
#include "model/formats/BlockReaderTQC.h"
#include "model/formats/BlockTags.h"
#include "model/formats/LegacyBlockReader.h"
#include "model/workspace/ChangesController.h"
#include "model/workspace/StorageInfo.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static const int kinds[] = {51, 53, 84, 210, 211, 27};
    const int kind = kinds[(data[0] & 0x7F) % 6];
    const bool legacy = (data[0] & 0x80) != 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), int(size - 1));
    bool ok = false;
    bxObject object = bxModel::createObject(kind, ok);
    if (!ok)
        return 0;
    StorageInfo storage(StorageInfo::ModePackage);
    try {
        if (legacy) {
            LegacyBlockReader reader(bytes, &storage);
            object.impl()->readBin(reader);
        } else {
            BlockReaderTQC reader(bytes, &storage);
            object.impl()->read(reader);
        }
        // What was read must be usable.
        object.impl()->update();
        QList<bxObject> properties;
        object.getProperties(properties);
    } catch (const std::exception&) {
        // A refused stream is a clean outcome.
    }
    object.release();
    // Changed objects wait for the flush; without it they pile up across runs.
    bxChangesController::instance()->flushChanges();
    return 0;
}
