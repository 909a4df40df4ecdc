// Writing of the 'CFF ' table on the direct route: Type 2 programs from the
// glyph program store, name-keyed up to 10000 glyphs and CID-keyed (Adobe
// GB1 5) above, no subroutines, every offset computed before writing and
// checked while writing.
#include "engine/opentype/tCff.h"

#include "engine/curves/Numerics.h"
#include "engine/formats/postscript/CffIndex.h"
#include "engine/formats/postscript/CffStandardStrings.h"
#include "engine/formats/postscript/CharStringEncoder.h"
#include "engine/formats/postscript/psCharStrings.h"
#include "engine/hinting/MakeAutohinter.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/base/Matrix.h"
#include "engine/model/font/ExportOptions.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/glyph/GlyphsR.h"
#include "engine/model/outline/Layer.h"
#include "engine/opentype/ByteWriter.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/FontFile.h"
#include "engine/opentype/TableTags.h"
#include "engine/opentype/tHead.h"
#include "engine/opentype/tMaxp.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>

namespace ot {

namespace {

constexpr uint32_t kCidThreshold = 10000;
// Layers of this many nodes or more are left to their own hints.
constexpr uint32_t kMaxAutohintNodes = 512;
constexpr int kErrorNoHead = 10;
constexpr int kErrorNoMaxp = 12;
constexpr int kErrorOffset = 53;

ps::CharStringEncoder dictEncoder()
{
    ps::CharStringEncoder e;
    e.reset(0);
    e.dict = true;
    return e;
}

void writeInt(ps::CharStringEncoder& e, int32_t v, int op)
{
    e.writeInteger(v);
    e.writeOperator(op);
}

void writeIndex(ByteWriter& out, const CffIndex& index) { index.write(out); }

// A table of the file, decoded when it is still in its file form; null when
// absent. A table built in memory counts as loaded.
template <class T>
T* fileTable(const FontFile* file, uint32_t tag)
{
    T* t = file ? dynamic_cast<T*>(file->table(tag)) : nullptr;
    if (t && (t->state == Table::kUndecoded || t->state == Table::kHeld) && !t->load())
        return nullptr;
    return t;
}

}  // namespace

int32_t tCff::sidForString(const std::string& s)
{
    if (s.empty())
        return -1;
    if (sids_.empty())
        for (uint32_t sid = 0; sid < kCffStandardStringCount; ++sid)
            sids_.emplace(cffStandardString(sid), int32_t(sid));
    auto it = sids_.find(s);
    if (it != sids_.end())
        return it->second;
    strings_.push_back(s);
    const int32_t sid = int32_t(kCffStandardStringCount + strings_.size() - 1);
    sids_.emplace(s, sid);
    return sid;
}

void tCff::update()
{
    tMaxp* maxp = fileTable<tMaxp>(file, tags::maxp);
    if (!maxp)
        throw Exception(kErrorNoMaxp);

    // .notdef is glyph 0: CFF charsets give glyph 0 no entry.
    auto notdef = std::find_if(glyphs.begin(), glyphs.end(),
                               [](const sx::Glyph* g) { return g && g->name == ".notdef"; });
    if (notdef == glyphs.end()) {
        auto* g = new sx::Glyph(".notdef");
        g->width = unitsPerEm / 2;
        glyphs.insert(glyphs.begin(), g);
    } else if (notdef != glyphs.begin()) {
        std::rotate(glyphs.begin(), notdef, notdef + 1);
    }
    glyphs.erase(std::remove(glyphs.begin(), glyphs.end(), nullptr), glyphs.end());
    const uint32_t n = uint32_t(glyphs.size());
    maxp->numGlyphs = uint16_t(std::min<uint32_t>(n, 0xFFFF));

    strings_.clear();
    sids_.clear();
    cidKeyed = n > kCidThreshold;
    glyphSids_.assign(n, 0);
    // One name per glyph: a repeated name would make two glyphs one.
    for (uint32_t i = 0; i < n; ++i)
        glyphSids_[i] = uint16_t(cidKeyed ? i : std::max(0, sidForString(glyphs[i]->name)));

    const sx::OTExportOptions* options = file ? file->exportOptions : nullptr;
    programs_ = std::make_unique<ps::psCharStrings>();
    ps::psBuilder& builder = programs_->builder();
    builder.setOptions(true, false, true, options ? options->writeHintedFont : true);
    builder.setKeepFractional(options && !options->roundCoordinates ? 1 : 0);
    builder.setFixDirection(options && options->fixDirection);
    builder.setMatrix(sx::Matrix(transform[0], transform[1], transform[2], transform[3], transform[4],
                                 transform[5]));
    builder.setNoSeac(cidKeyed);
    chooseWidths();
    builder.setWidths(defaultWidth_, nominalWidth_);

    std::map<std::string, sx::Glyph*> byName;
    for (sx::Glyph* g : glyphs)
        byName.emplace(g->name, g);
    const sx::GlyphsR source(&byName);
    // Big fonts take a while: a dash per thousand glyphs on the console.
    const bool showProgress = n > kCidThreshold;
    if (showProgress)
        sx::logStream() << "Preparing glyphs  : ";
    for (uint32_t i = 0; i < n; ++i) {
        // Glyphs flagged against it and dense outlines are not autohinted.
        const sx::Layer* layer = glyphs[i]->activeLayer();
        const bool autohint = autohinter_ && !sx::autohintingDisabled(*glyphs[i]) &&
                              (!layer || layer->nodeCount() < kMaxAutohintNodes);
        builder.setAutohinter(autohint ? autohinter_ : nullptr);
        programs_->addGlyph(*glyphs[i], source);
        if (showProgress && i % 1000 == 0)
            sx::logStream() << '-';
    }
    if (showProgress)
        sx::logStream() << '\n';
    programs_->encodeAll();

    if (tHead* head = fileTable<tHead>(file, tags::head)) {
        const sx::Rect& box = programs_->fontBox();
        const bool ok = box.isValid();
        head->xMin = ok ? int16_t(std::floor(box.xMin)) : 0;
        head->yMin = ok ? int16_t(std::floor(box.yMin)) : 0;
        head->xMax = ok ? int16_t(std::ceil(box.xMax)) : 0;
        head->yMax = ok ? int16_t(std::ceil(box.yMax)) : 0;
    }
    builderFlags_ = 0;
    builderResult_.clear();
    if (builderRoute_ && cffBuilder())
        runBuilder();
    prepared_ = true;
    Table::update();
}

void tCff::chooseWidths()
{
    std::map<int32_t, uint32_t> counts;
    for (const sx::Glyph* g : glyphs)
        ++counts[sx::roundHalfAway(std::max(0.0, g->width) * transform[0])];
    defaultWidth_ = nominalWidth_ = 0;
    if (counts.empty())
        return;
    if (counts.size() == 1) {
        defaultWidth_ = counts.begin()->first;
        return;
    }
    auto size = [](int32_t v) { return ps::charStringNumberSize(v); };
    int64_t total = 0;
    for (const auto& [w, c] : counts)
        total += int64_t(size(w)) * c;
    int64_t best = -1;
    int32_t bestDefault = 0, bestNominal = 0;
    for (const auto& base : counts) {
        const int32_t nominal = base.first + 107;
        int64_t all = 0;
        for (const auto& [w, c] : counts)
            all += int64_t(size(w - nominal)) * c;
        for (const auto& [e, c] : counts) {
            const int64_t cost = all - int64_t(size(e - nominal)) * c;
            if (best < 0 || cost < best) {
                best = cost;
                bestDefault = e;
                bestNominal = nominal;
            }
        }
    }
    int64_t dictCost = 0;
    if (bestDefault)
        dictCost += ps::dictIntegerSize(bestDefault) + 1;
    if (bestNominal)
        dictCost += ps::dictIntegerSize(bestNominal) + 1;
    if (best + dictCost < total) {
        defaultWidth_ = bestDefault;
        nominalWidth_ = bestNominal;
    }
}

void tCff::encode(ByteWriter& out) const
{
    if (!prepared_) {
        Table::encode(out);
        return;
    }
    if (!fileTable<tHead>(file, tags::head))
        throw Exception(kErrorNoHead);
    if (!builderResult_.empty())
        out.raw(builderResult_.data(), builderResult_.size());
    else
        encodeDirect(out);
}

void tCff::encodeDirect(ByteWriter& out) const
{
    auto& self = const_cast<tCff&>(*this);  // the String INDEX grows with the DICT strings
    const uint32_t n = uint32_t(glyphs.size());
    const auto info = [&](const char* key) {
        auto it = names.info.find(key);
        return it == names.info.end() ? std::string() : it->second;
    };
    const std::string fontName = postScriptName.empty() ? std::string("Untitled") : postScriptName;
    const int32_t sidVersion = self.sidForString(info("version"));
    const int32_t sidNotice = self.sidForString(info("copyright"));
    const int32_t sidFull = self.sidForString(names.ffn);
    const int32_t sidFamily = self.sidForString(familyName.empty() ? names.sgn : familyName);
    const int32_t sidWeight = self.sidForString(names.weight);
    const int32_t sidAdobe = cidKeyed ? self.sidForString("Adobe") : -1;
    const int32_t sidGB1 = cidKeyed ? self.sidForString("GB1") : -1;
    const int32_t sidFontName = cidKeyed ? self.sidForString(postScriptName) : -1;

    // charset
    ByteWriter charset;
    if (cidKeyed) {
        charset.u8(2);
        charset.u16(1);
        charset.u16(uint16_t(n >= 2 ? n - 2 : 0));
    } else {
        std::vector<std::pair<uint16_t, uint32_t>> ranges;  // first, nLeft
        for (uint32_t i = 1; i < n; ++i) {
            if (!ranges.empty() && glyphSids_[i] == uint32_t(ranges.back().first) + ranges.back().second + 1)
                ++ranges.back().second;
            else
                ranges.emplace_back(glyphSids_[i], 0);
        }
        const bool wide = std::any_of(ranges.begin(), ranges.end(), [](const auto& r) { return r.second > 255; });
        const size_t rangeSize = 1 + ranges.size() * (wide ? 4 : 3);
        const size_t format0Size = 2 * size_t(n) - 1;
        if (n > 1 && format0Size < rangeSize) {
            charset.u8(0);
            for (uint32_t i = 1; i < n; ++i)
                charset.u16(glyphSids_[i]);
        } else {
            charset.u8(wide ? 2 : 1);
            for (const auto& [first, left] : ranges) {
                charset.u16(first);
                if (wide)
                    charset.u16(uint16_t(left));
                else
                    charset.u8(uint8_t(left));
            }
        }
    }

    CffIndex charStrings;
    charStrings.reset(programs_->charStringsSize());
    for (const ps::CharStringEncoder& e : programs_->charStrings())
        charStrings.appendBytes(e.bytes);
    CffIndex localSubrs;

    // Private DICT; its Subrs operand is its own size.
    auto privateDict = [&](int32_t subrs) {
        ps::CharStringEncoder e = dictEncoder();
        std::vector<double> values;
        if (hinting.blueValues(values))
            ps::writeDictDeltaArray(e, values, 6);
        if (hinting.otherBlues(values))
            ps::writeDictDeltaArray(e, values, 7);
        if (hinting.familyBlues(values))
            ps::writeDictDeltaArray(e, values, 8);
        if (hinting.familyOtherBlues(values))
            ps::writeDictDeltaArray(e, values, 9);
        std::vector<double> snapH, snapV;
        sx::stemSnap(snapH, hinting.t1stemsH);
        sx::stemSnap(snapV, hinting.t1stemsV);
        if (!snapH.empty() && snapH[0] != 0)
            ps::writeDictValue(e, snapH[0], 0, 10);
        if (!snapV.empty() && snapV[0] != 0)
            ps::writeDictValue(e, snapV[0], 0, 11);
        if (snapH.size() >= 2)
            ps::writeDictDeltaArray(e, snapH, 1012);
        if (snapV.size() >= 2)
            ps::writeDictDeltaArray(e, snapV, 1013);
        ps::writeDictValue(e, hinting.blueScale, 0.039625, 1009);
        ps::writeDictValue(e, hinting.blueShift, 7, 1010);
        ps::writeDictValue(e, hinting.blueFuzz, 1, 1011);
        if (hinting.forceBold)
            writeInt(e, 1, 1014);
        ps::writeDictValue(e, defaultWidth_, 0, 20);
        ps::writeDictValue(e, nominalWidth_, 0, 21);
        writeInt(e, subrs, 19);
        return e.bytes;
    };
    std::vector<uint8_t> privateBytes = privateDict(0);
    for (int pass = 0; pass < 8; ++pass) {
        std::vector<uint8_t> next = privateDict(int32_t(privateBytes.size()));
        if (next == privateBytes)
            break;
        privateBytes = std::move(next);
    }

    struct Offsets {
        int32_t charset = 0, fdSelect = 0, charStrings = 0, fdArray = 0, privateAt = 0, subrs = 0;
        bool operator==(const Offsets& o) const
        {
            return charset == o.charset && fdSelect == o.fdSelect && charStrings == o.charStrings &&
                   fdArray == o.fdArray && privateAt == o.privateAt && subrs == o.subrs;
        }
    };
    auto fontDict = [&](const Offsets& at) {
        ps::CharStringEncoder e = dictEncoder();
        if (sidFontName >= 0)
            writeInt(e, sidFontName, 1038);
        e.writeInteger(int32_t(privateBytes.size()));
        writeInt(e, at.privateAt, 18);
        CffIndex index;
        index.appendBytes(e.bytes);
        return index;
    };
    auto topDict = [&](const Offsets& at) {
        ps::CharStringEncoder e = dictEncoder();
        for (auto [sid, op] : {std::pair{sidVersion, 0}, {sidNotice, 1}, {sidFull, 2}, {sidFamily, 3}, {sidWeight, 4}})
            if (sid >= 0)
                writeInt(e, sid, op);
        if (fixedPitch)
            writeInt(e, 1, 1001);
        ps::writeDictValue(e, italicAngle, 0, 1002);
        ps::writeDictValue(e, underlinePosition - underlineThickness / 2, -100, 1003);
        ps::writeDictValue(e, underlineThickness, 50, 1004);
        const std::array<double, 6> standard{0.001, 0, 0, 0.001, 0, 0};
        if (fontMatrix != standard) {
            for (double v : fontMatrix)
                e.writeReal(v);
            e.writeOperator(1007);
        }
        const sx::Rect& box = programs_->fontBox();
        if (box.isValid()) {
            e.writeInteger(int32_t(std::floor(box.xMin)));
            e.writeInteger(int32_t(std::floor(box.yMin)));
            e.writeInteger(int32_t(std::ceil(box.xMax)));
            writeInt(e, int32_t(std::ceil(box.yMax)), 5);
        }
        if (cidKeyed) {
            e.writeInteger(sidAdobe);
            e.writeInteger(sidGB1);
            writeInt(e, 5, 1030);
            ps::writeDictValue(e, n, 8720, 1034);
        }
        writeInt(e, at.charset, 15);
        writeInt(e, at.charStrings, 17);
        if (cidKeyed) {
            writeInt(e, at.fdArray, 1036);
            writeInt(e, at.fdSelect, 1037);
        } else {
            e.writeInteger(int32_t(privateBytes.size()));
            writeInt(e, at.privateAt, 18);
        }
        CffIndex index;
        index.appendBytes(e.bytes);
        return index;
    };

    CffIndex nameIndex;
    nameIndex.appendString(fontName);
    CffIndex stringIndex;
    for (const std::string& s : strings_)
        stringIndex.appendString(s);
    const CffIndex globalSubrs;
    const uint32_t fixedStart = 4 + nameIndex.writtenSize();
    const uint32_t afterTop = stringIndex.writtenSize() + globalSubrs.writtenSize();

    Offsets at;
    for (int pass = 0; pass < 8; ++pass) {
        Offsets next;
        uint32_t pos = fixedStart + topDict(at).writtenSize() + afterTop;
        next.charset = int32_t(pos);
        pos += uint32_t(charset.size());
        if (cidKeyed) {
            next.fdSelect = int32_t(pos);
            pos += 8;
        }
        next.charStrings = int32_t(pos);
        pos += charStrings.writtenSize();
        if (cidKeyed) {
            next.fdArray = int32_t(pos);
            pos += fontDict(at).writtenSize();
        }
        next.privateAt = int32_t(pos);
        pos += uint32_t(privateBytes.size());
        next.subrs = int32_t(pos);
        if (next == at)
            break;
        at = next;
    }

    const size_t start = out.size();
    auto check = [&](int32_t expected) {
        if (out.size() - start != size_t(expected))
            throw Exception(kErrorOffset);
    };
    out.u8(major);
    out.u8(minor);
    out.u8(4);
    out.u8(1);
    writeIndex(out, nameIndex);
    writeIndex(out, topDict(at));
    writeIndex(out, stringIndex);
    writeIndex(out, globalSubrs);
    check(at.charset);
    out.raw(charset.bytes().data(), charset.size());
    if (cidKeyed) {
        check(at.fdSelect);
        out.u8(3);
        out.u16(1);
        out.u16(0);
        out.u8(0);
        out.u16(uint16_t(n));
    }
    check(at.charStrings);
    writeIndex(out, charStrings);
    if (cidKeyed) {
        check(at.fdArray);
        writeIndex(out, fontDict(at));
    }
    check(at.privateAt);
    out.raw(privateBytes.data(), privateBytes.size());
    check(at.subrs);
    writeIndex(out, localSubrs);
}

}  // namespace ot
