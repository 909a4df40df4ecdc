// The handle operations that reach into shape data: builder features,
// uniformity, paths, image and SVG access, packed contours, whole selection
// and anchors.

#include "model/contour/Anchor.h"
#include "model/contour/ContourImpl.h"
#include "model/core/ObjectBlocks.h"
#include "model/formats/BlockStreamWriter.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeBuilderQueries.h"
#include "model/shape/ShapeData.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeTestSupport.h"

#include <QSvgRenderer>

#include <gtest/gtest.h>

namespace {

class FeatureBuilder : public ObjectImpl, public ShapeBuilderQueries {
public:
    explicit FeatureBuilder(unsigned bits) : m_bits(bits) {}
    int type() const override { return 80; }
    unsigned features() const override { return m_bits; }
    bool contentLocked() const override { return false; }
    void setOwnerData(ObjectImpl*) override {}
    void setDestShape(const bxObject&) override {}

private:
    unsigned m_bits;
};

bxShape squareShape(Releaser& keep)
{
    bxShape shape = keep(bxShape::create());
    shape.addContour(square(0, 0, 10));
    return shape;
}

TEST(ShapeDataAccess, BuilderFeaturesAndUniformity)
{
    enum Setup { Contours, Image, BuilderWithoutMembers, SmartAngleGroup, ShowingGroup };
    const struct {
        const char* name;
        Setup setup;
        bool composite, builderComposite, smartAngle, feature1, uniform;
    } cases[] = {
        {"contours", Contours, false, false, false, false, false},
        {"image", Image, false, false, false, false, true},
        {"builder without members", BuilderWithoutMembers, false, false, false, true, false},
        {"smart-angle group", SmartAngleGroup, true, false, true, true, true},
        {"group its builder shows", ShowingGroup, true, true, false, false, true},
    };
    for (const auto& c : cases) {
        Releaser keep;
        bxShape shape = c.setup == Image ? keep(bxShape::create(QImage(4, 4, QImage::Format_RGB32)))
                                         : squareShape(keep);
        if (c.setup == BuilderWithoutMembers || c.setup == SmartAngleGroup)
            shape.setShapeBuilder(bxObject(new FeatureBuilder(ShapeBuilderQueries::bfSmartAngle)));
        if (c.setup == ShowingGroup)
            shape.setShapeBuilder(bxObject(new FeatureBuilder(ShapeBuilderQueries::bfShowsIncludes)));
        if (c.setup == SmartAngleGroup || c.setup == ShowingGroup)
            shape.includeShape(squareShape(keep));
        EXPECT_EQ(shape.isComposite(), c.composite) << c.name;
        EXPECT_EQ(shape.isBuilderComposite(), c.builderComposite) << c.name;
        EXPECT_EQ(shape.isSmartAngleComposite(), c.smartAngle) << c.name;
        EXPECT_EQ(shape.builderHasFeature(ShapeBuilderQueries::bfSmartAngle), c.feature1) << c.name;
        EXPECT_EQ(shape.isUniform(), c.uniform) << c.name;
        EXPECT_FALSE(shape.simpleShape()) << c.name;
    }
    const bxShape null;
    EXPECT_FALSE(null.builderHasFeature(~0u));
    EXPECT_FALSE(null.isUniform());
}

TEST(ShapeDataAccess, PathsAreTheDataPaths)
{
    Releaser keep;
    bxShape shape = squareShape(keep);
    shape.addContour(polygon({{20, 0}, {30, 0}}, false));
    EXPECT_FALSE(shape.hasPath());
    shape.ensurePaths();
    EXPECT_TRUE(shape.hasPath());
    EXPECT_TRUE(shape.closedPath().contains(QPointF(5, 5)));
    EXPECT_FALSE(shape.closedPath().contains(QPointF(25, 5)));
    EXPECT_EQ(shape.openedPath().boundingRect(), QRectF(20, 0, 10, 0));
    shape.addContour(square(40, 0, 5));  // a change drops the paths
    EXPECT_FALSE(shape.hasPath());

    const bxShape null;
    EXPECT_FALSE(null.hasPath());
    EXPECT_TRUE(null.closedPath().isEmpty());
    EXPECT_TRUE(null.openedPath().isEmpty());
}

TEST(ShapeDataAccess, ImageAndSvgAreReachedInPlace)
{
    Releaser keep;
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    bxShape shape = keep(bxShape::create(image));
    ASSERT_NE(shape.imagePtr(), nullptr);
    shape.imagePtr()->fill(Qt::red);  // in place: the data's image changes
    EXPECT_EQ(shape.image().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(shape.shapeData().imagePtr(), shape.imagePtr());

    bxShape vector = squareShape(keep);
    vector.setSvgSource("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 20'><rect width='5' height='5'/></svg>");
    EXPECT_EQ(vector.shapeType(), ShapeImage);
    ASSERT_NE(vector.svgRenderer(), nullptr);
    EXPECT_TRUE(vector.svgRenderer()->isValid());
    EXPECT_EQ(vector.svgRenderer()->viewBoxF(), QRectF(0, 0, 10, 20));
    EXPECT_EQ(vector.shapeData().svgRenderer(), vector.svgRenderer());
    EXPECT_TRUE(vector.hasVectorImage());
    EXPECT_TRUE(vector.transform().isIdentity());  // the load reports no offset

    const bxShape null;
    EXPECT_EQ(null.imagePtr(), nullptr);
    EXPECT_EQ(null.svgRenderer(), nullptr);
    EXPECT_EQ(bxShapeData().imagePtr(), nullptr);
}

TEST(ShapeDataAccess, UnpackNodesDecodesEveryContour)
{
    QByteArray record;
    BlockStreamWriter w;
    BlockStreamWriter::appendInt(record, 2);
    record.append(char(0x01));
    w.appendReal(record, 10);
    w.appendReal(record, 20);
    record.append(char(0x01));
    w.appendReal(record, 5);
    w.appendReal(record, 0);
    for (int viaData = 0; viaData < 2; ++viaData) {
        Releaser keep;
        bxShape shape = keep(bxShape::create());
        QList<bxContour> packed;
        for (int i = 0; i < 2; ++i) {
            bxContour contour = bxContour::create();
            contour.contourImpl()->nodesData = record;
            shape.addContour(contour);
            packed << contour;
        }
        if (viaData)
            shape.shapeData().unpackNodes();
        else
            shape.unpackNodes();
        for (const bxContour& contour : packed) {
            EXPECT_FALSE(contour.hasPackedNodes()) << viaData;
            EXPECT_EQ(contour.contourImpl()->nodes.size(), 2) << viaData;
        }
    }
}

TEST(ShapeDataAccess, SelectAllDataSelectsNodesOrTheImage)
{
    Releaser keep;
    bxShape shape = squareShape(keep);
    shape.selectAllData();
    EXPECT_TRUE(shape.allSelectedData());
    for (const bxNode& node : shape.getContours().first().nodes())
        EXPECT_TRUE(node.selected());

    bxShape picture = keep(bxShape::create(QImage(2, 2, QImage::Format_RGB32)));
    picture.selectAllData();
    EXPECT_TRUE(picture.selected());
}

// An anchor double that pulls its node to x = 100.
class PullingAnchor : public AnchorImpl {
public:
    explicit PullingAnchor(const bxNode& n) : node(n) {}
    int type() const override { return 188; }
    quint64 key() const override { return objectKey(node); }
    bool refersTo(const bxObject& object) const override { return object == node; }
    bool needsUpdate() const override { return node.x() != 100; }
    void apply(QHash<ObjectImpl*, QTransform>& moved) override
    {
        if (moved.contains(node.impl()))
            return;
        const QTransform t = QTransform::fromTranslate(100 - node.x(), 0);
        bxNode(node).setPosition(t.map(node.position()));
        moved.insert(node.impl(), t);
        ++applied;
    }
    bxNode node;
    int applied = 0;
};

TEST(ShapeDataAccess, AnchorsOfTheData)
{
    Releaser keep;
    bxShape shape = squareShape(keep);
    const bxNode corner = shape.getContours().first().at(1);  // (10, 0)
    auto* impl = new PullingAnchor(corner);
    const bxAnchor anchor{bxObject(impl)};
    shape.appendAnchor(anchor);

    EXPECT_EQ(shape.getAnchorForObject(corner), anchor);
    EXPECT_TRUE(shape.getAnchorForObject(shape.getContours().first().at(0)).isNull());
    QList<bxAnchor> found{bxAnchor()};
    EXPECT_TRUE(shape.anchorsForObject(found, corner));
    EXPECT_EQ(found, QList<bxAnchor>{anchor});
    EXPECT_FALSE(shape.hasGlobalAnchoring());
    impl->global = true;
    EXPECT_TRUE(shape.hasGlobalAnchoring());

    EXPECT_EQ(shape.boundingBox(true).right(), 10);
    shape.updateAnchors();
    EXPECT_EQ(corner.position(), QPointF(100, 0));
    EXPECT_EQ(shape.boundingBox(true).right(), 100);  // the data's box follows
    shape.updateAnchors();  // in place now: nothing to do
    EXPECT_EQ(impl->applied, 1);

    shape.clearAnchors();
    EXPECT_FALSE(shape.hasAnchors());
    EXPECT_FALSE(shape.anchorsForObject(found, corner));
    EXPECT_TRUE(found.isEmpty());
}

} // namespace
