#include "engine/opentype/Parser.h"

#include "engine/fontinfo/FontNames.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/font/MacStyle.h"
#include "engine/model/base/LogStream.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/FontFile.h"
#include "engine/opentype/OpenTypeImport.h"
#include "engine/opentype/TableServer.h"
#include "engine/opentype/TableTags.h"
#include "engine/opentype/tHead.h"
#include "engine/opentype/tName.h"
#include "engine/opentype/tOS2.h"

namespace ot {

namespace {

enum NameId : uint16_t { kFamily = 1, kSubfamily = 2, kFull = 4, kTypoFamily = 16, kTypoSubfamily = 17 };

// Decodes one served table into a table object; false when it is absent.
bool serveInto(TableServer& server, uint32_t tag, Table& table)
{
    int32_t size = 0;
    const uint8_t* data = server.table(tag, size);
    if (!data || size <= 0)
        return false;
    table.readBytes(data, size_t(size));
    return true;
}

}  // namespace

Parser::Parser(sx::FontFace* face, Stream& in, uint64_t directoryOffset, int)
    : face_(face), stream_(&in), directoryOffset_(directoryOffset)
{
}

Parser::Parser(sx::FontFace* face, TableServer& server) : face_(face), server_(&server) {}

Parser::~Parser() = default;

void Parser::open()
{
    if (server_)
        return;
    file_ = std::make_unique<FontFile>(*stream_, directoryOffset_);
    ownServer_ = std::make_unique<FileTableServer>(*file_);
    server_ = ownServer_.get();
}

void Parser::readNamesOrThrow(sx::FontNames& names)
{
    open();
    tHead head;
    tName name;
    if (!serveInto(*server_, tags::head, head) || !serveInto(*server_, tags::name, name))
        throw Exception(error::kMissingTable);

    auto pick = [&name](uint16_t preferred, uint16_t fallback) {
        std::string text = name.find(preferred);
        return text.empty() ? name.find(fallback) : text;
    };
    names.family = pick(kTypoFamily, kFamily);
    names.style = pick(kTypoSubfamily, kSubfamily);
    names.full = name.find(kFull);

    tOS2 os2;
    if (serveInto(*server_, tags::OS_2, os2)) {
        names.weightClass = os2.usWeightClass;
        names.widthClass = os2.usWidthClass;
        names.flags = (os2.selection.italic ? 1 : 0) | (os2.selection.bold ? 2 : 0);
    } else {
        sx::MacStyle style;
        style.setBits(head.macStyle);
        names.flags = (style.italic ? 1 : 0) | (style.bold ? 2 : 0);
    }
}

bool Parser::read(const sx::OTImportOptions& options, const std::function<bool(int kind, int value)>& progress)
{
    if (!face_)
        return false;
    try {
        open();
        *face_ = readOpenTypeFace(*server_, options, progress);
        return true;
    } catch (const Exception& e) {
        if (e.code() == error::kCancelled)
            throw;
        reportException(e, sx::logStream());
    }
    return false;
}

bool Parser::readNames(sx::FontNames& names)
{
    names = sx::FontNames();
    try {
        readNamesOrThrow(names);
        return true;
    } catch (const Exception& e) {
        reportException(e, sx::logStream());
    }
    names = sx::FontNames();
    return false;
}

}  // namespace ot
