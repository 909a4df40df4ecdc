#pragma once
// The builder of Type 1 and Type 2 glyph programs: the outline of a glyph
// with its components, its stem hints and its hint replacement points
// become a list of charstring commands (an operator with real operands),
// which the charstring encoder turns into bytes.

#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/model/base/Matrix.h"
#include "engine/model/base/Point.h"
#include "engine/model/base/Rect.h"

namespace sx {
class AutohintGlyph;
class Glyph;
class GlyphsR;
struct Component;
struct Hint;
struct Layer;
} // namespace sx

namespace ps {

class CharStringEncoder;

// The process-wide diagnostic stream of the glyph program builder (none by
// default): while one is attached, every glyph built writes its name
// ("GLYPH: "), its nodes ("NODE: ") and its segments ("ITEM: ").
void setDiagnosticStream(std::ostream* stream);
std::ostream* diagnosticStream();

// Operator codes of the commands the builder makes; an escaped operator is
// 1000 plus its second byte, 0 stands for operands alone.
namespace op {
constexpr int32_t kOperandsOnly = 0;
constexpr int32_t kHstem = 1;
constexpr int32_t kVstem = 3;
constexpr int32_t kVmoveto = 4;
constexpr int32_t kRlineto = 5;
constexpr int32_t kHlineto = 6;
constexpr int32_t kVlineto = 7;
constexpr int32_t kRrcurveto = 8;
constexpr int32_t kClosepath = 9;
constexpr int32_t kCallsubr = 10;
constexpr int32_t kReturn = 11;
constexpr int32_t kHsbw = 13;
constexpr int32_t kEndchar = 14;
constexpr int32_t kRmoveto = 21;
constexpr int32_t kHmoveto = 22;
constexpr int32_t kRcurveline = 24;
constexpr int32_t kRlinecurve = 25;
constexpr int32_t kVvcurveto = 26;
constexpr int32_t kHhcurveto = 27;
constexpr int32_t kVhcurveto = 30;
constexpr int32_t kHvcurveto = 31;
constexpr int32_t kVstem3 = 1001;
constexpr int32_t kHstem3 = 1002;
constexpr int32_t kSeac = 1006;
constexpr int32_t kCallothersubr = 1016;
constexpr int32_t kPop = 1017;
} // namespace op

struct psCommand {
    std::vector<double> operands;
    int32_t op = op::kOperandsOnly;

    bool operator==(const psCommand& o) const { return op == o.op && operands == o.operands; }
};

// One drawing step, relative to the current point. A move or a line uses
// d1; a curve leads from the current point to its first control point (d1),
// on to the second (d2) and to the end point (d3).
struct psSegment {
    bool move = false;
    bool curve = false;
    sx::Point d1, d2, d3;
    int32_t cls = 0; // 0..2 moves, 3..5 lines, 6..14 curves

    // Classifies by which deltas are zero.
    void classify();
    sx::Point total() const { return curve ? d1 + d2 + d3 : d1; }
};

struct psStem {
    double position = 0;
    double width = 0; // the ghost widths -20 and -21 stay as they are
    std::string name;

    // Position + width for a negative width, else the position.
    double lowerEdge() const { return width < 0 ? position + width : position; }
};

// Three stems pass as hstem3 (vstem3 when vertical): widths not negative
// (horizontal only), first and third equal, centres evenly spaced.
bool passesStem3(const std::vector<psStem>& stems, bool horizontal);

class psBuilder {
public:
    // Deepest chain of components followed into a glyph program.
    static constexpr int kMaxComponentDepth = 16;

