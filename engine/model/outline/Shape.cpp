#include "engine/model/outline/Shape.h"

#include <cmath>
#include <iterator>

#include "engine/curves/Transfer.h"

namespace sx {

void Shape::resetProperties()
{
    pen = Brush(Brush::Empty, Color(0, 0, 0, 0));
    body = Brush(Brush::Solid, Color(0, 0, 0, 1));
    width = 0.0;
    calligraphic = false;
    angle = 0.0;
    join_type = 2;
    cap_type = 2;
    opacity = 1.0;
}

uint32_t Shape::nodeCount() const
{
    uint32_t count = 0;
    for (const Contour& c : contours)
        count += static_cast<uint32_t>(c.nodes.size());
    return count;
}

int Shape::countContours() const
{
    const bool stroked = width != 0.0; // a NaN width counts as stroked
    int count = 0;
    for (const Contour& c : contours)
        if (!c.open || stroked)
            ++count;
    return count;
}

namespace {

bool near(double a, double b)
{
    return std::fabs(a - b) <= 1e-5;
}

} // namespace

bool Shape::containsOffPoint() const
{
    for (const Contour& c : contours)
        if (c.containsOffPoint())
            return true;
    return false;
}

bool Shape::containsCurvePoint() const
{
    for (const Contour& c : contours)
        if (c.containsCurvePoint())
            return true;
    return false;
}

Contour& Shape::addContour(const Contour& contour)
{
    contours.push_back(contour);
    return contours.back();
}

Contour& Shape::addContour(Contour&& contour)
{
    contours.push_back(std::move(contour));
    return contours.back();
}

void Shape::transform(const Matrix& m)
{
    if (!m.isIdentity())
        matrix.multiply(m);
}

void Shape::applyTransform()
{
    if (matrix.isIdentity())
        return;
    for (Contour& c : contours)
        c.transform(matrix);
    matrix = Matrix();
}

void Shape::assignStyle(const Shape& other)
{
    if (this == &other)
        return;
    name = other.name;
    pen = other.pen;
    body = other.body;
    width = other.width;
    calligraphic = other.calligraphic;
    angle = other.angle;
    join_type = other.join_type;
    cap_type = other.cap_type;
    picture = other.picture;
    matrix = other.matrix;
    opacity = other.opacity;
}

void Shape::checkContours()
{
    // Contours appended here are visited too; list iterators stay valid.
    for (auto it = contours.begin(); it != contours.end(); ++it) {
        auto& nodes = it->nodes;
        if (nodes.empty())
            continue;
        auto split = std::next(nodes.begin());
        while (split != nodes.end() && split->type != Node::Move)
            ++split;
        if (split == nodes.end())
            continue;
        Contour rest;
        rest.open = it->open;
        rest.nodes.splice(rest.nodes.end(), nodes, split, nodes.end());
        contours.push_back(std::move(rest));
    }
}

bool Shape::hasColors() const
{
    const bool plainBody = body.kind == Brush::Solid && near(body.solid.r, 0) && near(body.solid.g, 0)
                           && near(body.solid.b, 0) && near(body.solid.a, 1);
    return !(plainBody && pen.kind == Brush::Empty && opacity == 1.0);
}

bool Shape::hasImageContent(bool alsoBytes) const
{
    return !picture.isEmpty() || (alsoBytes && hasImageBytes());
}

int Shape::addShape(const Shape&, int)
{
    return 0;
}

int Shape::subtractShape(const Shape&, int)
{
    return 0;
}

int Shape::excludeShape(const Shape&, int)
{
    return 0;
}

bool Shape::applyTransfer(Transfer& transfer) const
{
    if (!transfer.beginShape(name, static_cast<int>(contours.size()), !picture.isEmpty()))
        return false;
    transfer.setPen(pen);
    transfer.setBody(body);
    if (!matrix.isIdentity())
        transfer.setMatrix(matrix);
    if (opacity != 1.0)
        transfer.setOpacity(opacity);
    if (!picture.isEmpty())
        transfer.setPicture(picture);
    for (const Contour& c : contours)
        c.applyTransfer(transfer);
    transfer.endShape();
    return true;
}

Shape transformed(const Shape& shape, const Matrix& m)
{
    Shape copy(shape);
    copy.transform(m);
    return copy;
}

} // namespace sx
