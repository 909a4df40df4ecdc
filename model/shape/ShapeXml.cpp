// The XML forms of shapes and shape data in the folder package (.tqx).

#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeImpl.h"
#include "model/shape/ShapeBuilderQueries.h"
#include "model/shape/ShapeList.h"
#include "model/shape/NestingDepth.h"

#include "model/builders/Sticker.h"
#include "model/core/Model.h"
#include "model/core/ObjectXml.h"
#include "model/workspace/StorageInfo.h"

#include <QDomElement>

namespace {

int g_xmlDepth = 0;

const QString kBlack = QStringLiteral("#000000");

// The colour's red, green and blue as "#rrggbb", then its alpha apart.
void writeColorAttributes(XmlNode element, const QString& prefix, const QColor& color)
{
    if (color.rgb() != QColor(Qt::black).rgb())
        XMLWriterHelper::addAttribute(element, prefix + QStringLiteral("_color"), color.name());
    if (color.alpha() != 255)
        XMLWriterHelper::addAttribute(element, prefix + QStringLiteral("_alpha"), color.alpha());
}

QColor readColorAttributes(const QDomElement& element, const QString& prefix)
{
    QColor color(element.attribute(prefix + QStringLiteral("_color"), kBlack));
    if (!color.isValid())
        color = Qt::black;
    bool ok = false;
    const int alpha = element.attribute(prefix + QStringLiteral("_alpha")).toInt(&ok);
    if (ok)
        color.setAlpha(qBound(0, alpha, 255));
    return color;
}

bool flagAttribute(const QDomElement& element, const QString& name)
{
    return element.attribute(name, QStringLiteral("0")).toInt() != 0;
}

template <typename F>
void forEachChild(const QDomElement& parent, const QString& name, F f)
{
    for (QDomElement e = parent.firstChildElement(name); !e.isNull(); e = e.nextSiblingElement(name))
        f(e);
}

} // namespace

// --- shape ---------------------------------------------------------------------

void ShapeImpl::writeXml(XmlNode element, XMLWriterHelper& doc, StorageInfo& storage)
{
    if (!name().isEmpty())
        XMLWriterHelper::addAttribute(element, QStringLiteral("name"), name());
    // Every value read back differently from its default is written: an
    // opacity of 0 too, the pen's alpha, width and style, the brush's style.
    if (opacity != 1.0)
        XMLWriterHelper::addAttribute(element, QStringLiteral("opacity"), formatXmlReal(opacity));
    writeColorAttributes(element, QStringLiteral("pen"), strokePen.color());
    if (strokePen.widthF() != 1.0)
        XMLWriterHelper::addAttribute(element, QStringLiteral("pen_width"), formatXmlReal(strokePen.widthF()));
    if (strokePen.style() != Qt::NoPen)
        XMLWriterHelper::addAttribute(element, QStringLiteral("pen_style"), int(strokePen.style()));
    writeColorAttributes(element, QStringLiteral("brush"), fillBrush.color());
    if (fillBrush.style() != Qt::SolidPattern)
        XMLWriterHelper::addAttribute(element, QStringLiteral("brush_style"), int(fillBrush.style()));
    if (active)
        XMLWriterHelper::addAttribute(element, QStringLiteral("active"), QStringLiteral("true"));
    if (contentLocked)
        XMLWriterHelper::addAttribute(element, QStringLiteral("locked"), QStringLiteral("1"));
    if (excluded)
        XMLWriterHelper::addAttribute(element, QStringLiteral("excluded"), QStringLiteral("1"));
    if (!matrix().isIdentity()) {
        XmlNode tx = doc.createElement(QStringLiteral("tx"));
        writeTransformAttributes(tx, matrix());
        XMLWriterHelper::appendChild(element, tx);
    }
    if (data.isValid()) {
        XmlNode child = doc.createElement(QStringLiteral("shape_data"));
        writeXmlType(data, child, doc, storage, kShapeDataKind);
        XMLWriterHelper::appendChild(element, child);
    }
}

