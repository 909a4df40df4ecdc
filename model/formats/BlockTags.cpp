#include "model/formats/BlockTags.h"

#include <QHash>

namespace {

struct TagEntry {
    int id;
    const char* name;
};

struct TagTypeEntry {
    int tag;
    int objectType;
};

// Every tag of the block format. "anchor" (98 before -311) and "variables"
// (1406 before 204) name two ids each; the first registered id is the one a
// name resolves to.
const TagEntry kTags[] = {
// Block tags (positive ids)
    {1, "objectData"}, {2, "object"}, {7, "metaInfo"}, {8, "fontInfo"}, {9, "kerning"},
    {10, "font"}, {11, "glyph"}, {12, "layer"}, {13, "element"}, {14, "elementData"},
    {15, "contour"}, {16, "node"}, {17, "tx"}, {18, "guideline"}, {19, "pinPoint"},
    {20, "nodeLink"}, {21, "image"}, {22, "sticker"}, {23, "builder"}, {24, "include"},
    {25, "composite"}, {27, "pen"}, {28, "brush"}, {29, "dictIndexed"}, {30, "glyphInfo"},
    {31, "elementInfo"}, {33, "textBlock"}, {38, "fontGuidelines"}, {39, "nodeThickness"},
    {40, "marker"}, {43, "guidelineA"}, {44, "guidelineB"}, {45, "nodeNode"}, {46, "contourA"},
    {47, "nodeA"}, {48, "contourB"}, {49, "nodeB"}, {50, "property"}, {51, "propPoint"},
    {52, "propDbl"}, {53, "axisMap"}, {54, "dictPoints"}, {55, "points"}, {56, "transform"},
    {61, "dictAutoContours"}, {62, "autoContour"}, {63, "autoDetectorStateFirst"},
    {64, "autoDetectorStateLast"}, {65, "dictAutoConnectors"}, {66, "autoConnector"},
    {67, "autoKey"}, {70, "graph"}, {71, "dictEdges"}, {72, "edge"}, {73, "vertex1"},
    {74, "vertex2"}, {75, "dictRoutes"}, {76, "dictRoute"}, {77, "graphShape"}, {79, "propertyA"},
    {80, "propertyB"}, {81, "groups"}, {82, "kerningGroup"}, {83, "dictKerningGlyphs"},
    {84, "dictKerningPairs"}, {86, "TTHProgram"}, {87, "TTHCommand"}, {88, "TTDataDepricated"},
    {89, "TTData"}, {90, "paper"}, {91, "paperGlyph"}, {92, "activeGlyph"}, {93, "textObject"},
    {94, "parentTextBock"}, {95, "mask"}, {96, "packageGuidelines"}, {97, "expression"},
    {98, "anchor"}, {99, "pairs"}, {100, "hinting"}, {101, "fontZones"}, {102, "fontStems"},
    {103, "zone"}, {104, "stem"}, {105, "zoneDeltaProgram"}, {106, "hint"}, {107, "fontZonesT"},
    {108, "fontZonesB"}, {109, "familyZonesT"}, {110, "familyZonesB"}, {111, "dict_vdmx"},
    {112, "dict_hdmx"}, {113, "dict_gasp"}, {114, "hintingParameters"}, {115, "fontMaster"},
    {116, "dictFontMasters"}, {117, "location"}, {118, "otClasses"}, {119, "class"},
    {120, "engravingOrnament"}, {121, "dictClassGlyphs"}, {122, "guidelineH"}, {123, "guidelineV"},
    {124, "dictTags"}, {125, "curveEx"}, {126, "ascenderGuideline"}, {127, "descenderGuideline"},
    {128, "nullGuideline"}, {129, "xheightGuideline"}, {130, "capsheightGuideline"},
    {131, "measurementGuideline"}, {132, "arrowInfo"}, {145, "node0"}, {146, "node1"},
    {154, "tt_end_points"}, {155, "tt_points"}, {157, "tt_hdmx"}, {158, "familyZones"},
    {160, "properties"}, {161, "ttZones"}, {162, "ttStems"}, {163, "ttZonesT"}, {164, "ttZonesB"},
    {171, "fontStemsH"}, {172, "fontStemsV"}, {173, "ttStemsH"}, {174, "ttStemsV"}, {201, "meta"},
    {202, "info"}, {203, "kerningUNUSED"}, {205, "parameters"}, {207, "axes"},
    {209, "axisInstances"}, {210, "axisInstance"}, {211, "instance"}, {212, "instances"},
    {213, "variable"}, {214, "axis"}, {500, "clipboardData"}, {501, "clipboardSelection"},
    {502, "clipboardClone"}, {503, "clipboardObject"}, {510, "features"}, {519, "workspace"},
    {521, "canvas"}, {522, "openTypeFeatures"}, {523, "view"}, {1000, "nodes"},
    {1003, "zonesStems"}, {1005, "stems"}, {1007, "kerningGlyphs"}, {1008, "kerningClasses"},
    {1009, "kerningPairs"}, {1010, "names"}, {1011, "unicodes"}, {1012, "tags"},
    {1015, "autoContours"}, {1016, "autoConnectors"}, {1019, "route"}, {1020, "masters"},
    {1021, "deltaProgram"}, {1022, "vdmx"}, {1023, "hdmx"}, {1024, "gasp"}, {1025, "indexed"},
    {1026, "classes"}, {1027, "classGlyphs"}, {1051, "graphShapes"}, {1100, "dict"},
    {1101, "array"}, {1201, "glyphs"}, {1202, "includes"}, {1204, "zones"},
    {1206, "customGuidelines"}, {1213, "nodeLinks"}, {1214, "pinPoints"}, {1217, "edges"},
    {1218, "routes"}, {1234, "contours"}, {1235, "elements"}, {1236, "layers"},
    {1237, "guidelines"}, {1240, "anchors"}, {1241, "other"}, {1242, "otherData"}, {1243, "hints"},
    {1406, "variables"}, {204, "variables"}, {1521, "canvases"}, {2001, "builderMerger"},
    {2002, "builderAuto"}, {2003, "builderScissors"}, {2005, "builderBool"}, {2006, "builderStem"},
    {2007, "builderNice"}, {2008, "builderSmartCorner"}, {2009, "builderGroup"},
    {2010, "builderFill"}, {2011, "builderBrush"}, {2012, "builderEngraving"},
    {2013, "builderComponent"},
// Value tags (negative ids)
    {-1, "href"}, {-2, "objectType"}, {-3, "elementDataType"}, {-4, "opacity"}, {-5, "locked"},
    {-6, "nameIx"}, {-7, "name"}, {-8, "title"}, {-9, "color"}, {-10, "colorIx"}, {-11, "style"},
    {-12, "position"}, {-13, "flags"}, {-14, "markerKey"}, {-15, "mode"}, {-16, "index"},
    {-17, "advanceWidth"}, {-18, "advanceHeight"}, {-19, "activeLayerIx"}, {-20, "note"},
    {-21, "text"}, {-22, "mark"}, {-23, "snapFlags"}, {-24, "angle"}, {-25, "thickness"},
    {-26, "guidelineFlags"}, {-27, "point0"}, {-28, "point1"}, {-29, "nodesData"}, {-30, "closed"},
    {-31, "filled"}, {-32, "state"}, {-33, "point"}, {-34, "radius"}, {-35, "isIntersection"},
    {-36, "isSmartCornerEnbl"}, {-38, "constOffset"}, {-39, "objectAttr"}, {-40, "prevPrefix"},
    {-41, "expr"}, {-42, "exprX"}, {-43, "exprY"}, {-44, "paramType"}, {-45, "valuePointF"},
    {-46, "value"}, {-47, "left"}, {-48, "right"}, {-49, "asc"}, {-50, "desc"}, {-51, "curvature"},
    {-52, "keepConnections"}, {-53, "autoIndex"}, {-54, "basicT"}, {-55, "t"}, {-56, "basicExT"},
    {-57, "p"}, {-58, "dirP"}, {-59, "dir"}, {-60, "nearbyShapeTx"}, {-61, "t0"}, {-62, "t1"},
    {-63, "graphRouteIxs"}, {-64, "graphClosedRouteIxs"}, {-65, "id"}, {-68, "penIndex"},
    {-69, "brushIndex"}, {-70, "active"}, {-71, "textSize"}, {-72, "textFormat"},
    {-73, "textWidth"}, {-74, "textHeight"}, {-75, "pointThickness"}, {-77, "SVG"}, {-78, "PNG"},
    {-79, "open"}, {-80, "metricsLeft"}, {-81, "metricsRight"}, {-82, "metricsWidth"},
    {-85, "elementDataID"}, {-87, "zoneAlign"}, {-88, "zoneLink"}, {-89, "zoneRC"},
    {-90, "zoneRR"}, {-91, "zoneRN"}, {-92, "autoRecipe"}, {-93, "sourceLocation"}, {-94, "excluded"}, {-99, "xML"},
    {-100, "tsn"}, {-101, "ffn"}, {-102, "psn"}, {-103, "bold"}, {-104, "italic"},
    {-105, "ascender"}, {-106, "descender"}, {-107, "xHeight"}, {-108, "capsHeight"},
    {-109, "measurement"}, {-110, "weight"}, {-111, "width"}, {-112, "italic_angle"},
    {-113, "lineGap"}, {-114, "safeTop"}, {-115, "safeBottom"}, {-116, "underlineThickness"},
    {-117, "underlinePosition"}, {-118, "caretOffset"}, {-119, "curveTension"},
    {-120, "cornerTension"}, {-121, "weight_name"}, {-122, "width_name"}, {-123, "other_name"},
    {-124, "slope_name"}, {-125, "fontNote"}, {-126, "monospaced"}, {-130, "tt_advanceWidth"},
    {-131, "tt_leftSideBearing"}, {-132, "tt_advanceHeight"}, {-133, "tt_topSideBearing"},
    {-134, "tt_xMin"}, {-135, "tt_yMin"}, {-136, "tt_xMax"}, {-137, "tt_yMax"}, {-138, "tt_yPels"},
    {-150, "pointsCount"}, {-152, "contourIx"}, {-153, "leftIdx"}, {-154, "rightIdx"},
    {-155, "paramT"}, {-156, "brect"}, {-160, "tfn"}, {-161, "sgn"}, {-162, "copyright"},
    {-163, "trademark"}, {-164, "creationDate"}, {-165, "designer"}, {-166, "designerURL"},
    {-167, "license"}, {-168, "licenseURL"}, {-169, "manufacturer"}, {-170, "manufacturerURL"},
    {-171, "description"}, {-172, "vendorID"}, {-173, "versionMajor"}, {-174, "versionMinor"},
    {-175, "year"}, {-176, "inktrapLen"}, {-177, "lastModified"}, {-178, "codepageRange"},
    {-179, "unicodeRange"}, {-180, "minimum"}, {-181, "maximum"}, {-182, "default"},
    {-183, "shortName"}, {-184, "tag"}, {-185, "playStart"}, {-186, "playEnd"},
    {-187, "nameValue"}, {-188, "linkedValue"}, {-189, "hidden"}, {-190, "exportable"},
    {-191, "defaultMaster"}, {-192, "currentMaster"}, {-193, "interpolationFlags"},
    {-194, "canInterpolate"}, {-195, "embedding"}, {-196, "1st"}, {-197, "2nd"},
    {-201, "glyphsCount"}, {-202, "originalId"}, {-203, "mulB"}, {-204, "indexA"},
    {-205, "indexB"}, {-206, "arrowRect"}, {-207, "arrowKey"}, {-208, "arrowEnd"},
    {-209, "arrowBCP1"}, {-210, "arrowBCP2"}, {-211, "strokeBrush"}, {-220, "engravingThickness"},
    {-221, "engravingPeak"}, {-222, "engravingIndent"}, {-223, "engravingInterval"},
    {-224, "engravingAngle"}, {-225, "engravingIsBlack"}, {-230, "xScale"}, {-231, "xyScale"},
    {-232, "yxScale"}, {-233, "yScale"}, {-234, "xOffset"}, {-235, "yOffset"},
    {-241, "penCapStyle"}, {-242, "penJoinStyle"}, {-243, "penWidth"}, {-244, "penMiterLimit"},
    {-245, "penIsCosmetic"}, {-250, "upm"}, {-251, "searchStorage"}, {-252, "packageId"},
    {-256, "tt_instructions"}, {-260, "TTHCommCode"}, {-261, "TTHCommPointName"},
    {-262, "TTHCommParamInt"}, {-263, "TTHCommParamStr"}, {-264, "horizontal"}, {-265, "top"},
    {-266, "tagsString"}, {-267, "CVT"}, {-268, "FPGM"}, {-269, "PREP"}, {-270, "forceBold"},
    {-271, "forceBoldTreshold"}, {-272, "blueFuzz"}, {-273, "blueShift"}, {-274, "blueScale"},
    {-275, "flex"}, {-276, "zonePPM"}, {-277, "stemSnapLimit"}, {-278, "codePPM"},
    {-279, "dropoutPPM"}, {-280, "lowestRecPPEM"}, {-281, "fontDirectionHint"}, {-282, "maxZones"},
    {-283, "maxTwilightPoints"}, {-284, "maxStorage"}, {-285, "maxFunctionDefs"},
    {-286, "maxInstructionDefs"}, {-287, "maxStackElements"}, {-290, "projectLabel"},
    {-291, "projectPackageName"}, {-292, "isSketchboard"}, {-293, "viewPrefs"},
    {-295, "featuresFeaText"}, {-296, "featuresBinTtx"}, {-301, "vertical"}, {-302, "delta"},
    {-303, "absoluteMarkerPos"}, {-304, "center"}, {-305, "vector"}, {-306, "auto"},
    {-307, "hand"}, {-308, "short"}, {-309, "shapeBound"}, {-310, "cloud"}, {-311, "anchor"},
    {-312, "selected"}, {-313, "base"}, {-318, "global"}, {-320, "symbols"}, {-321, "feature"},
    {-350, "openTypeHeadLowestRecPPEM"}, {-351, "openTypeHheaAscender"},
    {-352, "openTypeHheaDescender"}, {-353, "openTypeHheaLineGap"},
    {-354, "openTypeHheaCaretOffset"}, {-355, "openTypeHheaCaretSlopeRise"},
    {-356, "openTypeHheaCaretSlopeRun"}, {-360, "openTypeVheaVertTypoAscender"},
    {-361, "openTypeVheaVertTypoDescender"}, {-362, "openTypeVheaVertTypoLineGap"},
    {-363, "openTypeVheaCaretOffset"}, {-364, "openTypeVheaCaretSlopeRise"},
    {-365, "openTypeVheaCaretSlopeRun"}, {-370, "openTypeNameCompatibleFullName"},
    {-371, "openTypeNamePreferredFamilyName"}, {-372, "openTypeNamePreferredSubfamilyName"},
    {-373, "openTypeNameSampleText"}, {-374, "openTypeNameWWSFamilyName"},
    {-375, "openTypeNameWWSSubfamilyName"}, {-376, "openTypeNameUniqueID"},
    {-377, "openTypeNameVersion"}, {-380, "openTypeOS2StrikeoutPosition"},
    {-381, "openTypeOS2StrikeoutSize"}, {-382, "openTypeOS2SubscriptXOffset"},
    {-383, "openTypeOS2SubscriptXSize"}, {-384, "openTypeOS2SubscriptYOffset"},
    {-385, "openTypeOS2SubscriptYSize"}, {-386, "openTypeOS2SuperscriptXOffset"},
    {-387, "openTypeOS2SuperscriptXSize"}, {-388, "openTypeOS2SuperscriptYOffset"},
    {-390, "openTypeOS2SuperscriptYSize"}, {-400, "openTypeOS2TypoAscender"},
    {-401, "openTypeOS2TypoDescender"}, {-402, "openTypeOS2TypoLineGap"},
    {-403, "openTypeOS2WeightClass"}, {-404, "openTypeOS2WidthClass"},
    {-405, "openTypeOS2WinAscent"}, {-406, "openTypeOS2WinDescent"}, {-407, "openTypeGlyphClass"},
    {-410, "postscriptBlueFuzz"}, {-411, "postscriptBlueScale"}, {-412, "postscriptBlueShift"},
    {-413, "postscriptUniqueID"}, {-414, "postscriptDefaultWidthX"},
    {-415, "postscriptNominalWidthX"}, {-416, "postscriptDefaultCharacter"},
    {-417, "postscriptFontName"}, {-418, "postscriptForceBold"}, {-419, "postscriptFullName"},
    {-420, "postscriptIsFixedPitch"}, {-421, "postscriptUnderlinePosition"},
    {-422, "postscriptUnderlineThickness"}, {-423, "postscriptWeightName"},
    {-430, "styleMapFamilyName"}, {-431, "styleMapStyleName"}, {-432, "styleName"},
    {-436, "macintoshFONDName"}, {-437, "macintoshFONDFamilyID"}, {-450, "metaCreator"},
    {-451, "metaFormatVersion"}, {-452, "metaBuild"}, {-500, "clipboardDataType"},
    {-501, "clipboardTexBlockId"}, {-999, "version"}, {-1101, "key"}, {-1102, "string"},
    {-1103, "integer"}, {-1104, "real"}, {-1105, "bool"}, {-20001, "maxumum"},
};

// Tags whose blocks hold an object of a known type, in registration order
// (the last tag registered for a type is the one blockTypeTag gives).
const TagTypeEntry kTagTypes[] = {
    {10, 66}, {11, 62}, {12, 61}, {13, 59}, {24, 59}, {14, 60}, {15, 47}, {18, 51}, {106, 51},
    {103, 51}, {56, 1}, {50, 10}, {51, 211}, {52, 210}, {70, 100}, {72, 101}, {73, 102}, {74, 102},
    {45, 24}, {19, 27}, {98, 27}, {67, 21}, {63, 6}, {64, 6}, {126, 51}, {127, 51}, {128, 51},
    {129, 51}, {130, 51}, {131, 51}, {41, 51}, {42, 51}, {43, 51}, {44, 51}, {46, 51}, {40, 53},
    {2001, 72}, {2002, 73}, {2003, 74}, {2005, 76}, {2006, 77}, {2007, 78}, {2008, 79}, {2009, 80},
    {2010, 81}, {2011, 82}, {2012, 83}, {2013, 85},
};

const QString kUndefinedPrefix = QStringLiteral("undefined_tag_");

struct Tables {
    QHash<int, QString> names;          // id -> name
    QHash<QString, int> ids;            // name -> first id
    QHash<QString, QList<int>> allIds;  // name -> every id, in registration order
    QHash<int, int> types;              // tag -> object type
    QHash<int, int> typeTags;           // object type -> last tag
};

Tables& tables()
{
    static Tables t;
    return t;
}

// The id of an "undefined_tag_<id>" name, when the name is exactly the one
// blockTagName gives for an unnamed id.
bool undefinedTagId(const QString& name, int& id)
{
    if (!name.startsWith(kUndefinedPrefix))
        return false;
    const QString digits = name.mid(kUndefinedPrefix.size());
    bool ok = false;
    const int value = digits.toInt(&ok);
    if (!ok || QString::number(value) != digits || tables().names.contains(value))
        return false;
    id = value;
    return true;
}

} // namespace

