#include "engine/model/font/StyleMetrics.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <ostream>

#include "engine/curves/Transfer.h"
#include "engine/formats/XmlText.h"
#include "engine/model/base/PlistWriter.h"

namespace sx {
namespace {

// The usual attribute form ("%f" less trailing zeros, whole values bare)
// whenever it reads back as the same value; otherwise the shortest exact
// text, so that no metric changes on a write and read.
std::string metricAttribute(const char* name, double value)
{
    std::string attribute = xml::writeAttribute(name, value);
    const std::string text = xml::numberAttributeForm(value);
    double readBack = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), readBack);
    const bool exact = parsed.ec == std::errc() && parsed.ptr == text.data() + text.size() && readBack == value;
    if (exact || !std::isfinite(value))
        return attribute;
    return std::string(" ") + name + "=\"" + roundTripReal(value) + "\"";
}

} // namespace

FontDimensions::FontDimensions()
{
    setDefaultDimensions(*this, 1000);
    weight = 400;
    width = 5;
}

void setDefaultDimensions(FontDimensions& record, double u)
{
    record.upm = u;
    record.ascender = 0.75 * u;
    record.descender = -0.25 * u;
    record.lineGap = 0.1 * u;
    record.safeTop = 0.75 * u;
    record.safeBottom = 0.25 * u;
    record.capsHeight = 0.7 * u;
    record.xHeight = 0.5 * u;
    record.italicAngle = 0;
    record.caretOffset = 0;
    record.underlinePosition = -0.1 * u;
    record.underlineThickness = 0.05 * u;
    record.curveTension = 0.6;
    record.measurementLine = 0.25 * u;
}

bool FontDimensions::setUnitsPerEm(double unitsPerEm)
{
    // A zero, negative or non-finite em would turn every length into
    // infinities or NaNs (or flip the font) with no way back.
    if (!std::isfinite(unitsPerEm) || unitsPerEm <= 0)
        return false;
    if (unitsPerEm == upm)
        return true;
    if (!std::isfinite(upm) || upm <= 0) {
        // Nothing sensible to scale from: take the new em as is.
        upm = unitsPerEm;
        return true;
    }
    const double f = unitsPerEm / upm;
    upm = unitsPerEm;
    for (double* length : {&ascender, &descender, &lineGap, &safeTop, &safeBottom, &capsHeight,
                           &xHeight, &caretOffset, &underlinePosition, &underlineThickness,
                           &measurementLine})
        *length *= f;
    matrix.multiply(Matrix(f, 0, 0, f, 0, 0));
    for (auto& entry : custom)
        entry.second *= f;
    return true;
}

bool FontDimensions::customValue(const std::string& name, double& out) const
{
    const auto it = custom.find(name);
    if (it == custom.end())
        return false;
    out = it->second;
    return true;
}

void FontDimensions::applyTransfer(Transfer& transfer) const
{
    const std::pair<int, double> dimensions[] = {
        {0, upm}, {1, ascender}, {2, descender}, {3, lineGap}, {4, safeTop}, {5, safeBottom},
        {7, capsHeight}, {6, xHeight}, {10, width}, {9, weight}, {8, italicAngle},
        {11, underlinePosition}, {12, underlineThickness},
    };
    for (const auto& [kind, value] : dimensions)
        transfer.setDimension(kind, value);
    for (const auto& [name, value] : custom)
        transfer.setDimensionByKey(name, value);
    transfer.setMatrix(matrix);
}

void setMetricsInHintProgram(const FontDimensions& record, Transfer& transfer)
{
    record.applyTransfer(transfer);
}

std::ostream& FontDimensions::writeXml(std::ostream& out) const
{
    FontDimensions reference;
    setDefaultDimensions(reference, upm);
    const std::tuple<const char*, double, double> fields[] = {
        {"ascender", ascender, reference.ascender},
        {"descender", descender, reference.descender},
        {"lineGap", lineGap, reference.lineGap},
        {"safeTop", safeTop, reference.safeTop},
        {"safeBottom", safeBottom, reference.safeBottom},
        {"capsHeight", capsHeight, reference.capsHeight},
        {"xHeight", xHeight, reference.xHeight},
        {"width", width, reference.width},
        {"weight", weight, reference.weight},
        {"italicAngle", italicAngle, reference.italicAngle},
        {"caretOffset", caretOffset, reference.caretOffset},
        {"underlinePosition", underlinePosition, reference.underlinePosition},
        {"underlineThickness", underlineThickness, reference.underlineThickness},
        {"measurementLine", measurementLine, reference.measurementLine},
        {"curveTension", curveTension, reference.curveTension},
    };
    out << "<metrics" << metricAttribute("upm", upm);
    for (const auto& [name, value, defaultValue] : fields)
        if (value != defaultValue)
            out << metricAttribute(name, value);
    out << ">\n";
    if (!matrix.isIdentity())
        matrix.writeXml(out);
    writePlistReals("dict", out, custom);
    out << "</metrics>\n";
    return out;
}

} // namespace sx
