#pragma once
// A transfer that writes every call it receives as one short line, so that
// tests can compare a walk against the expected call sequence.

#include <sstream>
#include <string>
#include <vector>

#include "engine/curves/Transfer.h"
#include "engine/model/base/Brush.h"
#include "engine/model/base/Color.h"

namespace sxtest {

inline std::string num(double v)
{
    std::ostringstream s;
    s << v;
    return s.str();
}

inline std::string pt(const sx::Point& p)
{
    return "(" + num(p.x) + "," + num(p.y) + ")";
}

class RecordingTransfer : public sx::Transfer {
public:
    std::vector<std::string> calls;
    // Answers of the begin and copy operations.
    bool acceptContour = true, acceptShape = true, acceptLayer = true, acceptGlyph = true;
    bool acceptFont = true, acceptStyle = true;
    bool copyGlyphAnswer = false, copyFontAnswer = false, copyStyleAnswer = false;

    void setMatrix(const sx::Matrix& m) override { add("setMatrix " + num(m.xScale) + " " + num(m.yOffset)); }
    void setPicture(const sx::Bitmap&) override { add("setPicture"); }
    void setOpacity(double o) override { add("setOpacity " + num(o)); }
    void setPoints(int count, const sx::Point*) override { add("setPoints " + std::to_string(count)); }
    bool beginContour(bool open, int count) override
    {
        add("beginContour " + std::to_string(open) + " " + std::to_string(count));
        return acceptContour;
    }
    void moveTo(const sx::Point& p, bool smooth) override { add("moveTo " + pt(p) + s(smooth)); }
    void lineTo(const sx::Point& p, bool smooth) override { add("lineTo " + pt(p) + s(smooth)); }
    void quadTo(const sx::Point& p, bool smooth) override { add("quadTo " + pt(p) + s(smooth)); }
    void curveTo(const sx::Point& a, const sx::Point& b, const sx::Point& e, bool smooth) override
    {
        add("curveTo " + pt(a) + pt(b) + pt(e) + s(smooth));
    }
    void nodeName(const std::string& name) override { add("nodeName " + name); }
    void closePath() override { add("closePath"); }
    bool endContour(bool byCurve) override
    {
        add("endContour " + std::to_string(byCurve));
        return true;
    }
    bool beginShape(const std::string& name, int count, bool picture) override
    {
        add("beginShape " + name + " " + std::to_string(count) + " " + std::to_string(picture));
        return acceptShape;
    }
    void setPen(const sx::Brush& b) override { add("setPen " + std::to_string(b.kind)); }
    void setBody(const sx::Brush& b) override { add("setBody " + std::to_string(b.kind)); }
    void endShape() override { add("endShape"); }
    bool beginLayer(const std::string& name, bool visible, bool locked, int count) override
    {
        add("beginLayer " + name + " " + std::to_string(visible) + " " + std::to_string(locked) + " "
            + std::to_string(count));
        return acceptLayer;
    }
    void endLayer() override { add("endLayer"); }
    bool beginGlyph(const std::string& name, int tag) override
    {
        add("beginGlyph " + name + " " + std::to_string(tag));
        return acceptGlyph;
    }
    bool copyGlyph(const sx::Glyph&) override
    {
        add("copyGlyph");
        return copyGlyphAnswer;
    }
    void setAdvance(const sx::Point& p) override { add("setAdvance " + pt(p)); }
    void addTag(const std::string& k, const std::string& v) override { add("addTag " + k + "=" + v); }
    void addUnicode(uint32_t u) override { add("addUnicode " + std::to_string(u)); }
    void addGuide(const sx::Point& a, const sx::Point& b, const std::string& name, const sx::Color&) override
    {
        add("addGuide " + pt(a) + pt(b) + " " + name);
    }
    void addHint(double p, double w, bool h) override { add("addHint " + num(p) + " " + num(w) + " " + std::to_string(h)); }
    void addComponent(const std::string& name, const sx::Matrix&) override { add("addComponent " + name); }
    void endGlyph() override { add("endGlyph"); }
    bool beginFont(const std::string& name, int count) override
    {
        add("beginFont " + name + " " + std::to_string(count));
        return acceptFont;
    }
    bool copyFont(const sx::Font&) override
    {
        add("copyFont");
        return copyFontAnswer;
    }
    bool beginStyle(const std::string& name) override
    {
        add("beginStyle " + name);
        return acceptStyle;
    }
    bool copyStyle(const sx::Style&) override
    {
        add("copyStyle");
        return copyStyleAnswer;
    }
    void setNameRecord(const std::string& k, const std::string& t, int c) override
    {
        add("setNameRecord " + k + " " + t + " " + std::to_string(c));
    }
    void setNameByKey(const std::string& k, const std::string& v) override { add("setNameByKey " + k + "=" + v); }
    void setName(int id, const std::string& t) override { add("setName " + std::to_string(id) + " " + t); }
    void setDimensionByKey(const std::string& k, double v) override { add("setDimensionByKey " + k + " " + num(v)); }
    void setDimension(int id, double v) override { add("setDimension " + std::to_string(id) + " " + num(v)); }
    void setFlagByKey(const std::string& k, int v) override { add("setFlagByKey " + k + " " + std::to_string(v)); }
    void setFlag(int id, bool v) override { add("setFlag " + std::to_string(id) + " " + std::to_string(v)); }
    void styleEntry(int key, const std::string& v) override { add("styleEntry " + std::to_string(key) + " " + v); }
    void endFont() override { add("endFont"); }
    void endStyle() override { add("endStyle"); }
    void addStem(double w, bool h, bool ps, const sx::Stem&) override
    {
        add("addStem " + num(w) + " " + std::to_string(h) + std::to_string(ps));
    }
    void addZone(double p, double w, bool, bool ps, bool fam, const sx::Zone&) override
    {
        add("addZone " + num(p) + " " + num(w) + " " + std::to_string(ps) + std::to_string(fam));
    }
    void addTable(const std::string& key, const std::vector<uint8_t>& v) override
    {
        add("addTable " + key + " " + std::to_string(v.size()));
    }
    void styleList(const std::vector<double>& v) override { add("styleList " + std::to_string(v.size())); }
    void setSelectionBits(int bits, bool a, bool b) override
    {
        add("setSelectionBits " + std::to_string(bits) + " " + std::to_string(a) + std::to_string(b));
    }
    void addAnchor(const sx::OtValue&, const sx::OtValue&, const std::string& name, const sx::Color&) override
    {
        add("addAnchor " + name);
    }

    // The recorded lines joined by "; ".
    std::string joined() const
    {
        std::string out;
        for (const std::string& c : calls)
            out += (out.empty() ? "" : "; ") + c;
        return out;
    }

private:
    static std::string s(bool smooth) { return smooth ? " smooth" : ""; }
    void add(std::string line) { calls.push_back(std::move(line)); }
};

} // namespace sxtest