bool ShapeImpl::readXml(const QDomElement& element, StorageInfo& storage)
{
    opacity = parseXmlReal(element.attribute(QStringLiteral("opacity")), 1.0);
    strokePen = QPen(Qt::NoPen);
    strokePen.setColor(readColorAttributes(element, QStringLiteral("pen")));
    strokePen.setWidthF(qMax(0.0, parseXmlReal(element.attribute(QStringLiteral("pen_width")), 1.0)));
    bool ok = false;
    const int penStyle = element.attribute(QStringLiteral("pen_style")).toInt(&ok);
    if (ok && penStyle >= Qt::NoPen && penStyle <= Qt::CustomDashLine)
        strokePen.setStyle(Qt::PenStyle(penStyle));
    fillBrush = QBrush(readColorAttributes(element, QStringLiteral("brush")), Qt::SolidPattern);
    const int brushStyle = element.attribute(QStringLiteral("brush_style")).toInt(&ok);
    // Gradient and texture brushes have no colour form here.
    if (ok && brushStyle >= Qt::NoBrush && brushStyle <= Qt::DiagCrossPattern)
        fillBrush.setStyle(Qt::BrushStyle(brushStyle));
    if (element.hasAttribute(QStringLiteral("active")))
        active = element.attribute(QStringLiteral("active")) == QLatin1String("true");
    contentLocked = flagAttribute(element, QStringLiteral("locked"));
    excluded = flagAttribute(element, QStringLiteral("excluded"));
    transformObject.setMatrix(readTransformAttributes(element.firstChildElement(QStringLiteral("tx"))));
    inkBoxCache = QRectF();

    const QDomElement dataElement = element.firstChildElement(QStringLiteral("shape_data"));
    bxShapeData newData;
    if (!dataElement.isNull())
        newData = bxShapeData(readXmlObjectRef(storage, dataElement, kShapeDataKind));
    if (newData.isNull())
        newData = bxShapeData::create();
    if (newData != data)
        setShapeData(newData);
    if (dataPtr) {
        if (ShapeBuilderQueries* q = builderQueries(dataPtr->builder))
            q->setDestShape(bxObject(this));
    }
    loaded = true;
    return true;
}

// --- shape data --------------------------------------------------------------------

void ShapeDataImpl::writeXml(XmlNode element, XMLWriterHelper& doc, StorageInfo& storage)
{
    if (!name().isEmpty())
        XMLWriterHelper::addAttribute(element, QStringLiteral("name"), name());
    if (shapeType != ShapeContours)
        XMLWriterHelper::addAttribute(element, QStringLiteral("shape_type"), shapeType);
    switch (shapeType) {
    case ShapeContours:
        writeXmlObjects(element, doc, storage, QString(), QStringLiteral("contour"), contours, bxContour::kKind);
        break;
    case ShapeImage:
        // The SVG source is the content of SVG data; it is kept beside the
        // picture so the data reads back as SVG.
        if (!svgSource.isEmpty()) {
            XmlNode svg = doc.createElement(QStringLiteral("svg"));
            XMLWriterHelper::appendChild(svg, doc.createText(QString::fromLatin1(svgSource.toHex())));
            XMLWriterHelper::appendChild(element, svg);
        } else {
            XmlNode picture = doc.createElement(QStringLiteral("image"));
            writeXmlImage(picture, doc, image);
            XMLWriterHelper::appendChild(element, picture);
        }
        break;
    case ShapeSticker:
        if (sticker.isValid()) {
            XmlNode child = doc.createElement(QStringLiteral("sticker"));
            writeXmlType(sticker, child, doc, storage, StickerImpl::Kind);
            XMLWriterHelper::appendChild(element, child);
        }
        break;
    default:
        break;
    }
    if (builder.isValid()) {
        XmlNode child = doc.createElement(QStringLiteral("builder"));
        XMLWriterHelper::addAttribute(child, QStringLiteral("type"), bxModel::typeToStr(builder.type()));
        writeXmlObjects(child, doc, storage, QString(), QStringLiteral("shape"), includesList(), kShapeKind);
        builder.impl()->writeXml(child, doc, storage);
        XMLWriterHelper::appendChild(element, child);
    }
    writeXmlObjects(element, doc, storage, QStringLiteral("guides"), QStringLiteral("guide"), guides,
                  GuideLineImpl::Kind);
    writeXmlObjects(element, doc, storage, QStringLiteral("pinpoints"), QStringLiteral("pinpoint"), pinPoints,
                  bxPinPoint::kKind);
}

