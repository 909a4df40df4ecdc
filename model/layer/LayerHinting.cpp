// The visual TrueType hinting program of a layer and its exchange with the
// engine's interpreter.

#include "engine/hinting/TTInterpreter.h"
#include "engine/model/glyph/TrueTypeData.h"
#include "engine/model/outline/Layer.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kNone = QStringLiteral(".none");
const QString kRound = QStringLiteral(".round");

bool isSingle(int t)
{
    return t == sx::ttSingleH || t == sx::ttSingleV;
}

bool isStemLink(int t)
{
    return isSingle(t) || t == sx::ttDoubleH || t == sx::ttDoubleV || t == sx::ttSmartH || t == sx::ttSmartV;
}

bool isAlignZone(int t)
{
    return t == sx::ttAlignTop || t == sx::ttAlignBottom;
}

bool isMiddleDelta(int t)
{
    return t == sx::ttMDeltaH || t == sx::ttMDeltaV;
}

bool isFinalDelta(int t)
{
    return t == sx::ttFDeltaH || t == sx::ttFDeltaV;
}

// Stems of a horizontal command (moving x) measure x distances.
bool horizontalCommand(int t)
{
    return !sx::ttCommandIsVertical(t);
}

int paramInt(const QVariantList& params, int i)
{
    return i < params.size() ? params[i].toInt() : 0;
}

QString paramText(const QVariantList& params, int i)
{
    return i < params.size() ? params[i].toString() : QString();
}

void toAlignV(bxTTHCommand& c)
{
    c.type = sx::ttAlignV;
    c.params = {0};
}

int stemIndexOf(const sx::ttInterpreter& in, int type, const QString& ref)
{
    if (ref == kNone)
        return -1;
    if (ref == kRound)
        return -2;
    const int at = in.stemIndex(horizontalCommand(type), ref.toStdString());
    return at >= 0 ? at : -2;
}

QString stemRefOf(const sx::ttInterpreter& in, int type, int index)
{
    if (index < 0)
        return index == -2 ? kRound : kNone;
    const auto& stems = in.stemNames(horizontalCommand(type));
    // An index past the list names no stem: rounding stands for it.
    if (stems.empty() || size_t(index) >= stems.size())
        return kRound;
    return QString::fromStdString(stems[size_t(index)].name);
}

QString quoted(const QString& name)
{
    static const QRegularExpression special(QStringLiteral("#|;|,|-|\\s+"));
    return name.contains(special) ? QLatin1Char('"') + name + QLatin1Char('"') : name;
}

QString point(const bxTTHCommand& c, int i)
{
    return quoted(i < c.points.size() ? c.points[i] : QString());
}

QString withAlignment(int code)
{
    const std::string word = sx::alignmentWord(code);
    return word.empty() ? QString() : QLatin1Char(' ') + QString::fromStdString(word);
}

QString programLine(const bxTTHCommand& c)
{
    const QVariantList& p = c.params;
    const QString sp = QStringLiteral(" ");
    if (isFinalDelta(c.type)) {
        const int x = paramInt(p, 2);
        const int y = paramInt(p, 3);
        const QString name = x == 0 ? QStringLiteral("fdeltav") : y != 0 ? QStringLiteral("fdelta") : QStringLiteral("fdeltah");
        const QString shifts = x != 0 && y != 0 ? QStringLiteral("%1, %2").arg(x).arg(y) : QString::number(x != 0 ? x : y);
        return name + sp + point(c, 0) + sp + QString::number(paramInt(p, 0)) + QLatin1Char('-')
            + QString::number(paramInt(p, 1)) + sp + shifts;
    }
    QString line = QString::fromStdString(sx::ttCommandName(c.type)) + sp;
    switch (c.type) {
    case sx::ttAlignTop:
    case sx::ttAlignBottom:
        return line + point(c, 0) + sp + quoted(paramText(p, 0));
    case sx::ttSingleH:
    case sx::ttSingleV:
        return line + point(c, 0) + QStringLiteral(", ") + point(c, 1) + sp + quoted(paramText(p, 0))
            + withAlignment(paramInt(p, 1));
    case sx::ttDoubleH:
    case sx::ttDoubleV:
    case sx::ttSmartH:
    case sx::ttSmartV:
        return line + point(c, 0) + QStringLiteral(", ") + point(c, 1) + sp + quoted(paramText(p, 0));
    case sx::ttAlignH:
    case sx::ttAlignV:
        return line + point(c, 0) + withAlignment(paramInt(p, 0));
    case sx::ttInterpolateH:
    case sx::ttInterpolateV:
        return line + point(c, 0) + sp + point(c, 1) + QStringLiteral(", ") + point(c, 2) + sp
            + withAlignment(paramInt(p, 0));
    case sx::ttMDeltaH:
    case sx::ttMDeltaV:
        return line + point(c, 0) + sp + QString::number(paramInt(p, 0)) + QLatin1Char('-')
            + QString::number(paramInt(p, 1)) + sp + QString::number(paramInt(p, 2));
    default:
        return line;
    }
}