void initBlockTags()
{
    if (!tables().names.isEmpty())
        return;
    for (const TagEntry& e : kTags)
        registerBlockTag(e.id, QString::fromLatin1(e.name));
    for (const TagTypeEntry& e : kTagTypes)
        registerBlockTagType(e.tag, e.objectType);
}

void registerBlockTag(int id, const QString& name)
{
    Tables& t = tables();
    if (!t.names.contains(id))
        t.names.insert(id, name);
    if (!t.ids.contains(name))
        t.ids.insert(name, id);
    QList<int>& all = t.allIds[name];
    if (!all.contains(id))
        all.append(id);
}

void registerBlockTagType(int tag, int objectType)
{
    Tables& t = tables();
    if (t.types.contains(tag))
        return;
    t.types.insert(tag, objectType);
    t.typeTags.insert(objectType, tag);
}

QString blockTagName(int id)
{
    const auto it = tables().names.constFind(id);
    if (it != tables().names.constEnd())
        return it.value();
    return kUndefinedPrefix + QString::number(id);
}

int blockTagId(const QString& name)
{
    const auto it = tables().ids.constFind(name);
    if (it != tables().ids.constEnd())
        return it.value();
    int id = 0;
    if (undefinedTagId(name, id))
        return id;
    return UnknownBlockTag;
}

QList<int> blockTagIds(const QString& name)
{
    const auto it = tables().allIds.constFind(name);
    if (it != tables().allIds.constEnd())
        return it.value();
    int id = 0;
    if (undefinedTagId(name, id))
        return {id};
    return {};
}

int blockValueTagId(const QString& name)
{
    const auto it = tables().allIds.constFind(name);
    if (it != tables().allIds.constEnd()) {
        for (int id : it.value()) {
            if (id < 0)
                return id;
        }
    }
    return blockTagId(name);
}

int blockTagType(int tag)
{
    return tables().types.value(tag, -1);
}

int blockTypeTag(int objectType)
{
    return tables().typeTags.value(objectType, 0);
}

int blockTagCount()
{
    return tables().names.size();
}

int blockTagTypeCount()
{
    return tables().types.size();
}
