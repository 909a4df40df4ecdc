#include "engine/formats/postscript/Type1Writer.h"

#include "engine/curves/Numerics.h"
#include "engine/formats/postscript/CharStringEncoder.h"
#include "engine/formats/postscript/Type1Keywords.h"
#include "engine/formats/postscript/psBuilder.h"
#include "engine/formats/postscript/psHintSets.h"
#include "engine/model/base/Matrix.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/glyph/GlyphsR.h"
#include "engine/model/outline/Layer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <map>
#include <ostream>
#include <set>

namespace sx {

namespace {

constexpr uint16_t kCharStringKey = 4330;
constexpr uint16_t kC1 = 52845;
constexpr uint16_t kC2 = 22719;

std::string integer(double v) { return std::to_string(int64_t(roundedHalfAway(v))); }

std::string clamped(double v, double lo, double hi) { return integer(std::clamp(roundedHalfAway(v), lo, hi)); }

// Fixed-point text without the C library's locale: an integer stays an
// integer, otherwise `decimals` places.
std::string fixed(double v, int decimals)
{
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return std::to_string(int64_t(v));
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
    return std::string(buffer, r.ptr);
}

// "%.15g" without the locale.
std::string general15(double v)
{
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 15);
    return std::string(buffer, r.ptr);
}

std::vector<uint8_t> charStringEncrypt(const std::vector<uint8_t>& plain)
{
    std::vector<uint8_t> out(plain.size());
    uint16_t r = kCharStringKey;
    for (size_t i = 0; i < plain.size(); ++i) {
        const uint8_t c = plain[i] ^ uint8_t(r >> 8);
        r = uint16_t((c + r) * kC1 + kC2);
        out[i] = c;
    }
    return out;
}

std::string kw(int32_t code) { return std::string(type1KeywordText(code)); }

// Decodes UTF-8 when valid, else Latin-1 byte by byte.
std::vector<uint32_t> characters(const std::string& s)
{
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const uint8_t b = uint8_t(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + size_t(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
            out.clear();
            for (char c : s)
                out.push_back(uint8_t(c));
            return out;
        }
        uint32_t cp = extra ? (b & (0x3F >> extra)) : b;
        for (int k = 1; k <= extra; ++k) {
            const uint8_t n = uint8_t(s[i + size_t(k)]);
            if ((n >> 6) != 2) {
                out.clear();
                for (char c : s)
                    out.push_back(uint8_t(c));
                return out;
            }
            cp = (cp << 6) | (n & 0x3F);
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

const char* const kOtherSubrsNotice[] = {
    "% Copyright (c) 1987-1990 Adobe Systems Incorporated.",
    "% All Rights Reserved.",
    "% This code to be used for hint replacement only",
};

// The hint replacement procedure, the fourth OtherSubr of both forms.
const char* const kHintReplacementProcedure[] = {
    "{",
    "systemdict /internaldict known not",
    "{pop 3}",
    "{1183615869 systemdict /internaldict get exec",
    " dup /startlock known",
    " {/startlock get exec}",
    " {dup /strtlck known",
    " {/strtlck get exec}",
    " {pop 3}",
    " ifelse}",
    " ifelse}",
    " ifelse",
    "} executeonly",
};

// OtherSubrs 0 to 2 of the flex form: the flex procedure and the two that
// save and restore the current point around it.
const char* const kFlexProcedures[] = {
    "[systemdict /internaldict known",
    "{1183615869 systemdict /internaldict get exec",
    "/FlxProc known {save true} {false} ifelse}",
    "{userdict /internaldict known not {",
    "userdict /internaldict",
    "{count 0 eq",
    "{/internaldict errordict /invalidaccess get exec} if",
    "dup type /integertype ne",
    "{/internaldict errordict /invalidaccess get exec} if",
    "dup 1183615869 eq",
    "{pop 0}",
    "{/internaldict errordict /invalidaccess get exec}",
    "ifelse",
    "}",
    "dup 14 get 1 25 dict put",
    "bind executeonly put",
    "} if",
    "1183615869 userdict /internaldict get exec",
    "/FlxProc known {save true} {false} ifelse}",
    "ifelse",
    "[",
    "systemdict /internaldict known not",
    "{ 100 dict /begin cvx /mtx matrix /def cvx } if",
    "systemdict /currentpacking known {currentpacking true setpacking} if",
    "{",
    "systemdict /internaldict known {",
    "1183615869 systemdict /internaldict get exec",
    "dup /$FlxDict known not {",
    "dup dup length exch maxlength eq",
    "{ pop userdict dup /$FlxDict known not",
    "{ 100 dict begin /mtx matrix def",
    "dup /$FlxDict currentdict put end } if }",
    "{ 100 dict begin /mtx matrix def",
    "dup /$FlxDict currentdict put end }",
    "ifelse",
    "} if",
    "/$FlxDict get begin",
    "} if",
    "grestore",
    "/exdef {exch def} def",
    "/dmin exch abs 100 div def",
    "/epX exdef /epY exdef",
    "/c4y2 exdef /c4x2 exdef /c4y1 exdef /c4x1 exdef /c4y0 exdef /c4x0 exdef",
    "/c3y2 exdef /c3x2 exdef /c3y1 exdef /c3x1 exdef /c3y0 exdef /c3x0 exdef",
    "/c1y2 exdef /c1x2 exdef /c2x2 c4x2 def /c2y2 c4y2 def",
    "/yflag c1y2 c3y2 sub abs c1x2 c3x2 sub abs gt def",
    "/PickCoords {",
    "{c1x0 c1y0 c1x1 c1y1 c1x2 c1y2 c2x0 c2y0 c2x1 c2y1 c2x2 c2y2}",
    "{c3x0 c3y0 c3x1 c3y1 c3x2 c3y2 c4x0 c4y0 c4x1 c4y1 c4x2 c4y2}",
    "ifelse",
    "/y5 exdef /x5 exdef /y4 exdef /x4 exdef /y3 exdef /x3 exdef",
    "/y2 exdef /x2 exdef /y1 exdef /x1 exdef /y0 exdef /x0 exdef",
    "} def",
    "mtx currentmatrix pop",
    "mtx 0 get abs .00001 lt mtx 3 get abs .00001 lt or",
    "{/flipXY -1 def}",
    "{mtx 1 get abs .00001 lt mtx 2 get abs .00001 lt or",
    "{/flipXY 1 def}",
    "{/flipXY 0 def}",
    "ifelse}",
    "ifelse",
    "/erosion 1 def",
    "systemdict /internaldict known {",
    "1183615869 systemdict /internaldict get exec dup",
    "/erosion known",
    "{/erosion get /erosion exch def}",
    "{pop}",
    "ifelse",
    "} if",
    "yflag",
    "{flipXY 0 eq c3y2 c4y2 eq or",
    "{false PickCoords}",
    "{/shrink c3y2 c4y2 eq",
    "{0}{c1y2 c4y2 sub c3y2 c4y2 sub div abs} ifelse def",
    "/yshrink {c4y2 sub shrink mul c4y2 add} def",
    "/c1y0 c3y0 yshrink def /c1y1 c3y1 yshrink def",
    "/c2y0 c4y0 yshrink def /c2y1 c4y1 yshrink def",
    "/c1x0 c3x0 def /c1x1 c3x1 def /c2x0 c4x0 def /c2x1 c4x1 def",
    "/dY 0 c3y2 c1y2 sub round",
    "dtransform flipXY 1 eq {exch} if pop abs def",
    "dY dmin lt PickCoords",
    "y2 c1y2 sub abs 0.001 gt {",
    "c1x2 c1y2 transform flipXY 1 eq {exch} if",
    "/cx exch def /cy exch def",
    "/dY 0 y2 c1y2 sub round dtransform flipXY 1 eq {exch}",
    "if pop def",
    "dY round dup 0 ne",
    "{/dY exdef }",
    "{pop dY 0 lt {-1}{1} ifelse /dY exdef}",
    "ifelse",
    "/erode PaintType 2 ne erosion 0.5 ge and def",
    "erode {/cy cy 0.5 sub def} if",
    "/ey cy dY add def",
    "/ey ey ceiling ey sub ey floor add def",
    "erode {/ey ey 0.5 add def} if",
    "ey cx flipXY 1 eq {exch} if itransform exch pop",
    "y2 sub /eShift exch def",
    "/y1 y1 eShift add def /y2 y2 eShift add def /y3 y3",
    "eShift add def",
    "} if",
    "} ifelse",
    "}",
    "{flipXY 0 eq c3x2 c4x2 eq or",
    "{false PickCoords }",
    "{/shrink c3x2 c4x2 eq",
    "{0}{c1x2 c4x2 sub c3x2 c4x2 sub div abs} ifelse def",
    "/xshrink {c4x2 sub shrink mul c4x2 add} def",
    "/c1x0 c3x0 xshrink def /c1x1 c3x1 xshrink def",
    "/c2x0 c4x0 xshrink def /c2x1 c4x1 xshrink def",
    "/c1y0 c3y0 def /c1y1 c3y1 def /c2y0 c4y0 def /c2y1 c4y1 def",
    "/dX c3x2 c1x2 sub round 0 dtransform",
    "flipXY -1 eq {exch} if pop abs def",
    "dX dmin lt PickCoords",
    "x2 c1x2 sub abs 0.001 gt {",
    "c1x2 c1y2 transform flipXY -1 eq {exch} if",
    "/cy exch def /cx exch def",
    "/dX x2 c1x2 sub round 0 dtransform flipXY -1 eq {exch} if pop def",
    "dX round dup 0 ne",
    "{/dX exdef }",
    "{pop dX 0 lt {-1}{1} ifelse /dX exdef}",
    "ifelse",
    "/erode PaintType 2 ne erosion .5 ge and def",
    "erode {/cx cx .5 sub def} if",
    "/ex cx dX add def",
    "/ex ex ceiling ex sub ex floor add def",
    "erode {/ex ex .5 add def} if",
    "ex cy flipXY -1 eq {exch} if itransform pop",
    "x2 sub /eShift exch def",
    "/x1 x1 eShift add def /x2 x2 eShift add def /x3 x3 eShift add def",
    "} if",
    "} ifelse",
    "} ifelse",
    "x2 x5 eq y2 y5 eq or",
    "{ x5 y5 lineto }",
    "{ x0 y0 x1 y1 x2 y2 curveto",
    "x3 y3 x4 y4 x5 y5 curveto }",
    "ifelse",
    "epY epX",
    "}",
    "systemdict /currentpacking known {exch setpacking} if",
    "/exec cvx /end cvx ] cvx",
    "executeonly",
    "exch",
    "{pop true exch restore}",
    "{",
    "systemdict /internaldict known not",
    "{1183615869 userdict /internaldict get exec",
    "exch /FlxProc exch put true}",
    "{1183615869 systemdict /internaldict get exec",
    "dup length exch maxlength eq",
    "{false}",
    "{1183615869 systemdict /internaldict get exec",
    "exch /FlxProc exch put true}",
    "ifelse}",
    "ifelse}",
    "ifelse",
    "{systemdict /internaldict known",
    "{{1183615869 systemdict /internaldict get exec /FlxProc get exec}}",
    "{{1183615869 userdict /internaldict get exec /FlxProc get exec}}",
    "ifelse executeonly",
    "} if",
    "{gsave currentpoint newpath moveto} executeonly",
    "{currentpoint grestore gsave currentpoint newpath moveto}",
    "executeonly",
};


}  // namespace

Type1Writer::Type1Writer(const Style& style, const Font& font, std::ostream* out)
    : style_(style), font_(font), out_(out)
{
}

Type1Writer::~Type1Writer() = default;

std::string Type1Writer::safeName(const std::string& name)
{
    static const std::string first = "._abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static const std::string later = "._1234567890abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string out = name;
    for (size_t i = 0; i < out.size(); ++i)
        if ((i ? later : first).find(out[i]) == std::string::npos)
            out[i] = '_';
    return out;
}

std::string Type1Writer::postScriptString(const std::string& text)
{
    std::string out;
    const std::vector<uint32_t> cs = characters(text);
    for (size_t i = 0; i < cs.size(); ++i) {
        const uint32_t c = cs[i];
        if (c == '(' || c == ')') {
            out += '\\';
            out += char(c);
        } else if (c == '\\') {
            const bool escape = i + 1 < cs.size() && (cs[i + 1] == 'n' || cs[i + 1] == 'r' || cs[i + 1] == 't');
            out += escape ? "\\" : "\\\\";
        } else if (c == '\t' || c == '\n' || c == '\r' || (c >= 32 && c <= 126)) {
            out += char(c);
        } else if (c == 0xA9) {
            out += "\\(c\\)";
        } else if (c == 0xAE) {
            out += "\\(R\\)";
        } else if (c == 0x2122) {
            out += "\\(TM\\)";
        }
    }
    return out;
}

void Type1Writer::rawByte(uint8_t b) { out_->put(char(b)); }

void Type1Writer::byte(uint8_t b)
{
    if (!encrypting_) {
        rawByte(b);
        return;
    }
    const uint8_t c = b ^ uint8_t(r_ >> 8);
    r_ = uint16_t((c + r_) * kC1 + kC2);
    if (!hex_) {
        rawByte(c);
        return;
    }
    static const char digits[] = "0123456789abcdef";
    rawByte(uint8_t(digits[c >> 4]));
    rawByte(uint8_t(digits[c & 15]));
    if (++column_ == 36) {
        column_ = 0;
        rawByte(13);
    }
}

void Type1Writer::text(const std::string& s)
{
    for (char c : s)
        byte(uint8_t(c));
}

void Type1Writer::writeBinary(const std::vector<uint8_t>& bytes)
{
    for (uint8_t b : bytes)
        byte(b);
}

void Type1Writer::beginSegment(uint8_t kind)
{
    segmentStart_ = out_->tellp();
    rawByte(0x80);
    rawByte(kind);
    for (int i = 0; i < 4; ++i)
        rawByte(0);
}

void Type1Writer::endSegment()
{
    const std::streamoff end = out_->tellp();
    const uint32_t length = uint32_t(end - segmentStart_ - 6);
    out_->seekp(segmentStart_ + 2);
    for (int i = 0; i < 4; ++i)
        rawByte(uint8_t(length >> (8 * i)));
    out_->seekp(end);
}


void Type1Writer::writeOtherSubrs(bool flex)
{
    for (const char* l : kOtherSubrsNotice)
        line(l);
    line(kw(t1kw::kOtherSubrs));
    if (flex) {
        for (const char* l : kFlexProcedures)
            line(l);
    } else {
        line("[ {} {} {}");
    }
    for (const char* l : kHintReplacementProcedure)
        line(l);
    line("] ND");
}

void Type1Writer::addHintReplacementSubrs(std::vector<std::vector<uint8_t>>& subrs, const std::string& lenIV,
                                          ps::psBuilder& builder)
{
    // Identical sets share one subroutine.
    std::map<std::vector<uint8_t>, int32_t> numbers;
    for (size_t i = 0; i < subrs.size(); ++i)
        numbers.emplace(subrs[i], int32_t(i));
    for (size_t i = 0; i < copies_.size(); ++i) {
        if (progress_ && i % 100 == 0 && progress_(0, 100 * i / copies_.size()))
            return; // cancelling stops this step only
        Glyph* glyph = copies_[i].get();
        Layer* layer = glyph && glyph->name != ".notdef" ? glyph->activeLayer() : nullptr;
        if (!layer)
            continue;
        const std::vector<ps::psHintSet> sets = ps::hintSets(*layer);
        // The replace commands in order, one per set after the initial one.
        std::vector<HintCommand*> replaces;
        for (HintCommand& c : layer->hintsProgram)
            if (c.code == HintCommand::Replace)
                replaces.push_back(&c);
        for (size_t k = 1; k < sets.size() && k - 1 < replaces.size(); ++k) {
            const ps::psHintSet& set = sets[k];
            if (set.horizontal.empty() && set.vertical.empty())
                continue;
            builder.buildHintSet(*layer, set.horizontal, set.vertical, true);
            ps::CharStringEncoder encoder;
            encoder.reset(0);
            encoder.writeLeadingBytes(int(lenIV.size()));
            builder.writeCommands(encoder);
            const auto [it, added] = numbers.emplace(encoder.bytes, int32_t(subrs.size()));
            if (added)
                subrs.push_back(encoder.bytes);
            replaces[k - 1]->subrIndex = it->second;
        }
    }
}

bool Type1Writer::write(const T1ExportOptions& options)
{
    if (!out_ || !out_->good())
        return false;
    const bool pfb = !options.downloadable;
    const bool writeHints = options.internalFlag1;
    const bool roundCoordinates = options.roundCoordinates != 0;
    hex_ = options.ASCII;
    r_ = 55665;
    encrypting_ = false;
    column_ = 0;
    upm_ = style_.metrics.upm > 0 ? style_.metrics.upm : 1000;
    const double s = options.scale1000 ? 1000 / upm_ : 1;
    const std::string lenIV = options.cid ? "1" : "1234";

    // The scale applies once, here: the prepared glyphs and the hinting
    // values stay in font units, so that autohinting measures what the
    // zones and stems describe.
    ps::psBuilder builder;
    builder.setOptions(options.cff, options.flex, options.decompose, writeHints);
    builder.setKeepFractional(roundCoordinates ? 0 : 1);
    builder.setFixDirection(options.fixDirection);
    if (options.scale1000)
        builder.setMatrix(Matrix(s, 0, 0, s, 0, 0));

    if (!prepareGlyphs(options, builder))
        return false;

    // One safe, unique name per glyph, used in CharStrings and Encoding.
    std::vector<Glyph*> glyphs;
    std::map<const Glyph*, std::string> names;
    std::set<std::string> taken;
    Glyph* notdef = nullptr;
    for (const auto& copy : copies_) {
        Glyph* g = copy.get();
        if (!g || g->name.empty())
            continue;
        if (g->name == ".notdef" && !notdef) {
            notdef = g;
            taken.insert(".notdef");
            continue;
        }
        std::string name = safeName(g->name);
        if (name == ".notdef" || taken.count(name)) {
            int k = 1;
            while (taken.count(name + "_" + std::to_string(k)))
                ++k;
            name += "_" + std::to_string(k);
        }
        taken.insert(name);
        names[g] = name;
        glyphs.push_back(g);
    }
    Glyph madeNotdef(".notdef");
    madeNotdef.width = upm_ / 2;
    if (!notdef)
        notdef = &madeNotdef;
    names[notdef] = ".notdef";
    glyphs.insert(glyphs.begin(), notdef);

    // Subroutines, then the programs (which call them and give the box).
    std::vector<std::vector<uint8_t>> subrs = {
        {0x8E, 0x8B, 0x0C, 0x10, 0x0C, 0x11, 0x0C, 0x11, 0x0C, 0x21, 0x0B},
        {0x8B, 0x8C, 0x0C, 0x10, 0x0B},
        {0x8B, 0x8D, 0x0C, 0x10, 0x0B},
        {0x0B},
        options.cid ? std::vector<uint8_t>{0x8E, 0x8C, 0x8E, 0x0C, 0x10, 0x0C, 0x11, 0x0A, 0x0B}
                    : std::vector<uint8_t>{0x8C, 0x8E, 0x0C, 0x10, 0x0C, 0x11, 0x0A, 0x0B},
    };
    for (auto& subr : subrs)
        subr.insert(subr.begin(), lenIV.begin(), lenIV.end());
    if (writeHints)
        addHintReplacementSubrs(subrs, lenIV, builder);

    const GlyphsR glyphSource(&converted_);
    std::vector<std::vector<uint8_t>> programs;
    box_ = Rect();
    for (Glyph* g : glyphs) {
        builder.buildGlyph(*g, glyphSource);
        ps::CharStringEncoder e;
        e.reset(roundCoordinates ? 0 : 1);
        e.type2 = options.cff;
        e.writeLeadingBytes(int(lenIV.size()));
        builder.writeCommands(e);
        programs.push_back(e.bytes);
        if (builder.box().isValid())
            box_.unite(builder.box());
    }

    const FontInfo& info = style_.names;
    // A PostScript name: printable, no blanks or delimiters.
    std::string fontName;
    for (char c : info.psn)
        if (c > 32 && c < 127 && std::string("()<>[]{}/%").find(c) == std::string::npos)
            fontName += c;
    if (fontName.empty())
        fontName = "Untitled";
    if (pfb)
        beginSegment(1);
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char date[32];
    std::strftime(date, sizeof date, "%a %b %e %H:%M:%S %Y", &utc);
    line("%!PS-AdobeFont-1.0: " + fontName + " %%CreationDate: " + date);
    line("%%VMusage: 120000 150000");
    line("11 dict begin");
    line(kw(t1kw::kFontInfo) + " 15 dict dup begin");
    auto stringEntry = [&](int32_t key, const std::string& value) {
        if (!value.empty())
            line(kw(key) + " (" + postScriptString(value) + ") readonly def");
    };
    std::string copyright = info.stringValue("copyright"), notice = info.stringValue("trademark");
    if (options.swapNotice)
        std::swap(copyright, notice);
    stringEntry(t1kw::kVersion, info.version);
    stringEntry(t1kw::kCopyright, copyright);
    stringEntry(t1kw::kNotice, notice);
    stringEntry(t1kw::kFamilyName, info.sgn.empty() ? info.tfn : info.sgn);
    stringEntry(t1kw::kFullName, info.ffn);
    const FontDimensions& m = style_.metrics;
    line(kw(t1kw::kItalicAngle) + " " + fixed(m.italicAngle, 2) + " def");
    line(kw(t1kw::kIsFixedPitch) + (style_.flags.monospaced ? " true" : " false") + " def");
    line(kw(t1kw::kUnderlinePosition) + " " +
         clamped((m.underlinePosition - m.underlineThickness / 2) * s, -2000, 2000) + " def");
    line(kw(t1kw::kUnderlineThickness) + " " + clamped(m.underlineThickness * s, -2000, 2000) + " def");
    stringEntry(t1kw::kWeight, info.weight);
    line("end readonly def");
    line(kw(t1kw::kFontName) + " /" + fontName + " def");

    const Style::Coding& coding = style_.coding;
    if (coding.encodingKind < 2) {
        line(kw(t1kw::kEncoding) + " StandardEncoding def");
    } else {
        line(kw(t1kw::kEncoding) + " 256 array");
        line("0 1 255 {1 index exch /.notdef put } for");
        std::map<std::string, const Glyph*> byName;
        for (const Glyph* g : glyphs)
            byName.emplace(g->name, g);
        for (const auto& [code, name] : coding.encoding) {
            auto it = byName.find(name);
            if (code >= 1 && code <= 255 && name != ".notdef" && it != byName.end())
                line("dup " + std::to_string(code) + " /" + names[it->second] + " put");
        }
        line("readonly def");
    }
    line(kw(t1kw::kPaintType) + " 0 def");
    line(kw(t1kw::kFontType) + " 1 def");
    const double l = options.scale1000 || !(1 / upm_ != 0) ? 0.001 : 1 / upm_;
    const int places = options.cff ? 7 : 10;
    line(kw(t1kw::kFontMatrix) + " [" + fixed(l, places) + " " + fixed(m.matrix.xyScale, places) + " " +
         fixed(m.matrix.yxScale, places) + " " + fixed(l, places) + " 0 0 ] readonly def");
    int32_t uniqueId = 0;
    const bool hasUniqueId = style_.intValueOf("postscriptUniqueID", uniqueId) && uniqueId != 0;
    if (hasUniqueId)
        line(kw(t1kw::kUniqueID) + " " + std::to_string(uniqueId) + " def");
    if (std::any_of(style_.xuid.begin(), style_.xuid.end(), [](int32_t v) { return v != 0; })) {
        std::string t = kw(t1kw::kXUID) + " [";
        for (int32_t v : style_.xuid)
            t += std::to_string(v) + " ";
        line(t + "] def");
    }
    const bool boxOk = box_.isValid();
    line(kw(t1kw::kFontBBox) + " {" + (boxOk ? integer(std::floor(box_.xMin)) : "0") + " " +
         (boxOk ? integer(std::floor(box_.yMin)) : "0") + " " + (boxOk ? integer(std::ceil(box_.xMax)) : "0") +
         " " + (boxOk ? integer(std::ceil(box_.yMax)) : "0") + "} readonly def");
    line("currentdict end");
    line("currentfile eexec");
    if (pfb) {
        endSegment();
        beginSegment(2);
    }

    encrypting_ = true;
    text("1234"); // the four plaintext bytes of eexec
    line("dup " + kw(t1kw::kPrivate) + " 18 dict dup begin");
    line(kw(t1kw::kRD) + " { string currentfile exch readstring pop } executeonly def");
    line(kw(t1kw::kND) + " { noaccess def } executeonly def");
    line(kw(t1kw::kNP) + " { noaccess put } executeonly def");

    const FontHinting& hinting = hinting_;
    auto blues = [&](int32_t key, int (FontHinting::*get)(std::vector<double>&) const) {
        std::vector<double> v;
        if ((hinting.*get)(v) == 0)
            return;
        std::string t = kw(key) + " [ ";
        for (double x : v)
            t += integer(x * s) + " ";
        line(t + "] ND");
    };
    blues(t1kw::kBlueValues, &FontHinting::blueValues);
    blues(t1kw::kOtherBlues, &FontHinting::otherBlues);
    blues(t1kw::kFamilyBlues, &FontHinting::familyBlues);
    blues(t1kw::kFamilyOtherBlues, &FontHinting::familyOtherBlues);
    if (hinting.blueScale > 0 && hinting.blueScale < 1)
        line(kw(t1kw::kBlueScale) + " " + general15(hinting.blueScale) + " def");
    auto unsignedClamp = [](int32_t v) { return std::to_string(std::min<uint32_t>(uint32_t(v), 100)); };
    line(kw(t1kw::kBlueShift) + " " + unsignedClamp(hinting.blueShift) + " def");
    line(kw(t1kw::kBlueFuzz) + " " + unsignedClamp(hinting.blueFuzz) + " def");
    line(kw(t1kw::kMinFeature) + " { 16 16 } ND");
    std::vector<double> snapH, snapV;
    stemSnap(snapH, hinting.t1stemsH);
    stemSnap(snapV, hinting.t1stemsV);
    if (writeHints) {
        auto standard = [&](int32_t key, const std::vector<double>& snap, const std::vector<Stem>& stems,
                            const char* suffix) {
            if (snap.empty())
                return;
            double value = snap[0];
            for (const Stem& st : stems) {
                std::string lower = st.name;
                std::transform(lower.begin(), lower.end(), lower.begin(),
                               [](unsigned char c) { return char(std::tolower(c)); });
                if (lower.size() > 4 && lower.compare(lower.size() - 5, 5, suffix) == 0) {
                    value = st.value;
                    break;
                }
            }
            if (value > 0)
                line(kw(key) + " [ " + clamped(value * s, 0, 1000) + "] ND");
        };
        standard(t1kw::kStdHW, snapH, hinting.t1stemsH, "hstem");
        standard(t1kw::kStdVW, snapV, hinting.t1stemsV, "vstem");
    }
    line(kw(t1kw::kForceBold) + (hinting.forceBold ? " true" : " false") + " def");
    line(kw(t1kw::kPassword) + " 5839 def");
    if (hasUniqueId)
        line(kw(t1kw::kUniqueID) + " " + std::to_string(uniqueId) + " def");
    if (writeHints) {
        auto snapLine = [&](int32_t key, const std::vector<double>& snap) {
            if (snap.size() < 2)
                return;
            std::string t = kw(key) + " [ ";
            for (double x : snap)
                t += integer(x * s) + " ";
            line(t + "] ND");
        };
        snapLine(t1kw::kStemSnapH, snapH);
        snapLine(t1kw::kStemSnapV, snapV);
    }
    writeOtherSubrs(options.flex);

    line(kw(t1kw::kSubrs) + " " + std::to_string(subrs.size()) + " array");
    for (size_t i = 0; i < subrs.size(); ++i) {
        text("dup " + std::to_string(i) + " " + std::to_string(subrs[i].size()) + " RD ");
        writeBinary(charStringEncrypt(subrs[i]));
        line(" NP");
    }
    line("ND");

    line("2 index " + kw(t1kw::kCharStrings) + " " + std::to_string(glyphs.size()) + " dict dup begin");
    for (size_t i = 0; i < glyphs.size(); ++i) {
        text("/" + names[glyphs[i]] + " " + std::to_string(programs[i].size()) + " RD ");
        writeBinary(charStringEncrypt(programs[i]));
        line(" ND");
    }
    for (const char* closing : {"end", "end", "readonly put", "put", "dup /FontName get exch definefont pop",
                                "mark currentfile closefile"})
        line(closing);
    encrypting_ = false;
    if (pfb) {
        endSegment();
        beginSegment(1);
    } else {
        rawByte('\n');
    }
    for (int i = 0; i < 8; ++i)
        line(std::string(64, '0'));
    line("cleartomark");
    if (pfb) {
        endSegment();
        rawByte(0x80);
        rawByte(0x03);
    }
    return out_->good();
}

} // namespace sx
