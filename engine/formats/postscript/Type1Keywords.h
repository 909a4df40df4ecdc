#pragma once
// The Type 1 keyword table shared by the Type 1 reader and writer: the
// dictionary keys and operators of a Type 1 font program with the numeric
// code (1 to 90) the reader acts on, sorted by the bytes of the keyword.

#include <cstdint>
#include <string_view>

namespace sx {

struct Type1Keyword {
    const char* name;
    int32_t code;
};

constexpr int kType1KeywordCount = 90;
extern const Type1Keyword type1Keywords[kType1KeywordCount];

// The code of a keyword of 1 to 24 characters (byte-wise binary search);
// -1 for any other token.
int32_t type1KeywordCode(std::string_view token);
// The keyword with the code; an empty text for a code outside 1..90.
std::string_view type1KeywordText(int32_t code);

// Codes of the keywords the writer uses.
namespace t1kw {
constexpr int32_t kBeginData = 71; // %%BeginData
constexpr int32_t kADOBeginFontDict = 72; // %ADOBeginFontDict
constexpr int32_t kADOBeginPrivateDict = 75; // %ADOBeginPrivateDict
constexpr int32_t kADOEndFontDict = 74; // %ADOEndFontDict
constexpr int32_t kADOEndPrivateDict = 76; // %ADOEndPrivateDict
constexpr int32_t kBlend = 53; // /Blend
constexpr int32_t kBlendAxisTypes = 51; // /BlendAxisTypes
constexpr int32_t kBlendDesignMap = 50; // /BlendDesignMap
constexpr int32_t kBlendDesignPositions = 49; // /BlendDesignPositions
constexpr int32_t kBlueFuzz = 12; // /BlueFuzz
constexpr int32_t kBlueScale = 10; // /BlueScale
constexpr int32_t kBlueShift = 11; // /BlueShift
constexpr int32_t kBlueValues = 6; // /BlueValues
constexpr int32_t kCDevProc = 55; // /CDevProc
constexpr int32_t kCIDCount = 56; // /CIDCount
constexpr int32_t kCIDFontName = 57; // /CIDFontName
constexpr int32_t kCIDFontType = 58; // /CIDFontType
constexpr int32_t kCIDFontVersion = 59; // /CIDFontVersion
constexpr int32_t kCIDMapOffset = 60; // /CIDMapOffset
constexpr int32_t kCIDSystemInfo = 61; // /CIDSystemInfo
constexpr int32_t kCharStrings = 3; // /CharStrings
constexpr int32_t kCopyright = 80; // /Copyright
constexpr int32_t kEncoding = 5; // /Encoding
constexpr int32_t kErode = 27; // /Erode
constexpr int32_t kExpansionFactor = 23; // /ExpansionFactor
constexpr int32_t kFDArray = 65; // /FDArray
constexpr int32_t kFDBytes = 66; // /FDBytes
constexpr int32_t kFSType = 90; // /FSType
constexpr int32_t kFamilyBlues = 8; // /FamilyBlues
constexpr int32_t kFamilyName = 39; // /FamilyName
constexpr int32_t kFamilyOtherBlues = 9; // /FamilyOtherBlues
constexpr int32_t kFontBBox = 34; // /FontBBox
constexpr int32_t kFontInfo = 2; // /FontInfo
constexpr int32_t kFontMatrix = 4; // /FontMatrix
constexpr int32_t kFontName = 45; // /FontName
constexpr int32_t kFontType = 85; // /FontType
constexpr int32_t kForceBold = 17; // /ForceBold
constexpr int32_t kForceBoldThreshold = 54; // /ForceBoldThreshold
constexpr int32_t kFullName = 38; // /FullName
constexpr int32_t kGDBytes = 67; // /GDBytes
constexpr int32_t kItalicAngle = 36; // /ItalicAngle
constexpr int32_t kLanguageGroup = 18; // /LanguageGroup
constexpr int32_t kMinFeature = 21; // /MinFeature
constexpr int32_t kND = 29; // /ND
constexpr int32_t kNP = 30; // /NP
constexpr int32_t kNotice = 37; // /Notice
constexpr int32_t kOrdering = 63; // /Ordering
constexpr int32_t kOtherBlues = 7; // /OtherBlues
constexpr int32_t kOtherSubrs = 25; // /OtherSubrs
constexpr int32_t kPaintType = 44; // /PaintType
constexpr int32_t kParaTypeSeac = 88; // /ParaTypeSeac
constexpr int32_t kPrivate = 1; // /Private
constexpr int32_t kRD = 28; // /RD
constexpr int32_t kRegistry = 62; // /Registry
constexpr int32_t kRndStemUp = 19; // /RndStemUp
constexpr int32_t kSDBytes = 78; // /SDBytes
constexpr int32_t kStdHW = 13; // /StdHW
constexpr int32_t kStdVW = 14; // /StdVW
constexpr int32_t kStemSnapH = 15; // /StemSnapH
constexpr int32_t kStemSnapV = 16; // /StemSnapV
constexpr int32_t kSubrCount = 79; // /SubrCount
constexpr int32_t kSubrMapOffset = 77; // /SubrMapOffset
constexpr int32_t kSubrs = 26; // /Subrs
constexpr int32_t kSupplement = 64; // /Supplement
constexpr int32_t kUIDBase = 68; // /UIDBase
constexpr int32_t kUnderlinePosition = 42; // /UnderlinePosition
constexpr int32_t kUnderlineThickness = 43; // /UnderlineThickness
constexpr int32_t kUniqueID = 24; // /UniqueID
constexpr int32_t kWeight = 40; // /Weight
constexpr int32_t kWeightVector = 52; // /WeightVector
constexpr int32_t kXUID = 69; // /XUID
constexpr int32_t kIsFixedPitch = 41; // /isFixedPitch
constexpr int32_t kLenIV = 20; // /lenIV
constexpr int32_t kPassword = 22; // /password
constexpr int32_t kSfnts = 89; // /sfnts
constexpr int32_t kVersion = 35; // /version
constexpr int32_t kBinary = 73; // Binary
constexpr int32_t kStartData = 70; // StartData
constexpr int32_t kBegin = 84; // begin
constexpr int32_t kClosefile = 87; // closefile
constexpr int32_t kCurrentdict = 82; // currentdict
constexpr int32_t kDef = 48; // def
constexpr int32_t kDict = 83; // dict
constexpr int32_t kDup = 86; // dup
constexpr int32_t kEexec = 47; // eexec
constexpr int32_t kEnd = 46; // end
constexpr int32_t kPut = 81; // put
} // namespace t1kw

} // namespace sx