// The position of a named point in the layer's engine form.
bool pointPosition(sx::Layer& engine, const QString& name, QPointF& out)
{
    sx::Node* node = nullptr;
    if (engine.findNodeByName(name.toStdString(), &node) < 0 || !node)
        return false;
    out = QPointF(node->point.x, node->point.y);
    return true;
}

} // namespace

bxTTHProgram bxLayer::tthProgram() const
{
    LayerImpl* d = layerImpl();
    return d ? d->tthProgram : bxTTHProgram();
}

void bxLayer::setTthProgram(const bxTTHProgram& program)
{
    if (LayerImpl* d = layerImpl())
        d->tthProgram = program;
}

bool bxLayer::hasTTH() const
{
    LayerImpl* d = layerImpl();
    return d && !d->tthProgram.isEmpty();
}

const sx::TrueTypeData* bxLayer::ttData() const
{
    LayerImpl* d = layerImpl();
    return d ? d->ttData.get() : nullptr;
}

bool bxLayer::hasTTData() const
{
    return ttData() != nullptr;
}

void bxLayer::setTtData(const sx::TrueTypeData* data)
{
    LayerImpl* d = layerImpl();
    if (!d)
        return;
    if (!data) {
        d->ttData.reset();
        return;
    }
    if (!d->ttData)
        d->ttData = std::make_unique<sx::TrueTypeData>();
    if (d->ttData.get() != data)
        *d->ttData = *data;
}

bool bxLayer::getTthCode(sx::Layer* layer, sx::ttInterpreter* in) const
{
    if (!layer || !in)
        return false;
    in->commands().clear();
    for (const bxTTHCommand& c : tthProgram()) {
        std::vector<int32_t> indices;
        std::vector<std::string> names;
        bool found = true;
        for (const QString& name : c.points) {
            const int index = layer->findNodeByName(name.toStdString());
            if (index < 0) {
                found = false;
                break;
            }
            indices.push_back(index);
            names.push_back(name.toStdString());
        }
        if (!found)
            continue;
        auto add = [&](int type, std::vector<int32_t> values) {
            sx::TTCommand& out = in->createCommand(type);
            out.params = indices;
            out.params.insert(out.params.end(), values.begin(), values.end());
            out.pointNames = names;
        };
        const QVariantList& p = c.params;
        if (isAlignZone(c.type)) {
            const int zone = in->zoneIndex(c.type == sx::ttAlignTop, paramText(p, 0).toStdString());
            if (zone >= 0)
                add(c.type, {zone});
            else
                add(sx::ttAlignV, {0});
        } else if (isSingle(c.type)) {
            add(c.type, {stemIndexOf(*in, c.type, paramText(p, 0)), paramInt(p, 1)});
        } else if (isStemLink(c.type)) {
            add(c.type, {stemIndexOf(*in, c.type, paramText(p, 0))});
        } else if (isMiddleDelta(c.type)) {
            add(c.type, {paramInt(p, 2), paramInt(p, 0), paramInt(p, 1)});
        } else if (isFinalDelta(c.type)) {
            const int x = paramInt(p, 2);
            const int y = paramInt(p, 3);
            if (x != 0)
                add(sx::ttFDeltaH, {x, paramInt(p, 0), paramInt(p, 1)});
            if (y != 0)
                add(sx::ttFDeltaV, {y, paramInt(p, 0), paramInt(p, 1)});
        } else {
            std::vector<int32_t> values;
            for (const QVariant& v : p)
                values.push_back(v.toInt());
            add(c.type, values);
        }
    }
    in->finishCommands();
    return true;
}

