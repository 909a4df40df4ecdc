#pragma once
// Option records of the font importers. Fields without a comment are read
// by the importer of the format under the same name.

#include <array>
#include <cstdint>

namespace sx {

struct T1ImportOptions {
    bool ignoreGlyphs = false;
    bool decompose = false;
    bool singleMasterOnly = true;
    int32_t familyGrouping = 0;
    bool readMacSpecificNaming = true;

    void setDefaults() { *this = T1ImportOptions(); }
};

struct OTImportOptions {
    bool featuresDecompile = true;
    bool readKerningFromFeature = false;
    bool readKerningFromTable = false;
    bool featuresStore = true;
    bool storeAAT = true;
    bool ignoreGlyphs = false;
    bool readMacSpecificNaming = true;
    int32_t namesGrouping = 0;
    bool storeOriginalHinting = true;
    bool shortSplines = false;
    bool convertNames = false;
    bool internalFlag1 = true;   // not shown to scripts
    bool convertCurves = true;
    double curveConvertPrecision = 3.0;
    bool internalFlag2 = false;  // not shown to scripts

    void setDefaults() { *this = OTImportOptions(); }
};

struct UfoFontImportOptions {
    bool readLayoutTTX = true;
    bool compileFeatures = true;
    bool fixOrdering = true;

    void setDefaults() { *this = UfoFontImportOptions(); }
};

struct TqbImportOptions {
    bool compileFeatures = true;
    bool fixOrdering = true;
    bool separateMasters = true;
    // Working values of the tqb reader alone, not shown to scripts.
    uint64_t readerValue1 = 0;
    uint64_t readerValue2 = 0;
    double readerRatio1 = 0.6;
    double readerRatio2 = 0.6;
    std::array<uint8_t, 32> readerBlock{};

    void setDefaults() { *this = TqbImportOptions(); }
};

} // namespace sx