    void setOptions(bool type2, bool flex, bool decompose, bool hints);
    void setNoSeac(bool noSeac) { noSeac_ = noSeac; }
    void setKeepFractional(int keep) { keepFractional_ = keep; }
    int keepFractional() const { return keepFractional_; }
    bool type2() const { return type2_; }
    void setFixDirection(bool fix) { fixDirection_ = fix; }
    void setMatrix(const sx::Matrix& m) { matrix_ = m; }
    void setWidths(double defaultWidthX, double nominalWidthX);
    // The stem autohinter used for glyphs without hints (not owned; null: none).
    void setAutohinter(sx::AutohintGlyph* autohinter) { autohinter_ = autohinter; }

    // Whether the glyph is written as seac: seac allowed, no outline of its
    // own, an unscaled base and a shifted accent, both in StandardEncoding
    // and without components of their own.
    bool canSeac(const sx::Glyph& glyph, const sx::GlyphsR& glyphs) const;
    // Builds the program of the glyph; components are looked up in glyphs.
    void buildGlyph(const sx::Glyph& glyph, const sx::GlyphsR& glyphs);

    // Hint sets (psHintSets.cpp): replaces the commands by the stems of the
    // layer's hints at the indices and a final return. With shift, vertical
    // stems are measured from the left of the layer's box.
    void buildHintSet(const sx::Layer& layer, const std::vector<int>& horizontal,
                      const std::vector<int>& vertical, bool shift);
    void buildAllHintsSet(const sx::Layer& layer, bool shift);
    // The XML form of the hint set held in the command list.
    std::string hintSetXml(const std::string& pointTag) const;

    // Every operand through the encoder's number form, then the operator
    // (none for code 0).
    void writeCommands(CharStringEncoder& encoder) const;
    // The command list as (16-bit count, 16-bit operator, 8-byte operands)
    // records in the machine's byte order, appended to out.
    void toCompact(std::vector<uint8_t>& out) const;
    // Replaces the commands by those of a compact form; false (commands
    // empty) when the bytes end inside a record.
    bool fromCompact(const std::vector<uint8_t>& bytes);

    const std::vector<psCommand>& commands() const { return commands_; }
    const std::vector<psSegment>& segments() const { return segments_; }
    const std::vector<psStem>& horizontalStems() const { return hStems_; }
    const std::vector<psStem>& verticalStems() const { return vStems_; }
    // Box of the last glyph built (of the reached points, or of the glyph).
    const sx::Rect& box() const { return box_; }

    // Used while walking contours and receiving autohinter output.
    void addSegment(psSegment segment);
    void addStem(const sx::Hint& hint, const sx::Matrix& m);
    void markNode() { nodes_.push_back(int32_t(segments_.size())); }
    sx::Point current() const { return current_; }
    sx::Point snap(const sx::Point& p) const;

private:
    void clear();
    bool trySeac(const sx::Glyph& glyph, const sx::GlyphsR& glyphs, double width);
    void collect(const sx::Glyph& glyph, const sx::GlyphsR& glyphs, const sx::Matrix& m, int depth,
                 std::set<const sx::Glyph*>& visiting);
    void collectHints(const sx::Layer& layer, const sx::Matrix& m);
    void autohintOnTheFly();
    void sortStems();
    void writeType1Stems(double shift);
    void writeType2Stems();
    void writeType1Segments();
    void writeType2Segments();

    bool type2_ = false;
    bool flex_ = false;
    bool noSeac_ = false;
    bool noSeacDecompose_ = false;
    bool hints_ = true;
    int keepFractional_ = 0;
    bool fixDirection_ = false;
    sx::AutohintGlyph* autohinter_ = nullptr;
    sx::Matrix matrix_;
    double defaultWidthX_ = 0;
    double nominalWidthX_ = 0;

    bool widthFirst_ = false;
    sx::Point current_;
    std::vector<psSegment> segments_;
    std::vector<int32_t> nodes_;
    std::map<int32_t, int32_t> replacements_; // segment index -> subroutine
    double sbx_ = 0;
    sx::Rect box_;
    std::vector<psCommand> commands_;
    std::vector<psStem> hStems_;
    std::vector<psStem> vStems_;
};

} // namespace ps
