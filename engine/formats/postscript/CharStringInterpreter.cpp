#include "engine/formats/postscript/CharStringInterpreter.h"

#include "engine/formats/postscript/CffIndex.h"
#include "engine/formats/postscript/CharStringReader.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/names/EncodingTable.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace ot {

namespace {

// Type 2 operators.
enum : int {
    opHstem = 1, opVstem = 3, opVmoveto = 4, opRlineto = 5, opHlineto = 6, opVlineto = 7, opRrcurveto = 8,
    opClosepath = 9, opCallsubr = 10, opReturn = 11, opEndchar = 14, opBlend = 16, opHstemhm = 18,
    opHintmask = 19, opCntrmask = 20, opRmoveto = 21, opHmoveto = 22, opVstemhm = 23, opRcurveline = 24,
    opRlinecurve = 25, opVvcurveto = 26, opHhcurveto = 27, opCallgsubr = 29, opVhcurveto = 30,
    opHvcurveto = 31,
    opAnd = 1003, opOr = 1004, opNot = 1005, opStore = 1008, opAbs = 1009, opAdd = 1010, opSub = 1011,
    opDiv = 1012, opLoad = 1013, opNeg = 1014, opEq = 1015, opDrop = 1018, opPut = 1020, opGet = 1021,
    opIfelse = 1022, opRandom = 1023, opMul = 1024, opSqrt = 1026, opDup = 1027, opExch = 1028,
    opIndex = 1029, opRoll = 1030, opHflex = 1034, opFlex = 1035, opHflex1 = 1036, opFlex1 = 1037,
};

constexpr int32_t kMaxDepth = 10;

int32_t clampToInt(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The bias of subroutine numbers for an INDEX of n subroutines.
int32_t subroutineBias(uint32_t n)
{
    if (n < 1240)
        return 107;
    if (n < 33900)
        return 1131;
    return 32768;
}

}  // namespace

CharStringInterpreter::CharStringInterpreter(CharStringReader* reader, sx::Glyph* glyph,
                                             const CffIndex* globalSubrs, const CffIndex* localSubrs)
    : reader_(reader), globalSubrs_(globalSubrs), localSubrs_(localSubrs), glyph_(glyph)
{
    if (glyph_)
        layer_ = &glyph_->ensureSarnixData()->ensureLayer("Body");
}

bool CharStringInterpreter::run()
{
    if (!reader_)
        throw Exception(error::kCffNoReader);
    return execute();
}

void CharStringInterpreter::requireLayer() const
{
    if (!glyph_ || !layer_)
        throw Exception(error::kCffNoLayer);
}

void CharStringInterpreter::takeWidth()
{
    OperandStack& s = reader_->stack;
    if (s.count > 0 && glyph_)
        glyph_->width = s.at(0) + nominalWidth;
    s.clear();
}

void CharStringInterpreter::addNode(int32_t type)
{
    contour_.nodes.emplace_back(type, sx::Point(x_, y_), false);
}

void CharStringInterpreter::lineBy(double dx, double dy)
{
    x_ += dx;
    y_ += dy;
    addNode(sx::Node::On);
}

void CharStringInterpreter::curveBy(double dx1, double dy1, double dx2, double dy2, double dx3, double dy3)
{
    x_ += dx1;
    y_ += dy1;
    addNode(sx::Node::Curve);
    x_ += dx2;
    y_ += dy2;
    addNode(sx::Node::Curve);
    x_ += dx3;
    y_ += dy3;
    addNode(sx::Node::On);
}

void CharStringInterpreter::closeContour()
{
    if (contour_.nodes.empty())
        return;
    contour_.autoSmooth();
    contour_.autoInterpolated();
    closedNodes_ += int32_t(contour_.nodes.size());
    layer_->addContour(std::move(contour_));
    contour_ = sx::Contour();
}

void CharStringInterpreter::stems(bool horizontal)
{
    requireLayer();
    OperandStack& s = reader_->stack;
    int32_t first = s.count % 2;
    double edge = 0;
    // Room for the operator's stems at once (still doubling, so many
    // small stem operators stay linear).
    std::vector<sx::Hint>& hints = layer_->hints;
    const size_t needed = hints.size() + size_t(s.count - first) / 2;
    if (needed > hints.capacity())
        hints.reserve(std::max(needed, 2 * hints.capacity()));
    for (int32_t k = first; k + 1 < s.count; k += 2) {
        double position = edge + s.at(k);
        double width = s.at(k + 1);
        layer_->hints.emplace_back(position, width, horizontal);
        edge = position + width;
        ++(horizontal ? horizontalStems_ : verticalStems_);
    }
    s.drop(s.count - first);
    takeWidth();
}

void CharStringInterpreter::mask(bool record)
{
    stems(false);
    int32_t stemCount = horizontalStems_ + verticalStems_;
    int32_t nodes = closedNodes_ + int32_t(contour_.nodes.size());
    if (record && nodes > 0)
        layer_->hintsProgram.emplace_back(sx::HintCommand::Replace, nodes, -1);
    for (int32_t byte = 0; byte < (stemCount + 7) / 8; ++byte) {
        uint8_t bits = reader_->nextByte();
        for (int32_t bit = 0; bit < 8 && record; ++bit) {
            int32_t number = byte * 8 + bit;
            if (!(bits & (0x80 >> bit)) || number >= stemCount)
                continue;
            int32_t code = number < horizontalStems_ ? sx::HintCommand::HintH : sx::HintCommand::HintV;
            layer_->hintsProgram.emplace_back(code, number, -1);
        }
    }
    reader_->stack.clear();
}

bool CharStringInterpreter::callSubroutine(const CffIndex* subrs)
{
    int32_t number = reader_->stack.popInt();
    uint32_t n = subrs ? subrs->count() : 0;
    if (n == 0)
        throw Exception(error::kCffMissingSubr);
    int64_t biased = int64_t(number) + subroutineBias(n);
    if (biased < 0 || biased >= n)
        throw Exception(error::kCffMissingSubr);
    if (depth_ >= kMaxDepth)
        throw Exception(error::kCffTooDeep);
    ByteReader saved = reader_->program;
    reader_->setToIndexElement(*subrs, uint32_t(biased));
    ++depth_;
    bool ok = execute();
    --depth_;
    if (!ok) {
        done_ = true;
        return false;
    }
    if (!done_)
        reader_->program = saved;
    return true;
}

void CharStringInterpreter::seac()
{
    OperandStack& s = reader_->stack;
    // adx ady bchar achar: the components are named through the standard
    // encoding, as CFF writers put StandardEncoding codes there.
    const sx::EncodingTable& standard = sx::EncodingTable::standard();
    int32_t achar = s.popInt();
    int32_t bchar = s.popInt();
    double ady = s.popReal();
    double adx = s.popReal();
    std::string base = standard.nameOfCode(bchar);
    std::string accent = standard.nameOfCode(achar);
    if (!base.empty())
        glyph_->components.emplace_back(base);
    if (!accent.empty()) {
        glyph_->components.emplace_back(accent, sx::Matrix(1, 0, 0, 1, adx, ady));
    }
}

void CharStringInterpreter::arithmetic(int op)
{
    OperandStack& s = reader_->stack;
    int32_t i2, i1;
    double r2, r1;
    switch (op) {
    case opAbs:
        s.pop(i1, r1);
        s.push(clampToInt(std::llabs(int64_t(i1))), std::fabs(r1));
        return;
    case opNeg:
        s.pop(i1, r1);
        s.push(clampToInt(-int64_t(i1)), -r1);
        return;
    default:
        break;
    }
    s.pop(i2, r2);
    s.pop(i1, r1);
    switch (op) {
    case opAdd:
        s.push(clampToInt(int64_t(i1) + i2), r1 + r2);
        break;
    case opSub:
        s.push(clampToInt(int64_t(i1) - i2), r1 - r2);
        break;
    case opMul:
        s.push(clampToInt(int64_t(i1) * i2), r1 * r2);
        break;
    case opDiv:
        if (r2 == 0)
            throw Exception(error::kCffDivideByZero);
        s.push(i2 == 0 ? i1 : clampToInt(int64_t(i1) / i2), r1 / r2);
        break;
    }
}

void CharStringInterpreter::alternatingCurves(bool horizontal)
{
    OperandStack& s = reader_->stack;
    int32_t k = 0;
    while (k + 4 <= s.count) {
        double a = s.at(k), b = s.at(k + 1), c = s.at(k + 2), d = s.at(k + 3);
        // Exactly one operand after the last group: its final offset along
        // the other axis.
        double extra = k + 5 == s.count ? s.at(k + 4) : 0;
        if (horizontal)
            curveBy(a, 0, b, c, extra, d);
        else
            curveBy(0, a, b, c, d, extra);
        horizontal = !horizontal;
        k += 4;
    }
    s.clear();
}

void CharStringInterpreter::flex(int op)
{
    OperandStack& s = reader_->stack;
    auto a = [&s](int32_t k) { return s.at(k); };
    switch (op) {
    case opFlex:
        curveBy(a(0), a(1), a(2), a(3), a(4), a(5));
        curveBy(a(6), a(7), a(8), a(9), a(10), a(11));
        break;
    case opHflex:
        curveBy(a(0), 0, a(1), a(2), a(3), 0);
        curveBy(a(4), 0, a(5), -a(2), a(6), 0);
        break;
    case opHflex1:
        curveBy(a(0), a(1), a(2), a(3), a(4), 0);
        curveBy(a(5), 0, a(6), a(7), a(8), -(a(1) + a(3) + a(7)));
        break;
    case opFlex1: {
        double dx = a(0) + a(2) + a(4) + a(6) + a(8);
        double dy = a(1) + a(3) + a(5) + a(7) + a(9);
        curveBy(a(0), a(1), a(2), a(3), a(4), a(5));
        if (std::fabs(dx) > std::fabs(dy))
            curveBy(a(6), a(7), a(8), a(9), a(10), -dy);
        else
            curveBy(a(6), a(7), a(8), a(9), -dx, a(10));
        break;
    }
    }
    s.clear();
}

bool CharStringInterpreter::execute()
{
    OperandStack& s = reader_->stack;
    while (!done_) {
        int op = reader_->nextCharStringToken();
        if (op < 0)
            // The program's bytes ended: a subroutine without return comes
            // back to its caller; a charstring without endchar is abandoned.
            return depth_ > 0;
        switch (op) {
        case opHstem:
        case opHstemhm:
            stems(true);
            break;
        case opVstem:
        case opVstemhm:
            stems(false);
            break;
        case opRmoveto:
        case opHmoveto:
        case opVmoveto: {
            requireLayer();
            closeContour();
            if (op == opRmoveto) {
                y_ += s.popReal();
                x_ += s.popReal();
            } else if (op == opHmoveto) {
                x_ += s.popReal();
            } else {
                y_ += s.popReal();
            }
            addNode(sx::Node::Move);
            takeWidth();
            break;
        }
        case opRlineto:
            requireLayer();
            for (int32_t k = 0; k + 1 < s.count; k += 2)
                lineBy(s.at(k), s.at(k + 1));
            s.clear();
            break;
        case opHlineto:
        case opVlineto: {
            requireLayer();
            bool horizontal = op == opHlineto;
            for (int32_t k = 0; k < s.count; ++k, horizontal = !horizontal)
                lineBy(horizontal ? s.at(k) : 0, horizontal ? 0 : s.at(k));
            s.clear();
            break;
        }
        case opRrcurveto:
            requireLayer();
            for (int32_t k = 0; k + 6 <= s.count; k += 6)
                curveBy(s.at(k), s.at(k + 1), s.at(k + 2), s.at(k + 3), s.at(k + 4), s.at(k + 5));
            s.clear();
            break;
        case opRcurveline: {
            requireLayer();
            int32_t k = 0;
            for (; k + 6 + 2 <= s.count; k += 6)
                curveBy(s.at(k), s.at(k + 1), s.at(k + 2), s.at(k + 3), s.at(k + 4), s.at(k + 5));
            if (k + 2 <= s.count)
                lineBy(s.at(k), s.at(k + 1));
            s.clear();
            break;
        }
        case opRlinecurve: {
            requireLayer();
            int32_t k = 0;
            for (; s.count - k > 6; k += 2)
                lineBy(s.at(k), s.at(k + 1));
            if (k + 6 <= s.count)
                curveBy(s.at(k), s.at(k + 1), s.at(k + 2), s.at(k + 3), s.at(k + 4), s.at(k + 5));
            s.clear();
            break;
        }
        case opVvcurveto:
        case opHhcurveto: {
            requireLayer();
            int32_t k = s.count % 2;
            double first = k ? s.at(0) : 0;
            for (; k + 4 <= s.count; k += 4) {
                if (op == opVvcurveto)
                    curveBy(first, s.at(k), s.at(k + 1), s.at(k + 2), 0, s.at(k + 3));
                else
                    curveBy(s.at(k), first, s.at(k + 1), s.at(k + 2), s.at(k + 3), 0);
                first = 0;
            }
            s.clear();
            break;
        }
        case opVhcurveto:
        case opHvcurveto:
            requireLayer();
            alternatingCurves(op == opHvcurveto);
            break;
        case opHflex:
        case opFlex:
        case opHflex1:
        case opFlex1:
            requireLayer();
            flex(op);
            break;
        case opClosepath:
            requireLayer();
            closeContour();
            break;
        case opHintmask:
        case opCntrmask:
            mask(op == opHintmask);
            break;
        case opCallsubr:
        case opCallgsubr:
            if (!callSubroutine(op == opCallsubr ? localSubrs_ : globalSubrs_))
                return false;
            break;
        case opReturn:
            return true;
        case opEndchar:
            if (glyph_ && layer_) {
                closeContour();
                if (s.count >= 4)
                    seac();
                takeWidth();
            }
            done_ = true;
            return true;
        case opBlend:
            throw Exception(error::kCffBlend);
        case opAnd: {
            int32_t b = s.popInt(), a = s.popInt();
            s.pushInt(a && b);
            break;
        }
        case opOr: {
            int32_t b = s.popInt(), a = s.popInt();
            s.pushInt(a || b);
            break;
        }
        case opNot:
            s.pushInt(!s.popInt());
            break;
        case opAbs:
        case opNeg:
        case opAdd:
        case opSub:
        case opMul:
        case opDiv:
            arithmetic(op);
            break;
        case opEq: {
            double b = s.popReal(), a = s.popReal();
            s.pushInt(a == b);
            break;
        }
        case opDrop:
            s.drop(1);
            break;
        case opStore:
            s.drop(4);
            break;
        case opLoad:
            s.drop(3);
            break;
        case opPut: {
            int32_t index = s.popInt();
            int32_t i;
            double r;
            s.pop(i, r);
            s.putTransient(index, i, r);
            break;
        }
        case opGet: {
            int32_t index = s.popInt();
            int32_t i;
            double r;
            s.getTransient(index, i, r);
            s.push(i, r);
            break;
        }
        case opIfelse: {
            double v2 = s.popReal(), v1 = s.popReal();
            int32_t s2 = s.popInt(), s1 = s.popInt();
            s.pushInt(v1 <= v2 ? s1 : s2);
            break;
        }
        case opRandom:
            // In (0, 1], whatever the range of the C library's rand().
            if (!random_)
                random_.emplace(0x5eed);
            s.pushReal((double((*random_)()) + 1.0) / 4294967296.0);
            break;
        case opSqrt: {
            double v = s.popReal();
            if (v < 0)
                throw Exception(error::kCffNegativeSqrt);
            s.pushReal(std::sqrt(v));
            break;
        }
        case opDup:
            s.push(s.peekInt(1), s.peek(1));
            break;
        case opExch: {
            int32_t i2, i1;
            double r2, r1;
            s.pop(i2, r2);
            s.pop(i1, r1);
            s.push(i2, r2);
            s.push(i1, r1);
            break;
        }
        case opIndex: {
            int32_t i = std::max(0, s.popInt());
            if (i >= s.count)
                throw Exception(error::kCffStackUnderflow);
            s.push(s.peekInt(i + 1), s.peek(i + 1));
            break;
        }
        case opRoll: {
            int32_t j = s.popInt();
            int32_t n = s.popInt();
            s.roll(n, j);
            break;
        }
        default:
            break;  // reserved operators leave the stack as it is
        }
    }
    return true;
}

}  // namespace ot
