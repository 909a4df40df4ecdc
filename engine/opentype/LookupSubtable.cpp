#include "engine/opentype/LookupSubtable.h"

#include <sstream>

#include "engine/opentype/Exception.h"
#include "engine/opentype/LayoutExceptions.h"
#include "engine/opentype/PositioningSubtables.h"
#include "engine/opentype/Stream.h"
#include "engine/opentype/SubstitutionSubtables.h"

namespace otl {

namespace {

[[noreturn]] void notBuilt(const LookupSubtable& s, const char* what)
{
    throw LayoutAssertException(std::string(what) + " of lookup type " + std::to_string(s.type)
                                    + " is not supported",
                                __LINE__);
}

} // namespace

int32_t lookupTypeFromFile(uint16_t fileType, int32_t tableKind)
{
    if (tableKind == kGSUB && fileType >= 1 && fileType <= 8)
        return 10 + fileType;
    if (tableKind == kGPOS && fileType >= 1 && fileType <= 9)
        return fileType;
    return 0;
}

uint16_t lookupTypeToFile(int32_t type, int32_t tableKind)
{
    if (tableKind == kGSUB && type >= 11 && type <= 18)
        return uint16_t(type - 10);
    if (tableKind == kGPOS && type >= 1 && type <= 9)
        return uint16_t(type);
    return 0;
}

namespace ot_bin_layout {

int32_t ReaderContext::lookupIdOf(uint16_t position) const
{
    auto found = lookupIds.find(position);
    if (found == lookupIds.end())
        throw ot::Exception(layout_error::kNoSuchLookup);
    return found->second;
}

void ReaderContext::charge(uint64_t n)
{
    if (n > glyphBudget)
        throw ot::Exception(layout_error::kUnknownFormat);
    glyphBudget -= n;
}

uint16_t WriterContext::positionOf(int32_t lookup) const
{
    auto found = lookupPositions.find(lookup);
    if (found == lookupPositions.end())
        throw ot::Exception(layout_error::kNoSuchLookup);
    return found->second;
}

} // namespace ot_bin_layout

void LookupSubtable::read(ot::Stream&, uint32_t, ot_bin_layout::ReaderContext&, const GlyphIndexMap&)
{
    notBuilt(*this, "Reading");
}

void LookupSubtable::write(ot::Stream&, const ot_bin_layout::WriterContext&, const GlyphIndexMap&,
                           uint16_t) const
{
    notBuilt(*this, "Writing");
}

void LookupSubtable::writeFea(std::ostream&, const LookupsTable&, const LookupNames&, int) const
{
    notBuilt(*this, "Feature-file text");
}

void LookupSubtable::writeXml(std::ostream&, int, const ot_bin_layout::WriterContext&,
                              const GlyphIndexMap&) const
{
    notBuilt(*this, "Layout XML");
}

void LookupSubtable::checkRules(ProblemMap& problems) const
{
    checkDuplicates(problems);
    checkSequences(problems);
}

bool LookupSubtable::fitsInFileForm(const ot_bin_layout::WriterContext& context,
                                    const GlyphIndexMap& map) const
{
    std::stringstream scratch;
    ot::Stream stream(nullptr, &scratch);
    try {
        write(stream, context, map, 0);
    } catch (const ot_bin_layout::SubtableOffsetException&) {
        return false;
    }
    return true;
}

LookupSubtable* createSubtable(int32_t tableKind, int32_t type, CoverageHolder holder)
{
    if (tableKind == kGPOS) {
        switch (type) {
        case 1: return new LpSingle(holder);
        case 2: return new LpPair(holder);
        case 3: return new LpCursive(holder);
        case 4: return new LpMarkToBase(holder);
        case 5: return new LpMarkToLigature(holder);
        case 6: return new LpMarkToMark(holder);
        case 7: return new LpContext(holder);
        case 8: return new LpChainedContext(holder);
        default: return nullptr;
        }
    }
    switch (type) {
    case 11: return new LsSingle(holder);
    case 12: return new LsMultiple(holder);
    case 13: return new LsAlternate(holder);
    case 14: return new LsLigature(holder);
    case 15: return new LsContext(holder);
    case 16: return new LsChainedContext(holder);
    case 18: return new LsReverseChainedContext(holder);
    default: return nullptr;
    }
}

} // namespace otl
