#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeData.h"
#include "model/shape/ShapeTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Data with one square (0,0)-(10,10) shown by shapes placed by the matrices.
struct Shared {
    explicit Shared(const QList<QTransform>& matrices)
    {
        data.addContour(square(0, 0, 10));
        for (const QTransform& m : matrices) {
            bxShape s = bxShape::create(data);
            s.setTransform(m);
            shapes.append(s);
        }
    }
    ~Shared()
    {
        for (bxShape& s : shapes)
            s.release();
    }
    QPointF corner() const { return data.contours().first().nodes().at(2).position(); }
    // Where each shape shows the square's far corner.
    QList<QPointF> shownCorners() const
    {
        QList<QPointF> list;
        for (const bxShape& s : shapes)
            list.append(s.transform().map(corner()));
        return list;
    }

    bxShapeData data = bxShapeData::create();
    QList<bxShape> shapes;
};

TEST(ShapeCommonTransform, NoneOrOneShape)
{
    EXPECT_FALSE(bxShapeData().applyCommonTransform());
    EXPECT_FALSE(bxShapeData::create().applyCommonTransform());

    Shared plain({QTransform()});
    EXPECT_FALSE(plain.data.applyCommonTransform());

    Shared moved({QTransform::fromTranslate(5, 7)});
    EXPECT_TRUE(moved.data.applyCommonTransform());
    EXPECT_TRUE(moved.shapes.at(0).transform().isIdentity());
    EXPECT_EQ(moved.corner(), QPointF(15, 17));
}

TEST(ShapeCommonTransform, EqualMatricesMoveWhollyIntoTheData)
{
    const QTransform m(2, 0, 0, 2, 5, 0);
    Shared s({m, m});
    EXPECT_TRUE(s.data.applyCommonTransform());
    EXPECT_EQ(s.corner(), QPointF(25, 20));
    for (const bxShape& shape : s.shapes)
        EXPECT_TRUE(shape.transform().isIdentity());
}

TEST(ShapeCommonTransform, SharedLinearPartMovesTranslationsStay)
{
    Shared s({QTransform(2, 0, 0, 2, 5, 0), QTransform(2, 0, 0, 2, -3, 4)});
    const QList<QPointF> before = s.shownCorners();
    EXPECT_TRUE(s.data.applyCommonTransform());
    EXPECT_EQ(s.corner(), QPointF(20, 20));
    EXPECT_EQ(s.shapes.at(0).transform(), QTransform::fromTranslate(5, 0));
    EXPECT_EQ(s.shapes.at(1).transform(), QTransform::fromTranslate(-3, 4));
    EXPECT_EQ(s.shownCorners(), before);

    // Only translations: nothing to move, yet the walk answers true.
    Shared t({QTransform::fromTranslate(1, 0), QTransform::fromTranslate(2, 0)});
    EXPECT_TRUE(t.data.applyCommonTransform());
    EXPECT_EQ(t.corner(), QPointF(10, 10));
}

TEST(ShapeCommonTransform, DifferentLinearPartsChangeNothing)
{
    Shared s({QTransform::fromScale(2, 2), QTransform::fromScale(3, 3)});
    EXPECT_FALSE(s.data.applyCommonTransform());
    EXPECT_EQ(s.corner(), QPointF(10, 10));
    EXPECT_EQ(s.shapes.at(1).transform(), QTransform::fromScale(3, 3));
}

TEST(ShapeCommonTransform, ElementsOfAutomaticLayersAreSkipped)
{
    for (int variant = 0; variant < 2; ++variant) {
        bxLayer automatic = bxLayer::create();
        if (variant == 0)
            automatic.layerImpl()->isAutoLayer = true;
        else
            automatic.layerImpl()->sourceLocation = QStringLiteral("wght=700");
        const QTransform m = QTransform::fromScale(2, 2);
        Shared s({QTransform::fromScale(5, 5), m, m});
        s.shapes[0].setParent(automatic);
        EXPECT_TRUE(s.data.applyCommonTransform()) << variant;
        EXPECT_EQ(s.corner(), QPointF(20, 20)) << variant;
        EXPECT_TRUE(s.shapes.at(1).transform().isIdentity()) << variant;
    }
}

} // namespace
