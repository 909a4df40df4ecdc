#pragma once

#include <cstdint>
#include <iosfwd>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/model/outline/Anchor.h"
#include "engine/model/outline/Component.h"
#include "engine/model/outline/Guide.h"
#include "engine/model/outline/Hint.h"
#include "engine/model/outline/HintLinks.h"
#include "engine/model/base/Matrix.h"
#include "engine/model/base/Point.h"
#include "engine/model/base/PoolAllocator.h"
#include "engine/model/base/Rect.h"
#include "engine/model/outline/Shape.h"
#include "engine/opentype/HintCommand.h"

namespace sx {

class GlyphsR;
class Transfer;

// One layer of a glyph's outline data ("Body" for the main layer, "mask" or
// "mask." plus a layer name for mask layers). A plain value: copying copies
// every container; moving takes the containers and leaves the source empty.
struct Layer {
    std::string name;
    Matrix matrix;
    double opacity = 1.0;
    bool visible = true;
    bool locked = false;
    bool service = false; // auxiliary layer that is not part of the glyph's body
    bool wireframe = false;
    bool active = false;
    int32_t layerValue = 0; // carried with the layer, not interpreted here
    Point reference;
    ShapeList shapes;
    std::vector<Guide> guides;
    std::vector<Hint> hints;
    std::list<HintCommand, PoolAllocator<HintCommand>> hintsProgram;
    std::vector<uint8_t> layerBytes;                 // carried with the layer
    std::map<std::string, std::string> layerTexts;   // carried with the layer
    std::vector<Anchor> anchors;
    std::list<Component> components;
    std::vector<Caret> carets;
    bool hasWidth = false;
    bool hasHeight = false;
    bool hasVsb = false;
    double width = 0.0;  // own advance width, valid when hasWidth
    double height = 0.0; // own advance height, valid when hasHeight
    double vsb = 0.0;    // own vertical side bearing, valid when hasVsb

    Layer() = default;
    explicit Layer(const std::string& name_) : name(name_) {}
    Layer(const Layer&) = default;
    Layer& operator=(const Layer&) = default;
    // Takes the containers over; the source keeps its scalars and is left
    // valid with empty containers.
    Layer(Layer&& other) noexcept;
    Layer& operator=(Layer&& other) noexcept;

    // Defaults of the plain attributes: opacity 1, visible, the other flags
    // off, no own width, height or vertical side bearing.
    void resetProperties();
    // Copies name, matrix, opacity, the five flags and the reference point.
    void assignProperties(const Layer& other);

    uint32_t nodeCount() const;
    int countContours() const;
    // Shapes with a picture or picture bytes.
    int countPictures() const;
    // Shapes that hold at least one contour.
    int countShapes() const;
    bool hasImageContent(bool alsoBytes) const;
    bool hasImageBytes() const;
    // A shape that is not plain black (see Shape::hasColors).
    bool hasColors() const;
    void checkContours();

    // Appends a copy to the first shape, creating it when the layer has none.
    Contour& addContour(const Contour& contour);
    Contour& addContour(Contour&& contour);
    // First component whose base glyph name equals name, or end().
    std::list<Component>::iterator findComponent(const std::string& glyphName);
    std::list<Component>::const_iterator findComponent(const std::string& glyphName) const;

    // Every shape composed with m (and applied with apply); the own width and
    // height are mapped through m without its offsets. Nothing for the
    // identity. The layer's own matrix, guides, hints and anchors stay.
    Layer& transform(const Matrix& m, bool apply);
    // Composes the layer matrix into every shape, applies each shape's
    // transform to its contours and resets every matrix to the identity.
    void applyTransform();

    // Replaces out by all node positions in shape, contour and node order;
    // answers the node count.
    uint32_t nodePositions(std::vector<Point>& out) const;
    // Writes positions back in the same order when exactly nodeCount() are
    // given; otherwise changes nothing and answers false.
    bool setNodePositions(const std::vector<Point>& points);

    // Feeds the layer to a transfer; answers endLayer's answer, or false when
    // beginLayer refused it.
    bool applyTransfer(Transfer& transfer) const;

