#pragma once
// Every import and export setting of the engine in one record, shown to
// scripts as sxOptions with one attribute per sub-record.

#include "engine/model/font/ExportOptions.h"
#include "engine/model/font/FontOptions.h"
#include "engine/model/font/ImportOptions.h"
#include "engine/opentype/WriterOptions.h"

namespace sx {

struct Options {
    T1ImportOptions t1import;
    OTImportOptions otimport;
    UfoFontImportOptions ufoimport;
    TqbImportOptions tqbimport;
    ot::WriterOptions writer;  // not shown to scripts
    TqbExportOptions tqbexport;
    UfoFontExportOptions ufoexport;
    OTExportOptions otexport;
    T1ExportOptions t1export;
    EOTExportOptions eotexport;
    WOFFExportOptions woffexport;
    FontOptions font;
};

} // namespace sx
