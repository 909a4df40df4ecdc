#pragma once
// Option records of the font exporters. Fields without a comment are read
// by the exporter of the format under the same name.

#include <array>
#include <cstdint>

#include "engine/model/font/AutohintOptions.h"
#include "engine/model/kerning/KerningClassOptions.h"
#include "engine/opentype/WriterOptions.h"

namespace sx {

// How the 'kern' table is cut into subtables.
struct KerningOptions {
    bool saveTheOnlySubtableInKernTable = true;
    bool useScriptInfoForOneSubtableCutting = true;
    // Pairs per 'kern' subtable (and the cut above); 0 means 10920, and
    // larger values are capped there, since more cannot fit one subtable.
    int32_t maxLegacyKernPairs = 0;
};

// Options of the feature file written beside or into an OpenType font.
struct OTExportFeaFileOptions {
    bool verbose = true;
    bool write_prefix = true;
    bool write_classes = true;
    bool write_body = true;
    bool inlineLookups = true;
    int32_t inlineClasses = 0;
    bool additionalTables = true;
    bool tableOverrides = false;
    bool doWriteGDEF = false;
    // Class-naming limits of the feature writer, not shown to scripts.
    int32_t writerLimit1 = 8;
    int32_t writerLimit2 = 2;
    int32_t writerLimit3 = 5;

    void setDefaults() { *this = OTExportFeaFileOptions(); }
};

struct OTExportOptions {
    bool cff = false;
    bool cff_adobe = true;
    bool cff_compress = true;
    bool sbix = false;
    bool COLR = false;
    bool CBDT = false;
    bool SVG = false;
    bool autotrace = true;
    bool exportCOLR = true;
    bool exportSVG = true;
    bool exportSBIX = true;
    bool exportCBDT = true;
    std::array<bool, 4> internalFlags{};  // not shown to scripts
    bool fixNames = true;
    bool silent_mode = false;
    int32_t fontNames = 0;
    int32_t cmap10 = 0;
    bool roundCoordinates = true;
    bool fixDirection = true;
    int32_t headBBoxSavings = 64;
    bool featuresCompile = true;
    bool featuresRestore = true;
    KerningOptions kerningOptions;
    bool writeHintedFont = true;
    bool writeOriginalHinting = false;
    int32_t autohintGlyphs = 1;
    int32_t autohinterMode = 0;
    TTAutohintOptions autohint;
    T1AutohintOptions t1autohint;
    TTFAutohintOptions ttfautohint;
    bool writeDeviceMetrics = false;
    bool generateLTSH = true;
    bool applyBBoxSavings = true;
    bool autoWinAscDesc = true;
    bool addCharacters = true;
    bool writeBitmaps = true;
    bool copyHDMXData = false;
    bool noReorder = true;
    bool subrize = true;
    bool decompose = true;
    bool exportVOLT = false;
    bool writeKernFeature = true;
    bool writeKernTable = true;
    bool writeGDEF = true;
    OTExportFeaFileOptions feaFileOptions;

    void setDefaults() { *this = OTExportOptions(); }

    bool writeBinaryHinting() const;
    bool doAutohinting() const;
    bool doHintsCompile() const;
};

struct T1ExportOptions {
    bool downloadable = false;
    bool ASCII = false;
    bool cff = false;
    bool swapNotice = true;
    bool cid = false;
    bool flex = false;
    bool decompose = false;
    bool autohint = true;
    bool internalFlag1 = true;   // not shown to scripts
    bool fixDirection = true;
    bool scale1000 = false;
    bool internalFlag2 = false;  // not shown to scripts
    int32_t encoding = 2;
    int32_t roundCoordinates = 1;
    bool PFM = true;
    bool AFM = true;
    // Starts true like PFM and AFM; setDefaults leaves it as it is.
    bool INF = true;
    bool fsType = false;
    bool sort = true;
    bool unicode = true;
    bool useOS2 = false;

    void setDefaults();
};

struct TqbExportOptions {
    bool saveEncoding = true;

    void setDefaults() { *this = TqbExportOptions(); }
};

struct UfoFontExportOptions {
    int32_t formatVersion = 2;
    bool writeLayoutTTX = false;
    bool base64 = false;
    bool compress = false;

    void setDefaults() { *this = UfoFontExportOptions(); }
};

struct EOTExportOptions {
    ot::WriterOptions writer;
    bool doCompression = true;
    bool doXORCryptData = true;

    void setDefaults();
};

struct WOFFExportOptions {
    ot::WriterOptions writer;
    KerningClassOptions kerningClassOptions;

    void setDefaults();
};

} // namespace sx
