#include "engine/formats/postscript/Type1Writer.h"

#include "engine/formats/postscript/CharStringEncoder.h"
#include "engine/formats/postscript/psBuilder.h"
#include "engine/model/base/Matrix.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/glyph/GlyphsR.h"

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

int64_t roundHalfAway(double v) { return int64_t(v > 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5)); }

std::string integer(double v) { return std::to_string(roundHalfAway(v)); }

std::string clamped(double v, double lo, double hi) { return integer(std::clamp(double(roundHalfAway(v)), lo, hi)); }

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

const char* const kOtherSubrsHintReplacement[] = {
    "% Copyright (c) 1987-1990 Adobe Systems Incorporated.",
    "% All Rights Reserved.",
    "% This code to be used for hint replacement only",
    "/OtherSubrs",
    "[ {} {} {}",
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
    "] ND",
};

}  // namespace

Type1Writer::Type1Writer(const Style& style, const Font& font, std::ostream* out)
    : style_(style), font_(font), out_(out)
{
}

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
    const double upm = style_.metrics.upm > 0 ? style_.metrics.upm : 1000;
    const double s = options.scale1000 ? 1000 / upm : 1;
    const std::string lenIV = options.cid ? "1" : "1234";

    ps::psBuilder builder;
    builder.setOptions(options.cff, options.flex, options.decompose, writeHints);
    builder.setKeepFractional(roundCoordinates ? 0 : 1);
    builder.setFixDirection(options.fixDirection);
    if (options.scale1000)
        builder.setMatrix(Matrix(s, 0, 0, s, 0, 0));

    // One safe, unique name per glyph, used in CharStrings and Encoding.
    std::vector<const Glyph*> glyphs;
    std::map<const Glyph*, std::string> names;
    std::set<std::string> taken;
    const Glyph* notdef = nullptr;
    for (const Glyph* g : font_.glyphs()) {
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
    madeNotdef.width = upm / 2;
    if (!notdef)
        notdef = &madeNotdef;
    names[notdef] = ".notdef";
    glyphs.insert(glyphs.begin(), notdef);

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
    line("/FontInfo 15 dict dup begin");
    auto stringEntry = [&](const std::string& key, const std::string& value) {
        if (!value.empty())
            line(key + " (" + postScriptString(value) + ") readonly def");
    };
    std::string copyright = info.stringValue("copyright"), notice = info.stringValue("trademark");
    if (options.swapNotice)
        std::swap(copyright, notice);
    stringEntry("/version", info.version);
    stringEntry("/Copyright", copyright);
    stringEntry("/Notice", notice);
    stringEntry("/FamilyName", info.sgn.empty() ? info.tfn : info.sgn);
    stringEntry("/FullName", info.ffn);
    const FontDimensions& m = style_.metrics;
    line("/ItalicAngle " + fixed(m.italicAngle, 2) + " def");
    line(std::string("/isFixedPitch ") + (style_.flags.monospaced ? "true" : "false") + " def");
    line("/UnderlinePosition " + clamped((m.underlinePosition - m.underlineThickness / 2) * s, -2000, 2000) + " def");
    line("/UnderlineThickness " + clamped(m.underlineThickness * s, -2000, 2000) + " def");
    stringEntry("/Weight", info.weight);
    line("end readonly def");
    line("/FontName /" + fontName + " def");

    const Style::Coding& coding = style_.coding;
    if (coding.encodingKind < 2) {
        line("/Encoding StandardEncoding def");
    } else {
        line("/Encoding 256 array");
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
    line("/PaintType 0 def");
    line("/FontType 1 def");
    const double l = options.scale1000 ? 0.001 : 1 / upm;
    const int places = options.cff ? 7 : 10;
    line("/FontMatrix [" + fixed(l, places) + " " + fixed(0, places) + " " + fixed(0, places) + " " +
         fixed(l, places) + " 0 0 ] readonly def");

    // Programs first: the bounding box comes from them.
    std::map<std::string, Glyph*> source;
    for (const Glyph* g : glyphs)
        source.emplace(g->name, const_cast<Glyph*>(g));
    const GlyphsR glyphSource(&source);
    glyphSource.outlineStatistics(averageNodes_, averageContours_, maxNodes_, maxContours_);
    std::vector<std::vector<uint8_t>> programs;
    box_ = Rect();
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (progress_ && i % 100 == 0 && progress_(0, 100 * i / glyphs.size()))
            return false;
        builder.buildGlyph(*glyphs[i], glyphSource);
        ps::CharStringEncoder e;
        e.reset(roundCoordinates ? 0 : 1);
        e.type2 = options.cff;
        e.writeLeadingBytes(int(lenIV.size()));
        builder.writeCommands(e);
        programs.push_back(e.bytes);
        if (builder.box().isValid())
            box_.unite(builder.box());
    }
    const bool boxOk = box_.isValid();
    line("/FontBBox {" + (boxOk ? integer(std::floor(box_.xMin)) : "0") + " " +
         (boxOk ? integer(std::floor(box_.yMin)) : "0") + " " + (boxOk ? integer(std::ceil(box_.xMax)) : "0") +
         " " + (boxOk ? integer(std::ceil(box_.yMax)) : "0") + "} readonly def");
    line("currentdict end");
    line("currentfile eexec");
    if (pfb) {
        endSegment();
        beginSegment(2);
    }

    encrypting_ = true;
    text("1234");  // the four plaintext bytes of eexec
    line("dup /Private 18 dict dup begin");
    line("/RD { string currentfile exch readstring pop } executeonly def");
    line("/ND { noaccess def } executeonly def");
    line("/NP { noaccess put } executeonly def");

    const FontHinting& hinting = font_.hinting;
    auto blues = [&](const char* key, int (FontHinting::*get)(std::vector<double>&) const) {
        std::vector<double> v;
        if ((hinting.*get)(v) == 0)
            return;
        std::string t = std::string(key) + " [ ";
        for (double x : v)
            t += integer(x * s) + " ";
        line(t + "] ND");
    };
    blues("/BlueValues", &FontHinting::blueValues);
    blues("/OtherBlues", &FontHinting::otherBlues);
    blues("/FamilyBlues", &FontHinting::familyBlues);
    blues("/FamilyOtherBlues", &FontHinting::familyOtherBlues);
    if (hinting.blueScale > 0 && hinting.blueScale < 1)
        line("/BlueScale " + general15(hinting.blueScale) + " def");
    auto unsignedClamp = [](int32_t v) { return std::to_string(std::min<uint32_t>(uint32_t(v), 100)); };
    line("/BlueShift " + unsignedClamp(hinting.blueShift) + " def");
    line("/BlueFuzz " + unsignedClamp(hinting.blueFuzz) + " def");
    line("/MinFeature { 16 16 } ND");
    std::vector<double> snapH, snapV;
    stemSnap(snapH, hinting.t1stemsH);
    stemSnap(snapV, hinting.t1stemsV);
    if (writeHints) {
        auto standard = [&](const char* key, const std::vector<double>& snap, const std::vector<Stem>& stems,
                            const char* suffix) {
            if (snap.empty())
                return;
            double value = snap[0];
            for (const Stem& st : stems) {
                std::string lower = st.name;
                std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
                if (lower.size() > 4 && lower.compare(lower.size() - 5, 5, suffix) == 0) {
                    value = st.value;
                    break;
                }
            }
            if (value > 0)
                line(std::string(key) + " [ " + clamped(value * s, 0, 1000) + "] ND");
        };
        standard("/StdHW", snapH, hinting.t1stemsH, "hstem");
        standard("/StdVW", snapV, hinting.t1stemsV, "vstem");
    }
    line(std::string("/ForceBold ") + (hinting.forceBold ? "true" : "false") + " def");
    line("/password 5839 def");
    if (writeHints) {
        auto snapLine = [&](const char* key, const std::vector<double>& snap) {
            if (snap.size() < 2)
                return;
            std::string t = std::string(key) + " [ ";
            for (double x : snap)
                t += integer(x * s) + " ";
            line(t + "] ND");
        };
        snapLine("/StemSnapH", snapH);
        snapLine("/StemSnapV", snapV);
    }
    for (const char* l2 : kOtherSubrsHintReplacement)
        line(l2);

    std::vector<std::vector<uint8_t>> subrs = {
        {0x8E, 0x8B, 0x0C, 0x10, 0x0C, 0x11, 0x0C, 0x11, 0x0C, 0x21, 0x0B},
        {0x8B, 0x8C, 0x0C, 0x10, 0x0B},
        {0x8B, 0x8D, 0x0C, 0x10, 0x0B},
        {0x0B},
        options.cid ? std::vector<uint8_t>{0x8E, 0x8C, 0x8E, 0x0C, 0x10, 0x0C, 0x11, 0x0A, 0x0B}
                    : std::vector<uint8_t>{0x8C, 0x8E, 0x0C, 0x10, 0x0C, 0x11, 0x0A, 0x0B},
    };
    line("/Subrs " + std::to_string(subrs.size()) + " array");
    for (size_t i = 0; i < subrs.size(); ++i) {
        std::vector<uint8_t> plain(lenIV.begin(), lenIV.end());
        plain.insert(plain.end(), subrs[i].begin(), subrs[i].end());
        text("dup " + std::to_string(i) + " " + std::to_string(plain.size()) + " RD ");
        writeBinary(charStringEncrypt(plain));
        line(" NP");
    }
    line("ND");

    line("2 index /CharStrings " + std::to_string(glyphs.size()) + " dict dup begin");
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

}  // namespace sx