bool bxLayer::tthProgramFromSx(bxTTHProgram& program, const sx::ttInterpreter* in)
{
    program.clear();
    if (!in || in->commands().empty())
        return false;
    for (const sx::TTCommand& sc : in->commands()) {
        bxTTHCommand c;
        c.type = sc.type;
        for (const std::string& n : sc.pointNames)
            c.points << QString::fromStdString(n);
        const size_t first = size_t(sx::ttCommandPointCount(sc.type));
        auto value = [&](size_t i) { return first + i < sc.params.size() ? sc.params[first + i] : 0; };
        if (isAlignZone(sc.type)) {
            const auto& zones = in->zoneNames(sc.type == sx::ttAlignTop);
            const int zone = value(0);
            if (zone >= 0 && size_t(zone) < zones.size())
                c.params = {QString::fromStdString(zones[size_t(zone)].name)};
            else
                toAlignV(c);
        } else if (isSingle(sc.type)) {
            c.params = {stemRefOf(*in, sc.type, value(0)), value(1)};
        } else if (isStemLink(sc.type)) {
            c.params = {stemRefOf(*in, sc.type, value(0))};
        } else if (isMiddleDelta(sc.type)) {
            c.params = {value(1), value(2), value(0)};
        } else if (sc.type == sx::ttFDeltaH) {
            c.params = {value(1), value(2), value(0), 0};
        } else if (sc.type == sx::ttFDeltaV) {
            c.params = {value(1), value(2), 0, value(0)};
        } else {
            for (size_t i = first; i < sc.params.size(); ++i)
                c.params << sc.params[i];
        }
        program << c;
    }
    // An x and a y final delta of one point and ppem range are one command.
    for (int i = 0; i < program.size(); ++i) {
        bxTTHCommand& c = program[i];
        if (!isFinalDelta(c.type) || c.points.isEmpty())
            continue;
        for (int j = i + 1; j < program.size(); ++j) {
            const bxTTHCommand& later = program[j];
            if (!isFinalDelta(later.type) || later.points.value(0) != c.points[0]
                || paramInt(later.params, 0) != paramInt(c.params, 0) || paramInt(later.params, 1) != paramInt(c.params, 1))
                continue;
            if (later.type == sx::ttFDeltaV)
                c.params[3] = later.params.value(3);
            else
                c.params[2] = later.params.value(2);
            program.removeAt(j);
            break;
        }
    }
    return true;
}

QString bxLayer::getTthProgram() const
{
    QStringList lines;
    for (const bxTTHCommand& c : tthProgram())
        lines << programLine(c);
    return lines.join(QLatin1Char('\n'));
}

void bxLayer::tthRemoveCommands(bool vertical, bool horizontal)
{
    if (LayerImpl* d = layerImpl()) {
        d->tthProgram.erase(std::remove_if(d->tthProgram.begin(), d->tthProgram.end(),
                                           [&](const bxTTHCommand& c) {
                                               return sx::ttCommandIsVertical(c.type) ? vertical : horizontal;
                                           }),
                            d->tthProgram.end());
    }
}

void bxLayer::tthRemoveDeltas(bool middle, bool final)
{
    if (LayerImpl* d = layerImpl()) {
        d->tthProgram.erase(std::remove_if(d->tthProgram.begin(), d->tthProgram.end(),
                                           [&](const bxTTHCommand& c) {
                                               return (middle && isMiddleDelta(c.type)) || (final && isFinalDelta(c.type));
                                           }),
                            d->tthProgram.end());
    }
}

void bxLayer::tthFixZones(const sx::ttInterpreter* in)
{
    LayerImpl* d = layerImpl();
    if (!d || !in)
        return;
    for (bxTTHCommand& c : d->tthProgram) {
        if (!isAlignZone(c.type) || c.params.isEmpty() || c.params[0].type() == QVariant::String)
            continue;
        bool ok = false;
        const int index = c.params[0].toInt(&ok);
        const auto& zones = in->zoneNames(c.type == sx::ttAlignTop);
        if (ok && index >= 0 && size_t(index) < zones.size())
            c.params[0] = QString::fromStdString(zones[size_t(index)].name);
    }
}

