#pragma once

#include <cstdint>

// The options of the feature-file writer. The named-coverage dictionary keeps
// a copy (its class naming reads the last three thresholds and
// write_classes); the feature parameters read `verbose` as their comment flag.
struct sxOpt_OTExportFeaFile {
    bool verbose = true;        // comments in the text
    bool write_prefix = true;   // header, languagesystems
    bool write_classes = true;  // named classes for repeated glyph lists
    bool write_body = true;     // lookups and features
    bool inlineLookups = true;
    int32_t inlineClasses = 0;
    bool additionalTables = true;
    bool tableOverrides = false;
    bool doWriteGDEF = false;
    int32_t namedClassMinGlyphs = 8;
    int32_t namedClassMinUses = 2;
    int32_t namedClassMinSharedGlyphs = 5;
};
