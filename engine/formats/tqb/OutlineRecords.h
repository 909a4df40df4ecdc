#pragma once

#include <cstdint>
#include <vector>

namespace sx {
class Glyph;
struct Guide;
struct Layer;
struct Shape;
}  // namespace sx

namespace tqb {

class ParserImpl;
class RecordBuffer;
class WriterImpl;

// Outlines, guides, hints and hint links of `.tqb` records. Writers write
// one master; readers read every master into the master layers given
// (decode...) or keep one wanted master (decode...OfMaster). Numbers are
// encoded numbers, coordinates whole font units, and nodes are numbered as
// the outline records list them (LegacyNumbering).

// The contours of one shape; false without a shape.
bool encodeOutline(WriterImpl& writer, RecordBuffer& buffer, const sx::Shape* shape);
// Every shape of the layer with contours, through its own transform and
// the layer's, as one outline; 1, 0, 0 for a layer without nodes.
bool encodeLayerOutline(WriterImpl& writer, RecordBuffer& buffer, const sx::Glyph* glyph, const sx::Layer* layer);
// One shape per master; masters receives the master count. Fails for more
// than 16 masters, an unknown node kind, points before the first move, a
// count the body cannot hold, or a read past the body.
bool decodeOutlines(ParserImpl& parser, RecordBuffer& buffer, std::vector<sx::Shape>& shapes, int32_t& masters);
// The wanted master (the last one when wanted is not below the count).
bool decodeOutline(ParserImpl& parser, RecordBuffer& buffer, sx::Shape& shape, int32_t& masters, int32_t wanted);

// Guides: horizontal ones (|dx| > |dy|) first, as position and slope.
bool encodeGuides(WriterImpl& writer, RecordBuffer& buffer, const std::vector<sx::Guide>& guides);
bool decodeGuides(ParserImpl& parser, RecordBuffer& buffer, const std::vector<sx::Layer*>& masters);
bool decodeGuidesOfMaster(ParserImpl& parser, RecordBuffer& buffer, sx::Layer& layer, int32_t wanted);

// Guide colours and names, by position within each group.
bool encodeGuideProperties(WriterImpl& writer, RecordBuffer& buffer, const std::vector<sx::Guide>& guides);
bool decodeGuideProperties(ParserImpl& parser, RecordBuffer& buffer, const std::vector<sx::Layer*>& masters);
bool decodeGuidePropertiesOfMaster(ParserImpl& parser, RecordBuffer& buffer, sx::Layer& layer);

// PostScript hints and their replacement commands.
bool encodeHints(WriterImpl& writer, RecordBuffer& buffer, const sx::Layer& layer);
bool decodeHints(ParserImpl& parser, RecordBuffer& buffer, const std::vector<sx::Layer*>& masters);
bool decodeHintsOfMaster(ParserImpl& parser, RecordBuffer& buffer, sx::Layer& layer, int32_t wanted);

// Hints linked to nodes (point0 and point1 hold node indexes or names).
bool encodeHintLinks(WriterImpl& writer, RecordBuffer& buffer, const sx::Layer& layer);
bool decodeHintLinks(ParserImpl& parser, RecordBuffer& buffer, const std::vector<sx::Layer*>& masters);
bool decodeHintLinksOfMaster(ParserImpl& parser, RecordBuffer& buffer, sx::Layer& layer);

// Guide and hint counts above this stop reading, with success.
constexpr int32_t kMaxGuidesOrHints = 5000;
// Outline records hold at most this many masters.
constexpr int32_t kMaxMasters = 16;

}  // namespace tqb
