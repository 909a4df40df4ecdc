#pragma once

#include <cstdint>
#include <iosfwd>
#include <list>
#include <string>
#include <vector>

#include "engine/model/glyph/Bitmap.h"
#include "engine/model/base/Brush.h"
#include "engine/model/outline/Contour.h"
#include "engine/model/outline/Guide.h"
#include "engine/model/base/Matrix.h"
#include "engine/model/base/Rect.h"

namespace sx {

class Transfer;

// One element of a layer: contours with their drawing style, or a picture.
// A plain value: copying deep-copies the contours and the picture.
struct Shape {
    std::string name;
    Brush pen{Brush::Empty, Color(0, 0, 0, 0)};  // outline stroke
    Brush body{Brush::Solid, Color(0, 0, 0, 1)}; // fill
    ContourList contours;
    double width = 0.0; // stroke width; 0 means no stroke
    bool calligraphic = false;
    double angle = 0.0; // pen angle
    int32_t join_type = 2;
    int32_t cap_type = 2;
    Bitmap picture;                   // raster picture of an image shape
    std::vector<uint8_t> pictureBytes; // encoded picture data, placed at pictureRect
    Rect pictureRect;
    Matrix matrix;
    double opacity = 1.0;
    uint64_t shapeValue = 0; // carried with the shape, not interpreted here
    bool shapeFlag = false;  // carried with the shape, not interpreted here
    std::vector<Guide> guides;

    // Back to the default drawing style (pen, body, stroke, opacity).
    void resetProperties();

    // Sum of the node counts of all contours.
    uint32_t nodeCount() const;
    // Number of contours; an open contour counts only while the shape is
    // stroked (width not 0).
    int countContours() const;
    bool containsOffPoint() const;
    bool containsCurvePoint() const;

    // Contour operations over the shape (engine/curves/ShapeContourOps.cpp).

    // Sum of the signed areas of the closed contours; 0 without any.
    double area() const;
    void reverseContours();
    // True when any contour changed.
    bool autoSmooth();
    bool autoInterpolated();

    // Appends a copy; returns the stored copy.
    Contour& addContour(const Contour& contour);
    Contour& addContour(Contour&& contour);

    // Composes the matrix into the shape's own transform (the shape's
    // transform followed by it); contours stay as they are.
    void transform(const Matrix& m);
    // Maps the contours through the shape's transform and resets it to the
    // identity; nothing when it is the identity already.
    void applyTransform();
    // Copies the drawing style (name, brushes, stroke, picture, matrix,
    // opacity) from another shape; contours and picture bytes stay.
    void assignStyle(const Shape& other);
    // Splits every contour at its inner Move nodes into one contour per run.
    void checkContours();

    // Not plain black: a solid black opaque body, no pen and opacity 1.
    bool hasColors() const;
    bool hasImageContent(bool alsoBytes) const;
    bool hasImageBytes() const { return !pictureBytes.empty(); }

    // Boolean operations are not provided by the shape record: they change
    // nothing and answer 0.
    int addShape(const Shape& other, int mode);
    int subtractShape(const Shape& other, int mode);
    int excludeShape(const Shape& other, int mode);

    // Feeds the shape to a transfer; false when the transfer refused it.
    bool applyTransfer(Transfer& transfer) const;

    // Box under the shape's own matrix followed by m, each contour widened
    // by the larger of the stroke width and half the pen size, with the
    // picture and the placed picture bytes. prepareExport measures curve
    // extrema and skips open contours of an unstroked shape; otherwise the
    // node positions count.
    Rect boundingBox(const Matrix& m, bool prepareExport) const;

    // Stable sort of the contours by Contour::sortsBefore.
    void sortContours();
    // The shape order of Layer::sortShapes: shapes with content first, a
    // much taller shape first, then by position (see Layer::sortShapes).
    bool sortsBefore(const Shape& other) const;

    // "<shape" with name, count and opacity, the matrix and the contours.
    std::ostream& writeXml(std::ostream& out) const;

    // Structure test against another shape: 0 when the contour counts differ
    // or a contour pair is not compatible (Contour::isCompatible with mode
    // as its checkGeometry flag), 2 when both have no contours, else the
    // smallest pair result.
    int compareContours(const Shape& other, bool mode) const;

    // Node names (engine/model/outline/NodeNames.cpp).

    // The nearest node of a compatible kind strictly inside radius over all
    // contours (Contour::findNearestNode); radius receives its distance.
    Node* findNearestNode(const Node& reference, double& radius);
    // Clears every node name, then gives each named saved node's name to the
    // nearest node within |tolerance| of it; later names win.
    void restoreNodeNames(const NodeList& saved, double tolerance);
    // Contour::findNodeByName over the contours with one counter.
    int findNodeByName(Node*& node, const std::string& name, int& counter);
    // Gives the name of each named node to the nearest unnamed node of
    // target: with a negative tolerance and equal contour counts only in the
    // contour at the same position (radius -tolerance), otherwise anywhere
    // within |tolerance|. Named target nodes keep their names.
    void copyNodeNamesTo(Shape& target, double tolerance) const;
    // When target has the same structure (compareContours answers 2), its
    // nodes take the names of the nodes at the same positions.
    void copyNodeNamesByPosition(Shape& target) const;
    void clearNodeNames();
};

// A layer's shapes, from the block pool.
using ShapeList = std::list<Shape, PoolAllocator<Shape>>;

Shape transformed(const Shape& shape, const Matrix& m);

} // namespace sx
