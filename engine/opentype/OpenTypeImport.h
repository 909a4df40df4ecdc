#pragma once
// The OpenType reader: one sfnt face, served table by table, into a new
// engine font and style.

#include <functional>

#include "engine/model/font/FontFace.h"

namespace sx {
class FontImporter;
struct OTImportOptions;
}  // namespace sx

namespace ot {

class TableServer;

// The source codes the reader leaves in Font::sourceFormat and
// Style::sourceFormat: which outlines the face had.
constexpr int kSourceTrueType = 4;
constexpr int kSourceCff = 6;

// Reads the face: head, maxp, hhea/hmtx, vhea/vmtx, OS/2, name, post,
// cmap, glyf/loca or CFF, kern, GSUB/GPOS/GDEF, the hinting tables and the
// tables kept raw. Throws ot::Exception when a table the face cannot do
// without is missing or damaged (head, maxp, the outlines' tables); damage
// in a table the face can do without is logged and the table skipped.
// progress gets (0, percent) while the outlines are read; a true result
// stops the reading with ot::Exception error::kCancelled.
sx::FontFace readOpenTypeFace(TableServer& server, const sx::OTImportOptions& options,
                              const std::function<bool(int kind, int value)>& progress = {});

}  // namespace ot

namespace sx {

// Reads one face from the server into a new font and style appended to
// the job. False, with the reader's error in the log, when the face cannot
// be read.
bool importOpenTypeFont(FontImporter& job, const OTImportOptions& options, ot::TableServer& server);

// The engine's fixes after any reader: units per em 0 becomes 1000, an
// ascender of 0 becomes three quarters of the em; each fix is logged.
void postImportProcessing(FontFace& face);

}  // namespace sx
