#pragma once

// ContourImpl: the implementation behind bxContour (kind 47, tag "contour"):
// the node list and the closed flag.

#include "model/core/Node.h"
#include "model/core/ObjectImpl.h"

#include <QList>

class ContourImpl : public ObjectImpl {
public:
    ContourImpl() = default;
    ~ContourImpl() override;

    static ObjectImpl* create() { return new ContourImpl; }
    // Registers kind 47 with the object factory (done once at start-up).
    static void registerKind();

    int type() const override { return 47; }
    QString tag() const override { return QStringLiteral("contour"); }
    // Usable with more than one node.
    bool isValid() const override { return nodes.size() > 1; }
    void release() override;

    // Links the node to this contour, gives it the next index, rounds it
    // (with "editor.strong_round") and appends it. No change reported.
    void appendNode(const bxNode& node);
    void updateIndices();
    // Unlinks the node at i and takes it out of the list; nothing outside.
    void takeNodeAt(int i);

    QList<bxNode> nodes;
    bool closed = false;
    // The selection outlines need rebuilding.
    bool pathsDirty = true;
};
