#pragma once

// The walkers of a glyph's undoable objects: guide lines, elements, element
// data, layers, the glyph and kind 185. Contours keep no history of their
// own (their element data does), and shape builders hold nothing the glyph
// history restores, so the walks never descend into either.

#include "model/core/Visitor.h"
#include "model/glyph/GlyphImpl.h"

#include <QSet>

namespace glyphhistory {

// The kinds the walkers treat as undoable members of a glyph.
bool isMemberKind(int kind);
// Contours and shape builders (kinds 72 to 83): not descended into.
bool isOpaqueKind(int kind);

} // namespace glyphhistory

class GlyphImpl::ChangesDetector : public Visitor {
public:
    void visit(const bxObject& object) override;
    bool result = false;
};

class GlyphImpl::CollectGlyphHistoryStates : public Visitor {
public:
    void visit(const bxObject& object) override;
    QSet<int> indexes;
    int highestIndex = 0;
};

class GlyphImpl::ClearAboveHistoryStates : public Visitor {
public:
    explicit ClearAboveHistoryStates(int index) : m_index(index) {}
    void visit(const bxObject& object) override;

private:
    int m_index;
};

class GlyphImpl::SetGlyphHistoryIx : public Visitor {
public:
    explicit SetGlyphHistoryIx(int index) : m_index(index) {}
    void visit(const bxObject& object) override;

    // The element data at index i, then its guide lines; true when the data
    // changed. Data whose history starts after i is left alone.
    static bool restoreShapeData(const bxObject& data, int i);
    // The element with its data, and a composite's members; true when the
    // element or its data changed.
    static bool restoreShape(const bxObject& shape, int i);

private:
    int m_index;
};
