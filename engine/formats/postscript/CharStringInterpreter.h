#pragma once

#include <cstdint>
#include <optional>
#include <random>

#include "engine/model/outline/Contour.h"

namespace sx {
class Glyph;
struct Layer;
}  // namespace sx

namespace ot {

class CffIndex;
class CharStringReader;

// Runs one glyph's Type 2 charstring with the font's global subroutines and
// the local subroutines of the glyph's font DICT, and builds the result in
// the glyph: contours, stem hints and hint replacement commands in its
// layer "Body", its advance width, and the two components of the accented
// form of endchar. Operands live on the reader's stack.
//
// Failures throw ot::Exception (the stack and data codes of the reader,
// and the interpreter's own: blend, missing subroutine, division by zero,
// negative square root or roll count, no layer, no reader, nesting beyond
// ten subroutine levels).
class CharStringInterpreter {
public:
    // Takes the glyph's layer "Body", created when missing; a null glyph
    // gives an interpreter that can only compute (drawing throws).
    CharStringInterpreter(CharStringReader* reader, sx::Glyph* glyph, const CffIndex* globalSubrs,
                          const CffIndex* localSubrs);

    double nominalWidth = 0; // the Private DICT's nominalWidthX

    // True when the program ended with endchar (or return); false when its
    // bytes ended first, which abandons the glyph.
    bool run();

    sx::Layer* layer() const { return layer_; }

private:
    bool execute();
    void requireLayer() const;
    // The width rule: an operand left over after a stem, moveto or endchar
    // operator is the advance width minus the nominal width.
    void takeWidth();
    void addNode(int32_t type);
    void lineBy(double dx, double dy);
    void curveBy(double dx1, double dy1, double dx2, double dy2, double dx3, double dy3);
    void closeContour();
    void stems(bool horizontal);
    void mask(bool record);
    bool callSubroutine(const CffIndex* subrs);
    void seac();
    void arithmetic(int op);
    void alternatingCurves(bool startHorizontal);
    void flex(int op);

    bool done_ = false;
    CharStringReader* reader_;
    const CffIndex* globalSubrs_;
    const CffIndex* localSubrs_;
    sx::Glyph* glyph_;
    sx::Layer* layer_ = nullptr;
    sx::Contour contour_;
    int32_t closedNodes_ = 0;
    double x_ = 0, y_ = 0;
    int32_t horizontalStems_ = 0;
    int32_t verticalStems_ = 0;
    int32_t depth_ = 0;
    // Seeded on first use: seeding costs more than most glyphs' programs.
    std::optional<std::mt19937> random_;
};

}  // namespace ot
