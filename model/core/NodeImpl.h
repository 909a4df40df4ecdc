#pragma once

// Implementations behind bxNode. NodeData is the plain data every node class
// shares (position, index, flag word); NodeImpl adds the node operations of
// the object interface; ConcreteNodeImpl is the contour node with its weak
// contour link.

#include "model/contour/Contour.h"
#include "model/core/Node.h"
#include "model/core/ObjectImpl.h"

#include <QPointF>

struct NodeData {
    QPointF position;
    // Position in the contour's node list; -1 after reading the XML form.
    qint32 index = 0;
    // Type and kind bits (bxNode::NodeType, bxNode::NodeKind).
    quint16 state = bxNode::On;
};

class NodeImpl : public ObjectImpl {
public:
    // Two hooks no node class gives behaviour.
    virtual void nodeHook1(int, int, int) {}
    virtual void nodeHook2(int, int, int) {}
    virtual void moveBy(const QPointF& delta, bool round) = 0;
    virtual double smartAngleR() const = 0;
    virtual void setSmartAngleR(double r) = 0;
    virtual bool setSmartAngleEnbl(bool value) = 0;
    virtual bool isSmartAngle() const = 0;
};

class ConcreteNodeImpl : public NodeImpl, public NodeData {
public:
    ConcreteNodeImpl() = default;
    ConcreteNodeImpl(const QPointF& p, quint16 flagWord);
    ~ConcreteNodeImpl() override;

    static ObjectImpl* create() { return new ConcreteNodeImpl; }
    // Registers kind 21 with the object factory (done once at start-up).
    static void registerKind();

    int type() const override { return bxNode::kKind; }
    bool update() override;
    // Appends nothing: the radius property is not handed to processors.
    void getProperties(QList<bxObject>&) override {}
    // Detaches from the contour; the node is not marked released.
    void release() override;
    void remove() override;
    bxObject clone() override;
    QString tag() const override { return QStringLiteral("node"); }
    void writeXml(XmlNode element, XMLWriterHelper& doc, StorageInfo& storage) override;
    bool readXml(const QDomElement& element, StorageInfo& storage) override;
    void write(BlockWriter& writer) override;
    bool readBin(LegacyBlockReader& reader) override;
    bool read(BlockReader& reader) override;
    bool isEqual(const bxObject& other) const override;

    void moveBy(const QPointF& delta, bool round) override;
    double smartAngleR() const override;
    void setSmartAngleR(double r) override;
    bool setSmartAngleEnbl(bool value) override;
    bool isSmartAngle() const override;

    // One field of the block form; false when the tag is not a node field.
    // Vector node classes read their common fields through it.
    bool readField(int tag, BlockReader& reader);

    // The contour link, when alive.
    // Tells the contour that this node's position or type changed, so
    // what it measured from its nodes goes.
    void outlineChanged();
    ContourImpl* liveContour() const;
    bxContour& contourLink() { return m_contour; }

    // Index used by backward lookups: the node count for a node standing
    // after the last node (negative index with ExtraLast), else the index.
    int backIndex() const;

    // Smoothness operations that take a node (the handle forwards to them).
    bool testSmooth(bool apply, double minSquaredLength);
    bool alignHandles(bxNode node, bool snapToAxes);
    bool hobbySmooth(bxNode node);
    bool convertToCurve(bxNode node, bool smooth, double tension);

private:
    // Weak: a node never keeps its contour alive.
    bxContour m_contour;
};

namespace nodekeys {
inline QString radius() { return QStringLiteral("radius"); }
inline QString validatedRadius() { return QStringLiteral("validated_radius"); }
inline QString smartSelected() { return QStringLiteral("__smart_selected"); }
inline QString smartEnabled() { return QStringLiteral("__attr_is_smart_enbl"); }
inline QString storedNode() { return QStringLiteral("stored_node"); }
inline QString storedNext() { return QStringLiteral("stored_next"); }
inline QString storedPrev() { return QStringLiteral("stored_prev"); }
inline QString storedNorm() { return QStringLiteral("stored_norm"); }
} // namespace nodekeys
