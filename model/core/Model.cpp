#include "model/core/Model.h"

#include "model/core/ObjectImpl.h"
#include "model/core/Objects.h"
#include "model/core/State.h"

#include <QHash>

namespace {

struct KindName {
    int kind;
    const char* name;
};

const KindName kKindNames[] = {
    {-267, "SmartAngleItem"}, {-63, "VertexItem"}, {-49, "ToolBase"}, {-35, "SmartGuidesProducer"},
    {-30, "SnapProducer"}, {-28, "Activator"}, {-27, "GlyphView"}, {-21, "ToolsController"},
    {-16, "ListContainer"}, {-11, "ObjectsList"}, {-9, "HistoryController"},
    {-7, "ViewController"}, {-5, "MouseController"}, {-3, "KeybController"}, {-2, "ActionBase"},
    {1, "Transform"}, {3, "Notifier"}, {6, "State"}, {11, "Producer"}, {16, "Objects"},
    {17, "Point"}, {19, "ContourMarker"}, {20, "JoinPoint"}, {21, "Node"}, {22, "VectorNode"},
    {23, "IntersectionNode"}, {24, "NodeOnNode"}, {26, "SumNode"}, {27, "Pin"}, {47, "Contour"},
    {51, "GuideLine"}, {53, "MarkerPoint"}, {54, "SnapNode"}, {56, "Stapler"}, {59, "Element"},
    {60, "ElementData"}, {61, "Layer"}, {62, "Glyph"}, {63, "Font"}, {64, "TextBlock"},
    {65, "Gallery"}, {66, "Package"}, {67, "Text"}, {69, "Project"}, {70, "Paper"},
    {72, "BuilderMerger"}, {73, "BuilderGlue"}, {74, "BuilderStapled"}, {76, "BuilderBool"},
    {77, "BuilderStem"}, {79, "BuilderSmartCorner"}, {80, "BuilderGroup"}, {81, "BuilderFill"},
    {82, "BuilderStroke"}, {83, "BuilderEngraving"}, {84, "Expression"}, {85, "BuilderComposite"},
    {100, "Graph"}, {101, "Edge"}, {102, "Vertex"}, {180, "NodeInfo"}, {181, "ContourInfo"},
    {182, "ElementInfo"}, {183, "LayerInfo"}, {184, "GlyphInfo"}, {188, "SnapContour"},
    {189, "SnapPoint"}, {190, "SnapPinPoint"}, {200, "PaperProducer"}, {201, "TextBlockProducer"},
    {210, "ParameterDouble"}, {211, "ParameterPoint"}, {212, "PropProcessorLayer"},
    {213, "PropProcessorGlyph"}, {214, "PropProcessorPackage"}, {1001, "Decorator"},
    {1002, "TouchCurve"}, {1003, "CurveMarker"}, {1004, "HotSpot"}, {1009, "PointPreview"},
    {1010, "SnapPreview"}, {1014, "Workspace"}, {1015, "Canvas"}, {1019, "PointItem"},
    {1020, "NodeItem"}, {1021, "ContourItem"}, {1022, "ElementItem"}, {1023, "LayerItem"},
    {1024, "GlyphItem"}, {1025, "TextBlockItem"}, {1026, "GraphicItems"}, {1027, "GuideLineItem"},
    {1028, "StickerItem"}, {1029, "AppliqueItem"}, {1030, "AutoShapeDetectorItem"},
    {1032, "GuideLineNodeItem"}, {1033, "PencilTrack"}, {1034, "PenHotSpot"}, {1035, "PenPreview"},
    {1036, "AutoShapeControl"}, {1041, "TextBlockRowItem"}, {1042, "StaplersGraphItem"},
    {1043, "PinPointItem"}, {2001, "FilledContour"}, {2002, "SelectedContour"},
    {2003, "ActiveGlyphDecorator"}, {2005, "GlyphDecorator"}, {65536, "Surface"},
    {185, ""},  // a kind without a name
};

// Older names that files and scripts still use for some kinds.
const KindName kKindAliases[] = {
    {60, "ShapeData"}, {59, "Shape"}, {79, "SmartAngleShapeBuilder"}, {76, "BoolShapeBuilder"},
    {77, "StemShapeBuilder"}, {72, "MergerShapeBuilder"}, {73, "AutoShapeBuilder"},
    {74, "StapledShapeBuilder"}, {83, "ShapeBuilderEngraving"}, {82, "ShapeBuilderStroke"},
    {80, "ShapeBuilderGroup"}, {81, "ShapeBuilderBucket"}, {182, "ShapeInfo"}, {1022, "ShapeItem"},
    {1030, "AutoShapeDetectorItem"}, {1036, "AutoShapeControl"},
};

// Kinds whose names are never read back: producers and the stroke graph's
// parts are not stored by name.
bool isUnmappedKind(int kind)
{
    return kind == 11 || kind == 100 || kind == 101 || kind == 102;
}

ObjectImpl* createState()
{
    return new StateImpl(0);
}

ObjectImpl* createObjects()
{
    return new ObjectsImpl;
}

QHash<int, bxModel::Creator>& creators()
{
    static QHash<int, bxModel::Creator> table = {
        {StateImpl::Kind, &createState},
        {ObjectsImpl::Kind, &createObjects},
    };
    return table;
}

const QHash<int, QString>& kindNames()
{
    static const QHash<int, QString> table = [] {
        QHash<int, QString> t;
        for (const KindName& k : kKindNames)
            t.insert(k.kind, QString::fromLatin1(k.name));
        return t;
    }();
    return table;
}

} // namespace

bxObject bxModel::createObject(int kind, bool& ok)
{
    const Creator create = creators().value(kind, nullptr);
    ok = create != nullptr;
    if (!ok)
        return bxObject();
    return bxObject(create());
}

QString bxModel::typeToStr(int kind)
{
    const auto it = kindNames().constFind(kind);
    if (it != kindNames().constEnd())
        return it.value();
    return QStringLiteral("undef: %1").arg(kind);
}

QString bxModel::typeToStr(const bxObject& object)
{
    return typeToStr(object.impl() ? object.impl()->type() : -1);
}

int bxModel::strToType(const QString& name, int def)
{
    static const QHash<QString, int> table = [] {
        QHash<QString, int> t;
        for (const KindName& k : kKindAliases)
            t.insert(QString::fromLatin1(k.name), k.kind);
        for (const KindName& k : kKindNames) {
            if (k.name[0] != '\0' && !isUnmappedKind(k.kind))
                t.insert(QString::fromLatin1(k.name), k.kind);
        }
        return t;
    }();
    return table.value(name, def);
}

bxModel::Creator bxModel::registerKind(int kind, Creator creator)
{
    const Creator previous = creators().value(kind, nullptr);
    if (creator)
        creators().insert(kind, creator);
    else
        creators().remove(kind);
    return previous;
}
