// Converting pair subtables between glyph pairs and class pairs, and
// splitting one that is too large to write into pieces that fit.

#include <algorithm>
#include <exception>
#include <ostream>
#include <memory>
#include <vector>

#include "engine/model/base/LogStream.h"
#include "engine/opentype/LayoutExceptions.h"
#include "engine/opentype/PositioningSubtables.h"
#include "engine/opentype/layout/PairClassBuilder.h"

namespace otl {

namespace {

bool hasValue(const GPosPair& p) { return !(p.first.isEmpty() && p.second.isEmpty()); }

// Releases the subtables of a list on every path that does not hand them on.
struct OwnedPieces {
    std::list<LookupSubtable*> list;
    ~OwnedPieces()
    {
        for (LookupSubtable* s : list)
            delete s;
    }
};

} // namespace

void LpPair::toFormat1()
{
    if (format1) {
        format = 1;
        format2.reset();
        return;
    }
    auto data = std::make_unique<LpPairFormat1Impl>();
    if (format2)
        expandClassPairs(*format2, *data);
    format1 = std::move(data);
    format2.reset();
    format = 1;
}

bool LpPair::toFormat2()
{
    if (format2) {
        format = 2;
        format1.reset();
        return true;
    }
    auto data = std::make_unique<LpPairFormat2Impl>(holder);
    try {
        if (format1)
            PairClassBuilder::buildClasses(*format1, *data);
    } catch (const LayoutAssertException& e) {
        sx::logStream() << "Layout exception: " << e.what() << " --- " << e.number() << "\n";
        return false;
    } catch (const std::exception& e) {
        sx::logStream() << "Layout exception: " << e.what() << "\n";
        return false;
    }
    format2 = std::move(data);
    format1.reset();
    format = 2;
    return true;
}

bool LpPair::splitPairs(std::list<LookupSubtable*>& out, const ot_bin_layout::WriterContext& context,
                        const GlyphIndexMap& map)
{
    const LpPair* source = this;
    LpPair converted(holder);
    if (!format2) {
        converted.assign(*this);
        if (!converted.toFormat2())
            return false;
        source = &converted;
    }
    OwnedPieces pieces;
    if (!source->splitClassPairs(pieces.list, context, map))
        return false;
    out.splice(out.end(), pieces.list);
    return !out.empty();
}

bool LpPair::splitClassPairs(std::list<LookupSubtable*>& out,
                             const ot_bin_layout::WriterContext& context,
                             const GlyphIndexMap& map) const
{
    std::unique_ptr<LpPair> parts[2];
    if (!divideClassPairs(parts[0], parts[1]))
        return false;
    for (std::unique_ptr<LpPair>& part : parts) {
        if (part->isEmpty())
            continue;
        if (part->fitsInFileForm(context, map))
            out.push_back(part.release());
        else if (!part->splitClassPairs(out, context, map))
            return false;
    }
    return true;
}

bool LpPair::divideClassPairs(std::unique_ptr<LpPair>& first, std::unique_ptr<LpPair>& second) const
{
    if (!format2)
        return false;
    std::vector<const GPosClassPair*> records;
    for (const GPosClassPair& p : format2->pairs)
        if (hasValue(p))
            records.push_back(&p);
    if (records.size() < 2)
        return false;
    // Which records go to the first part, by one of three rules; the first
    // that gives the smaller part at least an eighth of the records is
    // taken. Halves of the records always do, so every division makes
    // progress and the pieces nest only logarithmically deep.
    const uint32_t half1 = format2->classDef1.classCount() / 2;
    const uint32_t half2 = format2->classDef2.classCount() / 2;
    std::vector<bool> toFirst(records.size());
    for (int rule = 0; rule < 3; ++rule) {
        size_t inFirst = 0;
        for (size_t i = 0; i < records.size(); ++i) {
            toFirst[i] = rule == 0   ? records[i]->class1 < half1
                         : rule == 1 ? records[i]->class2 < half2
                                     : i < records.size() / 2;
            inFirst += toFirst[i];
        }
        if (std::min(inFirst, records.size() - inFirst) * 8 >= records.size())
            break;
    }
    std::unique_ptr<LpPair>* parts[2] = {&first, &second};
    for (int k = 0; k < 2; ++k) {
        auto part = std::make_unique<LpPair>(holder, 1);
        part->table = table;
        part->type = type;
        for (size_t i = 0; i < records.size(); ++i)
            if (toFirst[i] == (k == 0))
                expandClassPair(*format2, *records[i], *part->format1);
        if (!part->toFormat2())
            return false;
        *parts[k] = std::move(part);
    }
    return true;
}

} // namespace otl
