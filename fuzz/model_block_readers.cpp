// Reads untrusted bytes through the block readers of the native files: the
// binary form, the older binary stream, and the JSON text through the
// document reader and the token reader. The first byte picks the reader; the
// walk enters every block and array it is offered and reads every value, and
// images (tag 21) go through the size check.

#include "model/formats/BlockReaderJSON.h"
#include "model/formats/BlockReaderQJSON.h"
#include "model/formats/BlockReaderTQC.h"
#include "model/formats/BlockTags.h"
#include "model/formats/LegacyBlockReader.h"
#include "model/workspace/ChangesController.h"
#include "model/workspace/StorageInfo.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <exception>

namespace {

constexpr int kMaxSteps = 20000;
constexpr int kMaxDepth = 48;

void walk(BlockReader& r, int depth, int& steps);

// One value under the tag: a block, an array, an image or a plain value.
void readValue(BlockReader& r, int tag, int depth, int& steps)
{
    if (tag == 21) {
        QImage image;
        r.readImage(image);
    } else if (tag >= 1000 && tag < 2000 && depth < kMaxDepth) {
        if (r.enterArray()) {
            while (!r.atEnd() && ++steps < kMaxSteps) {
                if (r.enterBlock()) {
                    walk(r, depth + 1, steps);
                    r.leaveBlock();
                }
            }
            r.leaveArray();
        }
    } else if (tag > 0 && depth < kMaxDepth) {
        if (r.enterBlock()) {
            walk(r, depth + 1, steps);
            r.leaveBlock();
        }
    } else {
        QString text;
        r.readString(text);
    }
}

void walk(BlockReader& r, int depth, int& steps)
{
    int tag = 0;
    while (r.nextTag(tag) && ++steps < kMaxSteps)
        readValue(r, tag, depth, steps);
}

void walkLegacy(LegacyBlockReader& r)
{
    for (int steps = 0; steps < kMaxSteps && !r.failed(); ++steps) {
        qint32 length = 0;
        int tag = 0;
        if (!r.readTagHeader(tag, &length))
            break;
        switch (steps % 4) {
        case 0: r.readImage(); break;
        case 1: r.readString(); break;
        case 2: r.readObject().release(); break;
        default: r.readTransform(); break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    QByteArray bytes(reinterpret_cast<const char*>(data + 1), int(size - 1));
    StorageInfo storage(StorageInfo::ModePackage);
    int steps = 0;
    try {
        switch (data[0] % 4) {
        case 0: {
            BlockReaderTQC r(bytes, &storage);
            walk(r, 0, steps);
            break;
        }
        case 1: {
            LegacyBlockReader r(bytes, &storage);
            walkLegacy(r);
            break;
        }
        case 2: {
            StorageInfo json(StorageInfo::ModeJson);
            BlockReaderQJSON r(bytes, &json);
            if (r.enterBlock()) {
                walk(r, 0, steps);
                r.leaveBlock();
            }
            break;
        }
        default: {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            BlockReaderJSON r(&buffer, &storage);
            if (r.enterBlock()) {
                walk(r, 0, steps);
                r.leaveBlock();
            }
            break;
        }
        }
    } catch (const std::exception&) {
        // A refused stream is a clean outcome.
    } catch (StorageInfo::BlockParserExceptionCode) {
    }
    // Objects read wait for the flush; without it they pile up across runs.
    bxChangesController::instance()->flushChanges();
    return 0;
}
