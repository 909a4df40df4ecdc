// Reads untrusted bytes as a CFF INDEX of subroutines followed by one
// program, which is split into DICT tokens and then run as a Type 2
// charstring with those subroutines as both the local and global set.
#include "engine/formats/postscript/CffIndex.h"
#include "engine/formats/postscript/CharStringInterpreter.h"
#include "engine/formats/postscript/CharStringReader.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/opentype/ByteReader.h"
#include "engine/opentype/Exception.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ot::ByteReader in(data, size);
    ot::CffIndex subrs;
    try {
        subrs.read(in, true);
    } catch (const ot::Exception&) {
        subrs.reset(0);
        in.seek(0);
    }
    const uint8_t* program = data + in.position();
    size_t length = in.remaining();

    ot::CharStringReader dict;
    dict.setProgram(program, length);
    try {
        while (dict.nextDictToken() >= 0) {
        }
    } catch (const ot::Exception&) {
    }

    sx::Glyph glyph("g");
    ot::CharStringReader reader;
    reader.setProgram(program, length);
    ot::CharStringInterpreter interpreter(&reader, &glyph, &subrs, &subrs);
    try {
        interpreter.run();
    } catch (const ot::Exception&) {
    }
    return 0;
}
