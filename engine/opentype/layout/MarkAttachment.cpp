// The file form and feature text of the mark attachment subtables: marks to
// bases, to marks and to ligature components.

#include <algorithm>
#include <iterator>
#include <ostream>
#include <vector>

#include "engine/opentype/CoverageTable.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/FeaNames.h"
#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/LayoutExceptions.h"
#include "engine/opentype/NamedCoverages.h"
#include "engine/opentype/PositioningSubtables.h"
#include "engine/opentype/Stream.h"
#include "engine/opentype/layout/SubtableIO.h"

namespace otl {

using namespace ot_bin_layout;

namespace {

// `count` anchors of one glyph whose offsets follow at the input position
// and count from `base` (0: no anchor).
AnchorTableArray readAnchorRow(ot::Stream& stream, uint32_t base, uint16_t count)
{
    std::vector<uint16_t> offsets(count);
    for (uint16_t& o : offsets)
        o = stream.readUInt16();
    AnchorTableArray row;
    for (uint16_t o : offsets) {
        AnchorTable* anchor = nullptr;
        if (o) {
            anchor = new AnchorTable();
            row.append(anchor);
            anchor->read(stream, base + o);
        } else {
            row.append(nullptr);
        }
    }
    return row;
}

// The anchors of a row, each patched into its slot (from `base`, the slots
// start at `slots`); empty slots keep 0.
void writeAnchorRow(ot::Stream& stream, const AnchorTableArray& row, uint16_t classCount, uint32_t base,
                    uint32_t slots)
{
    for (uint16_t c = 0; c < classCount; ++c)
        if (const AnchorTable* anchor = row.at(c)) {
            stream.patchOffset16(base, slots + 2u * c);
            anchor->write(stream);
        }
}

void writeZeros(ot::Stream& stream, uint64_t count)
{
    for (uint64_t i = 0; i < count; ++i)
        stream.writeUInt16(0);
}

std::string blanksOf(int indent) { return std::string(size_t(std::max(indent, 0)), ' '); }

// The first `n` records of a list, addressable by position.
template <class T>
std::vector<const T*> firstOf(const std::list<T>& list, size_t n)
{
    std::vector<const T*> out;
    for (auto it = list.begin(); out.size() < n && it != list.end(); ++it)
        out.push_back(&*it);
    return out;
}

// The indices and write order of the first `n` glyphs of a coverage.
std::vector<size_t> glyphOrder(const Coverage& coverage, size_t n, const GlyphIndexMap& map,
                               std::vector<uint16_t>& indices)
{
    const GlyphIdList glyphs(coverage.glyphs().begin(), std::next(coverage.glyphs().begin(), long(n)));
    indices = indicesOf(glyphs, map);
    // A glyph listed twice is covered once, with its first record.
    return uniqueOrderByGlyphIndex(indices);
}

} // namespace

// ---- the mark side ----

void LpMarkTo::readMarks(ot::Stream& stream, uint32_t offset, ReaderContext& context, const GlyphIndexMap& map)
{
    stream.seekInput(offset + 2);
    const uint16_t coverageOffset = stream.readUInt16();
    stream.seekInput(offset + 6);
    classCount = stream.readUInt16();
    const uint16_t arrayOffset = stream.readUInt16();
    GlyphIdList marks;
    readCoverage(marks, stream, offset + coverageOffset, map, context);
    markCoverage.setGlyphs(marks);
    const uint32_t array = offset + arrayOffset;
    stream.seekInput(array);
    const uint16_t count = stream.readUInt16();
    requireCount(count == marks.size());
    std::vector<uint16_t> fields(size_t(count) * 2);
    for (uint16_t& f : fields)
        f = stream.readUInt16();
    markRecords.clear();
    classNameIds.clear();
    for (uint16_t i = 0; i < count; ++i) {
        // A class beyond the count would index past every base's anchors.
        requireCount(fields[2 * i] < classCount);
        MarkRecord record;
        record.markClass = fields[2 * i];
        record.anchor.read(stream, array + fields[2 * i + 1]);
        markRecords.push_back(record);
    }
}

void LpMarkTo::markOrder(const GlyphIndexMap& map, std::vector<uint16_t>& indices,
                         std::vector<size_t>& order) const
{
    order = glyphOrder(markCoverage, std::min(markRecords.size(), size_t(markCoverage.count())), map, indices);
}

uint32_t LpMarkTo::writeMarkArray(ot::Stream& stream, uint32_t start, const std::vector<size_t>& order) const
{
    stream.patchOffset16(start, start + 8);
    const uint32_t array = uint32_t(stream.outputPosition());
    const std::vector<const MarkRecord*> records = firstOf(markRecords, markRecords.size());
    stream.writeUInt16(count16(order.size()));
    for (size_t i : order) {
        stream.writeUInt16(records[i]->markClass);
        stream.writeUInt16(0);
    }
    return array;
}

void LpMarkTo::writeMarkAnchors(ot::Stream& stream, uint32_t array, const std::vector<size_t>& order) const
{
    const std::vector<const MarkRecord*> records = firstOf(markRecords, markRecords.size());
    for (size_t k = 0; k < order.size(); ++k) {
        stream.patchOffset16(array, uint32_t(array + 4 + 4 * k));
        records[order[k]]->anchor.write(stream);
    }
}

std::string LpMarkTo::classNameOf(uint16_t cls) const
{
    const NamedCoverages* names = dictionaryOf(markHolder);
    if (names && cls < classNameIds.size()) {
        const std::string& name = names->className(classNameIds[cls]);
        if (!name.empty())
            return name;
    }
    return "m.class_" + std::to_string(cls);
}

std::vector<bool> LpMarkTo::usedClasses() const
{
    std::vector<bool> used(classCount, false);
    for (const MarkRecord& r : markRecords)
        if (r.markClass < classCount)
            used[r.markClass] = true;
    return used;
}

std::vector<std::string> LpMarkTo::usedClassNames() const
{
    const std::vector<bool> used = usedClasses();
    if (std::find(used.begin(), used.end(), true) == used.end())
        return {};
    std::vector<std::string> names(classCount);
    for (uint16_t c = 0; c < classCount; ++c)
        if (used[c])
            names[c] = classNameOf(c);
    return names;
}

void LpMarkTo::writeCoverages(ot::Stream& stream, uint32_t start, const std::vector<uint16_t>& markIndices,
                              const std::vector<size_t>& marks, const std::vector<uint16_t>& otherIndices,
                              const std::vector<size_t>& others)
{
    stream.patchOffset16(start, start + 2);
    writeCoverageOf(stream, markIndices, marks);
    stream.patchOffset16(start, start + 4);
    writeCoverageOf(stream, otherIndices, others);
}

void LpMarkTo::writeMarkClassesFea(std::ostream& out, const std::string& blanks) const
{
    std::map<uint16_t, std::vector<std::pair<uint32_t, const MarkRecord*>>> byClass;
    auto glyph = markCoverage.glyphs().begin();
    for (auto record = markRecords.begin();
         record != markRecords.end() && glyph != markCoverage.glyphs().end(); ++record, ++glyph)
        if (record->markClass < classCount)
            byClass[record->markClass].emplace_back(*glyph, &*record);
    for (const auto& cls : byClass) {
        const std::string name = classNameOf(cls.first);
        for (const auto& mark : cls.second) {
            out << blanks << "markClass ";
            writeFeaGlyphName(out, mark.first);
            out << ' ';
            mark.second->anchor.writeFea(out) << " @" << name << ";\n";
        }
    }
}

// ---- mark to base, mark to mark ----

namespace {

// The header shared by the mark kinds: the format (1), the marks
// (LpMarkTo::readMarks), the glyphs the marks attach to (coverage offset at
// +4) into `attached`, and the count of their array (offset at +10), which
// must match the coverage. Returns the array's position; the stream is left
// after the count.
uint32_t readMarkHeader(LpMarkTo& marks, ot::Stream& stream, uint32_t offset, ReaderContext& context,
                        const GlyphIndexMap& map, GlyphIdList& attached)
{
    stream.seekInput(offset);
    if (stream.readUInt16() != 1)
        throw ot::Exception(layout_error::kUnknownFormat);
    stream.seekInput(offset + 4);
    const uint16_t coverageOffset = stream.readUInt16();
    stream.seekInput(offset + 10);
    const uint16_t arrayOffset = stream.readUInt16();
    marks.readMarks(stream, offset, context, map);
    readCoverage(attached, stream, offset + coverageOffset, map, context);
    const uint32_t array = offset + arrayOffset;
    stream.seekInput(array);
    const uint16_t count = stream.readUInt16();
    requireCount(count == attached.size());
    return array;
}

} // namespace

void LpMarkToBase::read(ot::Stream& stream, uint32_t offset, ReaderContext& context, const GlyphIndexMap& map)
{
    GlyphIdList bases;
    const uint32_t array = readMarkHeader(*this, stream, offset, context, map, bases);
    baseCoverage.setGlyphs(bases);
    const uint16_t count = uint16_t(bases.size());
    context.charge(uint64_t(count) * classCount);
    baseRecords.clear();
    for (uint16_t i = 0; i < count; ++i) {
        stream.seekInput(array + 2 + 2u * uint32_t(i) * classCount);
        baseRecords.push_back(readAnchorRow(stream, array, classCount));
    }
}

void LpMarkToBase::write(ot::Stream& stream, const WriterContext&, const GlyphIndexMap& map, uint16_t) const
{
    std::vector<uint16_t> markIndices, baseIndices;
    std::vector<size_t> marks;
    markOrder(map, markIndices, marks);
    const std::vector<size_t> bases = glyphOrder(
        baseCoverage, std::min(baseRecords.size(), size_t(baseCoverage.count())), map, baseIndices);
    const std::vector<const AnchorTableArray*> rows = firstOf(baseRecords, baseRecords.size());

    const uint32_t start = uint32_t(stream.outputPosition());
    for (uint16_t word : {uint16_t(1), uint16_t(0), uint16_t(0), classCount, uint16_t(0), uint16_t(0)})
        stream.writeUInt16(word);
    const uint32_t markArray = writeMarkArray(stream, start, marks);
    stream.patchOffset16(start, start + 10);
    const uint32_t baseArray = uint32_t(stream.outputPosition());
    stream.writeUInt16(count16(bases.size()));
    writeZeros(stream, uint64_t(bases.size()) * classCount);
    writeMarkAnchors(stream, markArray, marks);
    for (size_t k = 0; k < bases.size(); ++k)
        writeAnchorRow(stream, *rows[bases[k]], classCount, baseArray,
                       uint32_t(baseArray + 2 + 2 * k * classCount));
    writeCoverages(stream, start, markIndices, marks, baseIndices, bases);
}

void LpMarkToBase::writeFea(std::ostream& out, const LookupsTable&, const LookupNames&, int indent) const
{
    const std::string blanks = blanksOf(indent);
    writeMarkClassesFea(out, blanks);
    // A statement without a class would not parse: it is left out.
    const std::vector<std::string> names = usedClassNames();
    if (names.empty())
        return;
    auto row = baseRecords.begin();
    for (auto glyph = baseCoverage.glyphs().begin();
         glyph != baseCoverage.glyphs().end() && row != baseRecords.end(); ++glyph, ++row) {
        out << blanks << (type == 6 ? "pos mark " : "pos base ");
        writeFeaGlyphName(out, *glyph);
        for (uint16_t c = 0; c < classCount; ++c)
            if (!names[c].empty()) {
                out << '\n' << blanks << "    ";
                row->writeMarkFea(out, c, names[c]);
            }
        out << ";\n";
    }
}

// ---- mark to ligature ----

void LpMarkToLigature::read(ot::Stream& stream, uint32_t offset, ReaderContext& context,
                            const GlyphIndexMap& map)
{
    GlyphIdList ligs;
    const uint32_t array = readMarkHeader(*this, stream, offset, context, map, ligs);
    ligatureCoverage.setGlyphs(ligs);
    const uint16_t count = uint16_t(ligs.size());
    std::vector<uint16_t> attachOffsets(count);
    for (uint16_t& o : attachOffsets)
        o = stream.readUInt16();
    ligatures.clear();
    for (uint16_t attachOffset : attachOffsets) {
        const uint32_t attach = array + attachOffset;
        stream.seekInput(attach);
        const uint16_t components = stream.readUInt16();
        context.charge(uint64_t(components) * classCount + 1);
        std::list<AnchorTableArray> ligature;
        for (uint16_t j = 0; j < components; ++j) {
            stream.seekInput(attach + 2 + 2u * uint32_t(j) * classCount);
            ligature.push_back(readAnchorRow(stream, attach, classCount));
        }
        ligatures.push_back(std::move(ligature));
    }
}

void LpMarkToLigature::write(ot::Stream& stream, const WriterContext&, const GlyphIndexMap& map,
                             uint16_t) const
{
    std::vector<uint16_t> markIndices, ligIndices;
    std::vector<size_t> marks;
    markOrder(map, markIndices, marks);
    const std::vector<size_t> ligs = glyphOrder(
        ligatureCoverage, std::min(ligatures.size(), size_t(ligatureCoverage.count())), map, ligIndices);
    const auto records = firstOf(ligatures, ligatures.size());

    const uint32_t start = uint32_t(stream.outputPosition());
    for (uint16_t word : {uint16_t(1), uint16_t(0), uint16_t(0), classCount, uint16_t(0), uint16_t(0)})
        stream.writeUInt16(word);
    const uint32_t markArray = writeMarkArray(stream, start, marks);
    stream.patchOffset16(start, start + 10);
    const uint32_t ligArray = uint32_t(stream.outputPosition());
    stream.writeUInt16(count16(ligs.size()));
    writeZeros(stream, ligs.size());
    writeMarkAnchors(stream, markArray, marks);
    std::vector<uint32_t> attaches(ligs.size());
    for (size_t k = 0; k < ligs.size(); ++k) {
        stream.patchOffset16(ligArray, uint32_t(ligArray + 2 + 2 * k));
        attaches[k] = uint32_t(stream.outputPosition());
        const std::list<AnchorTableArray>& components = *records[ligs[k]];
        stream.writeUInt16(count16(components.size()));
        writeZeros(stream, uint64_t(components.size()) * classCount);
    }
    for (size_t k = 0; k < ligs.size(); ++k) {
        uint32_t slots = attaches[k] + 2;
        for (const AnchorTableArray& component : *records[ligs[k]]) {
            writeAnchorRow(stream, component, classCount, attaches[k], slots);
            slots += 2u * classCount;
        }
    }
    writeCoverages(stream, start, markIndices, marks, ligIndices, ligs);
}

void LpMarkToLigature::writeFea(std::ostream& out, const LookupsTable&, const LookupNames&, int indent) const
{
    const std::string blanks = blanksOf(indent);
    writeMarkClassesFea(out, blanks);
    // Classes without marks have no markClass definition to refer to.
    const std::vector<std::string> names = usedClassNames();
    if (names.empty())
        return;
    auto ligature = ligatures.begin();
    for (auto glyph = ligatureCoverage.glyphs().begin();
         glyph != ligatureCoverage.glyphs().end() && ligature != ligatures.end(); ++glyph, ++ligature) {
        // A ligature without components would leave a statement that does
        // not parse.
        if (ligature->empty())
            continue;
        out << blanks << "pos ligature ";
        writeFeaGlyphName(out, *glyph);
        out << '\n';
        bool first = true;
        for (const AnchorTableArray& component : *ligature) {
            if (!first)
                out << '\n' << blanks << "    ligComponent \n";
            first = false;
            out << blanks << "    ";
            for (uint16_t c = 0; c < classCount; ++c)
                if (!names[c].empty()) {
                    out << ' ';
                    component.writeMarkFea(out, c, names[c]);
                }
        }
        out << ";\n";
    }
}

} // namespace otl
