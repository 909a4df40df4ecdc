#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sx {
class Glyph;
class SarnixData;
class TrueTypeData;
struct Layer;
struct Shape;
}  // namespace sx

namespace tqb {

class ParserImpl;
class RecordBuffer;
class WriterImpl;
struct KerningEntry;

// Glyph-level records of a `.tqb` file. Writers write one master (the
// glyph's active layer); readers read every master into the glyph's master
// layers (its layers with an empty name) or keep one wanted master.

// The glyph record (2001): 1, 9, 7, 1, then keyed parts ending with 15.
bool encodeGlyphRecord(WriterImpl& writer, RecordBuffer& buffer, const sx::Glyph* glyph, const sx::Layer* active);
// masters: the master count in use, updated by the outline part.
bool decodeGlyphRecord(ParserImpl& parser, RecordBuffer& buffer, sx::Glyph& glyph, std::vector<KerningEntry>& kerning,
                       int32_t& masters);
bool decodeGlyphRecordOfMaster(ParserImpl& parser, RecordBuffer& buffer, sx::Glyph& glyph,
                               std::vector<KerningEntry>& kerning, int32_t masters, int32_t wanted);

// Parts of the glyph record that other records share.
bool encodeGlyphMetrics(WriterImpl& writer, RecordBuffer& buffer, const sx::Glyph& glyph, const sx::Layer* active);
bool decodeGlyphMetrics(ParserImpl& parser, RecordBuffer& buffer, sx::Glyph& glyph, int32_t masters);
bool decodeGlyphMetricsOfMaster(ParserImpl& parser, RecordBuffer& buffer, sx::Glyph& glyph, int32_t masters,
                                int32_t wanted);
bool encodeTrueTypeGlyph(WriterImpl& writer, RecordBuffer& buffer, const sx::TrueTypeData& data);
bool decodeTrueTypeGlyph(ParserImpl& parser, RecordBuffer& buffer, sx::TrueTypeData& data);

// The glyph mask (2009): weights (x 100000000), then an outline.
bool encodeMaskWeights(WriterImpl& writer, RecordBuffer& buffer, const std::vector<double>& weights);
bool decodeMaskWeights(ParserImpl& parser, RecordBuffer& buffer, std::vector<double>& weights);
// The first shape of the glyph's mask layer; false without one.
bool encodeGlyphMask(WriterImpl& writer, RecordBuffer& buffer, sx::Glyph& glyph);
// Master i's shape goes to the layer "mask." + master name i.
bool decodeGlyphMask(ParserImpl& parser, RecordBuffer& buffer, sx::Glyph& glyph);
// The wanted master's shape goes to the glyph's mask layer, when it has one.
bool decodeGlyphMaskOfMaster(ParserImpl& parser, RecordBuffer& buffer, sx::Glyph& glyph, int32_t wanted);

// The background image (2007) of an image shape: corners, size and the
// rows, bottom row first, run-length compressed. Only 1-bit pictures are
// written; reading gives the picture back the right way up.
bool encodeGlyphImage(WriterImpl& writer, RecordBuffer& buffer, const sx::Shape& image);
bool decodeGlyphImage(ParserImpl& parser, RecordBuffer& buffer, sx::Shape& image, bool invert);
// Pictures larger than this many bytes are not read.
constexpr size_t kMaxImageBytes = 16u << 20;

// The run-length scheme: a signed control byte c, then c + 1 literal bytes
// (c >= 0) or one byte repeated 1 - c times (c < 0).
std::vector<uint8_t> packImageRows(const uint8_t* data, size_t size);
// Expands into out; stops at the end of the input, at a group that does
// not fit the output or a literal longer than the input left. Answers the
// bytes written.
size_t unpackImageRows(const uint8_t* data, size_t size, uint8_t* out, size_t outSize);

// Glyph class, anchors, carets and class list (2018).
bool encodeAnchorsAndCarets(WriterImpl& writer, RecordBuffer& buffer, const sx::Glyph& glyph, const sx::Layer* layer);
// Anchors go to the layer given; carets and classes to the glyph.
bool decodeAnchorsAndCarets(ParserImpl& parser, RecordBuffer& buffer, sx::Glyph& glyph, sx::Layer& layer);
// The all-masters form: anchors to every master layer.
bool decodeAnchorsAndCaretsOfAllMasters(ParserImpl& parser, RecordBuffer& buffer, sx::Glyph& glyph);

// Anchor marks (2020) and anchor positions per master (2029, read only).
bool encodeAnchorMarks(WriterImpl& writer, RecordBuffer& buffer, const sx::Layer& layer);
bool decodeAnchorMarks(ParserImpl& parser, RecordBuffer& buffer, sx::Glyph& glyph);
bool decodeAnchorMarksOfMaster(ParserImpl& parser, RecordBuffer& buffer, sx::Layer& layer);
bool decodeAnchorPositions(ParserImpl& parser, RecordBuffer& buffer, sx::Glyph& glyph);
bool decodeAnchorPositionsOfMaster(ParserImpl& parser, RecordBuffer& buffer, sx::Layer& layer, int32_t wanted);

// Decodes the glyph-level record in the parser's buffer by its identifier
// (2001, 2007, 2008, 2009, 2013, 2018, 2020, 2023, 2029, 2031) for every
// master (wanted < 0) or the wanted one; kerning pairs go to the parser's
// list. A glyph record that fails writes "TQB Error: Cannot import glyph "
// and the glyph's name to the engine's log. Unknown identifiers answer true.
bool decodeGlyphLevelRecord(ParserImpl& parser, uint16_t id, sx::Glyph& glyph, int32_t wanted);

// The master layers of outline data: its layers with an empty name.
std::vector<sx::Layer*> masterLayers(sx::SarnixData& data);

}  // namespace tqb
