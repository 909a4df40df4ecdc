#pragma once

// bxTransform: one affine transformation held as a model object (kind 1,
// "Transform"). Every shape keeps its placement in one, so that dependents
// of the placement can follow it through the change flush.
//
// The XML attribute form of a transformation is shared by the shape, layer
// and other XML forms: writeTransformAttributes / readTransformAttributes.

#include "model/core/Object.h"
#include "model/core/ObjectImpl.h"

#include <QTransform>

class QDomElement;

class TransformImpl : public ObjectImpl {
public:
    static constexpr int Kind = 1;

    TransformImpl() = default;
    explicit TransformImpl(const QTransform& matrix) : matrix(matrix) {}

    static ObjectImpl* create() { return new TransformImpl; }

    int type() const override { return Kind; }
    QString tag() const override { return QStringLiteral("transform"); }
    bxObject clone() override;
    bool isEqual(const bxObject& other) const override;

    // Block form: the six matrix fields (-230..-235), each only where it
    // differs from the identity.
    void write(BlockWriter& writer) override;
    bool read(BlockReader& reader) override;

    QTransform matrix;
};

class bxTransform : public bxObject {
public:
    // A null handle.
    bxTransform() = default;
    bxTransform(const bxTransform& other) = default;
    // A handle to the object when it is a transform object; null otherwise.
    explicit bxTransform(const bxObject& object);
    bxTransform& operator=(const bxTransform& other) = default;

    // A new transform object holding a copy of the matrix.
    static bxTransform create(const QTransform& matrix = QTransform());

    TransformImpl* transformImpl() const;
    // The matrix; the identity for a null handle.
    QTransform matrix() const;
    // Stores the matrix (no change report); nothing for a null handle.
    void setMatrix(const QTransform& matrix);
};

// The text of a real in an XML attribute: the shortest decimal form that
// reads back as exactly the same double, "." as decimal point; -0 is "0".
QString formatXmlReal(double value);
// Reads a real attribute text (any form written by this program or by
// older versions, such as the two-decimal "1.50"); `def` when the text is
// absent or not a number.
double parseXmlReal(const QString& text, double def);

// Appends the attributes "xScale", "xyScale", "yxScale", "yScale",
// "xOffset", "yOffset", each only where it differs from the identity's
// value; nothing at all for the identity.
void writeTransformAttributes(XmlNode element, const QTransform& transform);
// The transformation of those attributes (defaults 1, 0, 0, 1, 0, 0); a
// null element gives the identity.
QTransform readTransformAttributes(const QDomElement& element);