namespace {

// Gives every command that chose(c) accepts the reference rename(c) asks
// for (params[0]); apply(c, value) stores a differing one. True when any
// reference changed.
template <typename Chose, typename Rename, typename Apply>
bool renameReferences(bxTTHProgram& program, Chose chose, Rename rename, Apply apply)
{
    bool changedAny = false;
    for (bxTTHCommand& c : program) {
        if (!chose(c))
            continue;
        const QString renamed = rename(c);
        if (renamed == paramText(c.params, 0))
            continue;
        apply(c, renamed);
        changedAny = true;
    }
    return changedAny;
}

} // namespace

bool bxLayer::tthRenameZones(const QMap<QString, QString>& top, const QMap<QString, QString>& bottom)
{
    LayerImpl* d = layerImpl();
    return d && renameReferences(
        d->tthProgram, [](const bxTTHCommand& c) { return isAlignZone(c.type); },
        [&](const bxTTHCommand& c) { return (c.type == sx::ttAlignTop ? top : bottom).value(paramText(c.params, 0)); },
        [](bxTTHCommand& c, const QString& renamed) {
            if (renamed.isEmpty())
                toAlignV(c);
            else
                c.params = {renamed};
        });
}

bool bxLayer::tthRenameStems(const QMap<QString, QString>& horizontal, const QMap<QString, QString>& vertical)
{
    LayerImpl* d = layerImpl();
    // Vertical commands measure horizontal stems.
    return d && renameReferences(
        d->tthProgram,
        [](const bxTTHCommand& c) { return isStemLink(c.type) && !c.params.isEmpty() && paramText(c.params, 0) != kNone; },
        [&](const bxTTHCommand& c) {
            return (sx::ttCommandIsVertical(c.type) ? horizontal : vertical).value(paramText(c.params, 0), kRound);
        },
        [](bxTTHCommand& c, const QString& renamed) { c.params[0] = renamed; });
}

void bxLayer::tthReassignZones(const sx::ttInterpreter* in, bool convertAligns)
{
    LayerImpl* d = layerImpl();
    if (!d || !in)
        return;
    sx::Layer engine;
    d->fillSxData(engine);
    for (bxTTHCommand& c : d->tthProgram) {
        QPointF at;
        if (c.points.isEmpty() || !pointPosition(engine, c.points[0], at))
            continue;
        if (isAlignZone(c.type)) {
            const bool top = c.type == sx::ttAlignTop;
            const int zone = top ? in->findTopZone(at.y()) : in->findBottomZone(at.y());
            if (zone >= 0)
                c.params = {QString::fromStdString(in->zoneNames(top)[size_t(zone)].name)};
            else
                toAlignV(c);
        } else if (convertAligns && c.type == sx::ttAlignV) {
            bool top = false;
            const int zone = in->findZone(at.y(), top);
            if (zone >= 0) {
                c.type = top ? sx::ttAlignTop : sx::ttAlignBottom;
                c.params = {QString::fromStdString(in->zoneNames(top)[size_t(zone)].name)};
            }
        }
    }
}

void bxLayer::tthReassignStems(const sx::ttInterpreter* in)
{
    LayerImpl* d = layerImpl();
    if (!d || !in)
        return;
    sx::Layer engine;
    d->fillSxData(engine);
    for (bxTTHCommand& c : d->tthProgram) {
        if (!isStemLink(c.type) || c.points.size() < 2 || paramText(c.params, 0) == kNone)
            continue;
        QPointF a;
        QPointF b;
        if (!pointPosition(engine, c.points[0], a) || !pointPosition(engine, c.points[1], b))
            continue;
        const bool horizontal = horizontalCommand(c.type);
        const int stem = in->findStem(horizontal, b.x() - a.x(), b.y() - a.y());
        const QString ref = stem >= 0 ? QString::fromStdString(in->stemNames(horizontal)[size_t(stem)].name) : kRound;
        if (c.params.isEmpty())
            c.params << ref;
        else
            c.params[0] = ref;
    }
}