bool ShapeDataImpl::readXml(const QDomElement& element, StorageInfo& storage)
{
    NestingDepth depth(g_xmlDepth);
    if (depth.tooDeep())
        return false;
    resetForRead();
    if (element.hasAttribute(QStringLiteral("name")))
        setName(element.attribute(QStringLiteral("name")));
    const unsigned type = element.attribute(QStringLiteral("shape_type"), QStringLiteral("1")).toUInt();
    bool ok = true;
    switch (type) {
    case ShapeImage: {
        const QDomElement svg = element.firstChildElement(QStringLiteral("svg"));
        if (!svg.isNull()) {
            setSvg(QByteArray::fromHex(svg.text().trimmed().toLatin1()));
            ok = !svgViewBox().isEmpty();
            if (!ok)
                svgSource.clear();
        } else {
            ok = readXmlImage(element.firstChildElement(QStringLiteral("image")), image);
        }
        if (ok)
            shapeType = ShapeImage;
        break;
    }
    case ShapeSticker: {
        const bxObject read =
            readXmlObjectRef(storage, element.firstChildElement(QStringLiteral("sticker")), StickerImpl::Kind);
        if (read.type() == StickerImpl::Kind) {
            sticker = read;
            shapeType = ShapeSticker;
        }
        break;
    }
    default: {
        QList<bxContour> read;
        forEachChild(element, QStringLiteral("contour"), [&](const QDomElement& e) {
            const bxContour contour(readXmlObjectRef(storage, e, bxContour::kKind));
            if (contour.isValid())
                read.append(contour);
        });
        addContours(read);
        break;
    }
    }

    const QDomElement builderElement = element.firstChildElement(QStringLiteral("builder"));
    if (!builderElement.isNull()) {
        QList<bxShape> members;
        forEachChild(builderElement, QStringLiteral("shape"), [&](const QDomElement& e) {
            const bxShape shape(readXmlObjectRef(storage, e, kShapeKind));
            if (shape.isValid() && shape.shapeData().isValid())
                members.append(shape);
        });
        bool made = false;
        const int kind = bxModel::strToType(builderElement.attribute(QStringLiteral("type")), -1);
        bxObject newBuilder = kind > 0 ? bxModel::createObject(kind, made) : bxObject();
        if (!made || !builderQueries(newBuilder) || !newBuilder.impl()->readXml(builderElement, storage))
            newBuilder = bxObject();
        // The members are this data's even when the builder cannot be made;
        // a composite's are its source layer's.
        if (newBuilder.type() == kCompositeBuilderKind)
            setSourceIncludes(members);
        else
            for (const bxShape& shape : qAsConst(members))
                addInclude(shape);
        if (newBuilder.isValid()) {
            setBuilder(newBuilder);
            newBuilder.changed();
        }
    }

    forEachChild(element.firstChildElement(QStringLiteral("guides")), QStringLiteral("guide"),
                 [&](const QDomElement& e) {
                     const bxGuideLine guide(readXmlObjectRef(storage, e, GuideLineImpl::Kind));
                     if (guide.isValid())
                         addGuideline(guide);
                 });
    forEachChild(element.firstChildElement(QStringLiteral("pinpoints")), QStringLiteral("pinpoint"),
                 [&](const QDomElement& e) {
                     const bxPinPoint pin(readXmlObjectRef(storage, e, bxPinPoint::kKind));
                     if (pin.isValid())
                         addPinPoint(pin);
                 });
    update();
    return ok;
}
