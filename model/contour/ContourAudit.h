#pragma once

// The contour audit: 23 tests for outline flaws (almost vertical lines,
// curves without a node at an extremum, loops, empty segments, contours
// that look closed but are open, ...). Each problem found is one finding
// object that remembers its contour and where in it, and answers what the
// interface shows: title, report, priority, a location and a direction.
// Findings read the live contour each time they are asked.
//
// A finding's class family decides what its position means: a segment or
// node index (FaVertical family), a contour parameter (FaExtremum family)
// or a segment ordinal (FaTunni). The test id picks the texts and the
// priority.

#include "model/contour/Contour.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QTransform>

// Test ids.
enum FaTestId {
    faVertical = 0,
    faHorizontal = 1,
    faExtremum = 2,
    faWeakExtremum = 3,
    faCusp = 4,
    faLoop = 5,
    fa2Inflections = 6,
    faWeakInflection = 7,
    faFlat = 8,
    faSmooth = 9,
    faZeroCurve = 10,
    faMergeCurves = 11,
    faInflection = 12,
    faTunni = 13,
    faGenius = 14,
    faNotClosed = 15,
    faEmptyVector = 16,
    faEmptyCurve = 17,
    faEmptyMove = 18,
    faClosepath = 19,
    fa2Vectors = 20,
    faEmptyContour = 21,
    faOpenContour = 22,
    faTestCount = 23,
};

class FaBasic {
public:
    FaBasic() = default;
    FaBasic(const FaBasic&) = delete;
    FaBasic& operator=(const FaBasic&) = delete;
    virtual ~FaBasic() = default;

    QString title() const;
    QString report() const;
    int priority() const;
    virtual int nodeIndex() const { return -1; }
    virtual bool canBeFixed() const { return true; }
    virtual QPointF vector() const { return QPointF(-1, 2); }
    virtual QPointF location() const { return QPointF(0, 0); }
    virtual double segmentParam() const { return 0.0; }
    virtual int id() const { return -1; }
    virtual bxContour contour() const { return bxContour(); }
};

// Findings placed by an index: a segment ordinal with a part of it (0.2
// the first handle vector, 0.8 the last, 0.5 the whole segment), or a node.
class FaVertical : public FaBasic {
public:
    FaVertical(int testId, const bxContour& contour, int index, double param);

    int nodeIndex() const override { return index; }
    QPointF vector() const override;
    QPointF location() const override;
    double segmentParam() const override { return param; }
    int id() const override { return m_id; }
    bxContour contour() const override { return ownerContour; }

    int index = 0;
    bxContour ownerContour;
    double param = 0;

private:
    // The tests whose index is a segment ordinal (0, 1, 8).
    bool marksSegment() const;
    int m_id;
};

// Two cubics that one cubic with these handles can replace.
class FaMergeCurves : public FaVertical {
public:
    FaMergeCurves(const bxContour& contour, int index, const QPointF& bcp0, const QPointF& bcp1)
        : FaVertical(faMergeCurves, contour, index, 0.5), newBcp0(bcp0), newBcp1(bcp1)
    {
    }

    QPointF newBcp0;
    QPointF newBcp1;
};

// Findings at a contour parameter (extrema, cusps, loops, inflections).
class FaExtremum : public FaBasic {
public:
    FaExtremum(int testId, const bxContour& contour, double t);

    int nodeIndex() const override { return int(t); }
    bool canBeFixed() const override { return m_id != faWeakExtremum; }
    QPointF vector() const override;
    QPointF location() const override;
    int id() const override { return m_id; }
    bxContour contour() const override { return ownerContour; }

    double t = 0;
    bxContour ownerContour;

private:
    int m_id;
};

// Unbalanced handles of the segment with the ordinal.
class FaTunni : public FaBasic {
public:
    FaTunni(const bxContour& contour, int index);

    QPointF vector() const override;
    QPointF location() const override;
    int id() const override { return faTunni; }

    int index = 0;
    bxContour ownerContour;
};

// A finding of the test without a contour, for asking its title; null for
// an unknown id. The caller owns it.
FaBasic* createFaTest(int id);

// Runs every test whose id is not in skip over the contour and appends one
// new finding per problem (the caller owns them). The transform maps the
// contour into glyph coordinates: positions are rounded there while
// "editor.round_coordinates" is on, and the axis tests are skipped when it
// rotates or skews.
void checkContour(const bxContour& contour, const QList<int>& skip, QList<FaBasic*>& results,
                  const QTransform& transform);
