// Reads untrusted bytes as a stored glyph: the binary block form (package
// file, snapshot or clipboard context), the JSON block form, the folder
// package's XML and the legacy stream. The first byte picks the form. What
// was read is then measured, written back and copied, so a glyph left
// inconsistent by a reader shows up too.

#include "model/core/Object.h"
#include "model/core/ObjectImpl.h"
#include "model/formats/BlockReaderQJSON.h"
#include "model/formats/BlockReaderTQC.h"
#include "model/formats/BlockWriterTQC.h"
#include "model/formats/LegacyBlockReader.h"
#include "model/formats/XMLWriterHelper.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/workspace/ChangesController.h"
#include "model/workspace/StorageInfo.h"

#include <QByteArray>
#include <QDomDocument>

#include <cstddef>
#include <cstdint>
#include <exception>

namespace {

const int kModes[] = {StorageInfo::ModePackage, StorageInfo::ModeSnapshot, StorageInfo::ModeClipboard};

void use(GlyphImpl* glyph)
{
    glyph->activeLayer();
    glyph->inkBox();
    QByteArray out;
    StorageInfo writing(StorageInfo::ModePackage);
    BlockWriterTQC writer(&out, &writing);
    glyph->write(writer);
    XMLWriterHelper doc;
    StorageInfo folder(StorageInfo::ModeFolder);
    glyph->writeXml(doc.createElement(QStringLiteral("glyph")), doc, folder);
    bxGlyph(glyph->clone()).release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int form = data[0] % 6;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), int(size - 1));
    bxGlyph glyph = bxGlyph::create();
    GlyphImpl* impl = glyph.glyphImpl();
    try {
        if (form < 3) {
            StorageInfo storage(kModes[form]);
            BlockReaderTQC reader(bytes, &storage);
            impl->read(reader);
        } else if (form == 3) {
            StorageInfo storage(StorageInfo::ModeJson);
            BlockReaderQJSON reader(bytes, &storage);
            if (reader.enterBlock()) {
                impl->read(reader);
                reader.leaveBlock();
            }
        } else if (form == 4) {
            QDomDocument doc;
            StorageInfo storage(StorageInfo::ModeFolder);
            if (doc.setContent(bytes))
                impl->readXml(doc.documentElement(), storage);
        } else {
            StorageInfo storage;
            LegacyBlockReader reader(bytes, &storage);
            impl->readBin(reader);
        }
        use(impl);
    } catch (const std::exception&) {
        // A refused stream is a clean outcome.
    }
    bxChangesController::instance()->flushChanges();
    glyph.release();
    bxChangesController::instance()->flushChanges();
    return 0;
}
