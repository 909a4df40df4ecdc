#include "model/values/Transform.h"

#include "model/core/Model.h"
#include "model/formats/BlockReader.h"
#include "model/formats/BlockWriter.h"

#include <QDomElement>
#include <QLocale>

#include <cmath>

namespace {

const bool kRegistered = (bxModel::registerKind(TransformImpl::Kind, &TransformImpl::create), true);

struct Attribute {
    const char* name;
    double identity;
};

// Order of the attributes: m11, m12, m21, m22, dx, dy.
const Attribute kAttributes[6] = {
    {"xScale", 1.0}, {"xyScale", 0.0}, {"yxScale", 0.0},
    {"yScale", 1.0}, {"xOffset", 0.0}, {"yOffset", 0.0},
};

} // namespace

bxObject TransformImpl::clone()
{
    return bxObject(new TransformImpl(matrix));
}

bool TransformImpl::isEqual(const bxObject& other) const
{
    const auto* t = dynamic_cast<const TransformImpl*>(other.impl());
    return t && t->matrix == matrix;
}

void TransformImpl::write(BlockWriter& writer)
{
    writer.writeTransformFields(matrix);
}

bool TransformImpl::read(BlockReader& reader)
{
    // The fields stand directly in the object's block.
    reader.readTransform(matrix);
    return true;
}

bxTransform::bxTransform(const bxObject& object)
    : bxObject(dynamic_cast<TransformImpl*>(object.impl()) ? object : bxObject())
{
}

bxTransform bxTransform::create(const QTransform& matrix)
{
    return bxTransform(bxObject(new TransformImpl(matrix)));
}

TransformImpl* bxTransform::transformImpl() const
{
    return isNull() ? nullptr : static_cast<TransformImpl*>(impl());
}

QTransform bxTransform::matrix() const
{
    const TransformImpl* t = transformImpl();
    return t ? t->matrix : QTransform();
}

void bxTransform::setMatrix(const QTransform& matrix)
{
    if (TransformImpl* t = transformImpl())
        t->matrix = matrix;
}

QString formatXmlReal(double value)
{
    if (value == 0.0)
        return QStringLiteral("0");  // also for -0
    // QString::number is locale-free; the shortest precision gives the
    // fewest digits that convert back to the same double.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

double parseXmlReal(const QString& text, double def)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : def;
}

void writeTransformAttributes(XmlNode element, const QTransform& t)
{
    if (t.isIdentity())
        return;
    const double values[6] = {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
    for (int i = 0; i < 6; ++i) {
        if (values[i] != kAttributes[i].identity)
            XMLWriterHelper::addAttribute(element, QString::fromLatin1(kAttributes[i].name),
                                          formatXmlReal(values[i]));
    }
}

QTransform readTransformAttributes(const QDomElement& element)
{
    if (element.isNull())
        return QTransform();
    double v[6];
    for (int i = 0; i < 6; ++i)
        v[i] = parseXmlReal(element.attribute(QString::fromLatin1(kAttributes[i].name)),
                            kAttributes[i].identity);
    return QTransform(v[0], v[1], v[2], v[3], v[4], v[5]);
}