    // Box of the shapes (under the layer's matrix followed by m) and of the
    // component glyphs' active layers (under each component's matrix
    // followed by m), looked up by name in glyphs. At most 11 layers are
    // visited: this one and the first 10 component layers, depth first.
    Rect boundingBox(const GlyphsR& glyphs, const Matrix& m, bool prepareExport) const;

    // Leftmost and rightmost crossing of the layer's outline (under its
    // matrix) with the horizontal line at y. False, with xMin and xMax
    // untouched, when y lies outside the layer's own box (components are not
    // resolved), the layer is hidden or nothing meets the line.
    bool intersectLine(double y, double& xMin, double& xMax) const;

    // Stable sort of the shapes by Shape::sortsBefore.
    void sortShapes();

    // Structure test against another layer: 0 when the shape counts differ
    // or a shape pair gives 0 (Shape::compareContours with mode), 2 when
    // both have no shapes, else the smallest pair result.
    int compareShapes(const Layer& other, bool mode) const;

    // Replaces out by copies of every named node, in shape, contour and
    // node order.
    void namedNodes(NodeList& out) const;
    // Shape::restoreNodeNames on every shape with the same saved nodes.
    void restoreNodeNames(const NodeList& saved, double tolerance);

    // Addressing nodes by a layer-wide index: every node of the shapes,
    // their contours and their nodes in order from 0; nodeCount() stands
    // for "lsb" and nodeCount() + 1 for "rsb".
    Node* nodeAt(int index);
    const Node* nodeAt(int index) const;
    // The index of the first node called name ("top" also finds a node
    // "top,anchor1"), or -1; node receives it when given.
    int findNodeByName(const std::string& name, Node** node = nullptr);
    // "lsb", "rsb", the name of the node at the index, or "".
    std::string indexToName(int index) const;
    // -1 for "", nodeCount() for "lsb", nodeCount() + 1 for "rsb", else
    // findNodeByName.
    int nameToIndex(const std::string& name);
    // The shapes in order; the first shape that finds a node answers.
    Node* findNearestNode(const Node& reference, double& radius);
    void clearNodeNames();
    // name -> index (the later node wins) and index -> name of every named
    // node; both maps are emptied first.
    void nodeNameMaps(std::map<std::string, int>& nameToIndexMap, std::map<int, std::string>& indexToNameMap) const;
    // Names the nodes the hint program refers to: without a program the
    // first node ("hr00"); otherwise the node of each replace command,
    // when unnamed, "hr01", "hr02", ... by the command's count, and the
    // command takes the node's name. Nothing for a layer without hints.
    void prepareNodeNames();

    // The hint list (engine/model/outline/LayerHints.cpp).
    int countHints(bool horizontal) const;
    // Removes the hints of the direction, keeping the others in order.
    void removeHints(bool horizontal);
    // The index of the first hint that matches: linked hints by both node
    // names, unlinked hints by exact position, width and direction; -1
    // when none.
    int findHint(const Hint& hint) const;
    // The first guide named name, ignoring ASCII case; null when none.
    const Guide* findGuide(const std::string& name) const;

    // Ties the layer's hints to the nodes on their edges
    // (engine/model/outline/HintLinks.cpp): within the node ranges the hint
    // program gives each hint, the nearest pair of on-curve nodes on the low
    // and high edge (within tolerance) become point0 and point1 (unnamed
    // nodes are named "n%.02d" by their index), points0 and points1 list the
    // nodes on each edge (one per further contour, and nodes the contour
    // reaches past other hints), p0 and p1 the extent along the edges. With
    // cusps, the sharp corners of the outline are appended with the hints
    // around them.
    void hints2links(double tolerance, std::vector<CuspPoint>* cusps = nullptr);
    // The same on a hint vector in the order of the layer's hints.
    void hints2linksOf(std::vector<Hint>& hintList, double tolerance, std::vector<CuspPoint>* cusps = nullptr);

    // "<layer" with name, count, opacity and the flags; the matrix, the
    // reference point and the shapes as children.
    std::ostream& writeXml(std::ostream& out) const;

private:
    void takeFrom(Layer& other) noexcept;
};

// A glyph's layers. A Layer is larger than the pool's biggest block, so
// these come from the plain allocator; the pooled type keeps the lists alike.
using LayerList = std::list<Layer, PoolAllocator<Layer>>;

Layer transformed(const Layer& layer, const Matrix& m, bool apply);

} // namespace sx
