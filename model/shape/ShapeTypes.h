#pragma once

// Enumerations shared by shapes, shape data, layers and builders.

// The kind of content of shape data.
enum ShapeType : unsigned {
    ShapeUndefined = 0,
    ShapeContours = 1,
    ShapeImage = 2,  // a raster image or an SVG document
    ShapeSticker = 4,
    AnyShape = 255,  // filter value of layer queries
};

// Parts copied by the shape clone operations.
enum ShapeCloneInfo : int {
    cloneContours = 1,
    cloneAnchors = 2,
    cloneComposite = 4,
    cloneShapeGuidelines = 8,
    cloneShapePinPoints = 16,
    cloneShapeTransform = 32,
    cloneAll = -8193,  // every bit but 8192
};

// The shapes that draw an outline of their own: contours and images.
constexpr ShapeType kOutlineShapes = ShapeType(ShapeContours | ShapeImage);

// Selection queries over the contours of a shape.
enum SelectionMode : int {
    AnyNodeSelected = 0,
    AllContourSelected = 1,
};

// Kind ids of the shape objects (kShapeKind, kShapeDataKind).
#include "model/core/ObjectKinds.h"
// The composite builder's kind: a shape with it is composite even without members.
constexpr int kCompositeBuilderKind = 85;
