#include "model/core/PropertiesProcessor.h"

#include "model/core/ExpressionParser.h"
#include "model/workspace/Preferences.h"

#include <QSet>
#include <QTextStream>

namespace {

// The cell of an entry for a pass.
double* entryCell(PropertyEntry* entry, bool yPass)
{
    if (!entry)
        return nullptr;
    if (entry->kind == PropertyEntry::Number)
        return &entry->value;
    return yPass ? &entry->point.ry() : &entry->point.rx();
}

// Clears the entry's in-evaluation mark when its evaluation ends, however
// it ends.
struct EvaluationMark {
    explicit EvaluationMark(PropertyEntry* e) : entry(e) { entry->inEvaluation = true; }
    ~EvaluationMark() { entry->inEvaluation = false; }
    PropertyEntry* entry;
};

} // namespace

bxExpression entryExpression(const PropertyEntry& entry, bool yPass)
{
    if (entry.kind == PropertyEntry::Number)
        return bxPropertyDouble(entry.property).expression();
    const bxPropertyPoint point(entry.property);
    return yPass ? point.expressionY() : point.expressionX();
}

PropertiesProcessorImpl::PropertiesProcessorImpl() : m_alive(std::make_shared<int>(0)) {}

PropertiesProcessorImpl::~PropertiesProcessorImpl()
{
    clearEntries();
}

void PropertiesProcessorImpl::clearEntries()
{
    for (PropertyEntry* e : qAsConst(m_entries)) {
        if (e->property.impl())
            independed(e->property.impl());
        delete e;
    }
    m_entries.clear();
}

void PropertiesProcessorImpl::release()
{
    clearEntries();
    ObjectImpl::release();
}

bool PropertiesProcessorImpl::update()
{
    if (bxPreferences::noParameters())
        return true;
    refreshEntries();
    process();
    process();
    return true;
}

PropertiesProcessorImpl* PropertiesProcessorImpl::topProcessor() const
{
    return m_topAlive.expired() ? nullptr : m_top;
}

void PropertiesProcessorImpl::prepareData(PropertiesProcessorImpl* top, const QTransform& transform)
{
    m_top = top == this ? nullptr : top;
    m_topAlive = m_top ? std::weak_ptr<int>(m_top->m_alive) : std::weak_ptr<int>();
    m_transform = transform;
    gatherProperties();
}

const PropertiesMap& PropertiesProcessorImpl::properties()
{
    if (m_entries.isEmpty())
        gatherProperties();
    return m_entries;
}

void PropertiesProcessorImpl::collectProperties(const QList<bxObject>& objects, const QTransform& transform)
{
    for (const bxObject& object : objects) {
        const int kind = object.impl() ? object.impl()->type() : -1;
        if (kind == bxPropertyDouble::kKind) {
            const bxPropertyDouble property(object);
            const QString key = property.qualifiedName();
            auto* entry = new PropertyEntry;
            entry->kind = PropertyEntry::Number;
            entry->property = property;
            entry->value = property.value();
            delete m_entries.value(key, nullptr);
            m_entries.insert(key, entry);
            depended(object.impl());
        } else if (kind == bxPropertyPoint::kKind) {
            bxPropertyPoint property(object);
            const QPointF point = transform.map(property.point());
            QString key = property.name();
            if (key.startsWith(QLatin1Char('_'))) {
                // A latch: both coordinates follow the property named like it
                // without the underscore.
                const QString target = key.mid(1);
                property.setExpressionX(target);
                property.setExpressionY(target);
            } else {
                key = property.qualifiedName();
            }
            PropertyEntry* entry = m_entries.value(key, nullptr);
            if (!entry) {
                entry = new PropertyEntry;
                entry->kind = PropertyEntry::Point;
                entry->point = point;
                m_entries.insert(key, entry);
            }
            entry->property = property;
            entry->transform = transform;
            depended(object.impl());
        }
    }
}

PropertiesMap PropertiesProcessorImpl::variableMap() const
{
    PropertiesMap map = m_entries;
    QSet<const PropertiesProcessorImpl*> seen{this};
    for (const PropertiesProcessorImpl* p = topProcessor(); p && !seen.contains(p); p = p->topProcessor()) {
        seen.insert(p);
        for (auto it = p->m_entries.constBegin(); it != p->m_entries.constEnd(); ++it)
            map.insert(it.key(), it.value());
    }
    return map;
}

void PropertiesProcessorImpl::refreshEntries()
{
    for (PropertyEntry* e : qAsConst(m_entries)) {
        e->inEvaluation = false;
        e->changed = false;
        if (e->kind == PropertyEntry::Point) {
            const bxPropertyPoint property(e->property);
            property.expressionX().resetReady();
            property.expressionY().resetReady();
            if (property.isChanged())
                e->point = e->transform.map(property.point());
        } else {
            const bxPropertyDouble property(e->property);
            property.expression().resetReady();
            if (property.isChanged())
                e->value = property.value();
        }
    }
}

bool PropertiesProcessorImpl::process()
{
    const PropertiesMap variables = variableMap();
    if (m_entries.isEmpty())
        return true;
    evaluatePass(true, variables);
    evaluatePass(false, variables);
    afterProcess();
    for (PropertyEntry* e : qAsConst(m_entries)) {
        if (!e->changed)
            continue;
        if (e->kind == PropertyEntry::Number)
            bxPropertyDouble(e->property).setValue(e->value);
        else
            bxPropertyPoint(e->property).setPoint(e->transform.inverted().map(e->point));
    }
    return true;
}

bool PropertiesProcessorImpl::evaluatePass(bool yPass, const PropertiesMap& variables)
{
    expressionparser::beginPass([&variables, yPass](const QString& name) {
        return entryCell(variables.value(name, nullptr), yPass);
    });
    bool ok = true;
    for (PropertyEntry* e : qAsConst(m_entries))
        ok = evaluate(e, yPass, variables) && ok;
    return ok;
}

bool PropertiesProcessorImpl::evaluate(PropertyEntry* entry, bool yPass, const PropertiesMap& variables)
{
    const bxExpression expression = entryExpression(*entry, yPass);
    if (!expression.hasExpression())
        return true;
    if (entry->inEvaluation) {
        expression.setError(ErrorCycle);
        return false;
    }
    if (expression.ready())
        return true;
    EvaluationMark mark(entry);
    double* cell = entryCell(entry, yPass);

    if (expression.isNeedToComplete()) {
        // "name+" keeps the entry at its present distance from name.
        PropertyEntry* ref = variables.value(expression.variables().first(), nullptr);
        if (!ref) {
            expression.setError(ErrorNotFound);
            return false;
        }
        const double d = *cell - *entryCell(ref, yPass);
        QString text = expression.expression();
        text.chop(1);
        if (d > 0)
            text = QStringLiteral("%1+%2").arg(text, QString::number(d, 'g', 6));
        else if (d < 0)
            text = QStringLiteral("%1-%2").arg(text, QString::number(-d, 'g', 6));
        expression.setExpression(text);
    }

    const QStringList names = expression.variables();
    for (const QString& name : names) {
        PropertyEntry* ref = variables.value(name, nullptr);
        if (!ref) {
            expression.setError(ErrorNotFound);
            return false;
        }
        if (!evaluate(ref, yPass, variables)) {
            if (entryExpression(*ref, yPass).error() == ErrorCycle)
                expression.setError(ErrorCycle);
            return false;
        }
    }
    entry->inEvaluation = false;
    expression.clearError();

    double result = 0;
    int error = 0;
    if (!expressionparser::evaluate(expression.expression(), result, error)) {
        expression.setError(error == expressionparser::UnknownName ? int(ErrorNotFound) : error);
        return false;
    }
    if (!(result == *cell)) {
        *cell = result;
        entry->changed = true;
    }
    expression.setReady(true);
    return true;
}

bool PropertiesProcessorImpl::hasChanges() const
{
    if (bxPreferences::noParameters())
        return false;
    for (const PropertyEntry* e : m_entries)
        if (e->changed)
            return true;
    return false;
}

void PropertiesProcessorImpl::bindProperies(bool cap)
{
    const PropertiesMap variables = variableMap();
    for (PropertyEntry* e : qAsConst(m_entries)) {
        QStringList names;
        bool bound = false;
        if (e->kind == PropertyEntry::Point) {
            const bxPropertyPoint property(e->property);
            names = property.expressionX().variables() + property.expressionY().variables();
            bound = property.hasExpression();
        } else {
            const bxExpression expression = bxPropertyDouble(e->property).expression();
            names = expression.variables();
            bound = expression.hasExpression();
        }
        if (!bound)
            continue;
        for (const QString& name : qAsConst(names)) {
            const PropertyEntry* ref = variables.value(name, nullptr);
            if (!ref)
                continue;
            m_notifier.depended(ref->property);
            if (!cap)
                e->property.depended(m_notifier);
        }
    }
}

void PropertiesProcessorImpl::unbindProperties()
{
    m_notifier.independedAll();
}

QString PropertiesProcessorImpl::debugParams(const QString& title) const
{
    QString text;
    QTextStream out(&text);
    if (!title.isEmpty())
        out << title << '\n';
    for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it) {
        const PropertyEntry* e = it.value();
        out << it.key() << ": ";
        if (e->kind == PropertyEntry::Number)
            out << e->value << " = " << entryExpression(*e, true).expression();
        else
            out << '(' << e->point.x() << ", " << e->point.y() << ") x = " << entryExpression(*e, false).expression()
                << " y = " << entryExpression(*e, true).expression();
        out << '\n';
    }
    return text;
}

QString PropertiesProcessorImpl::errorToStr(int code)
{
    switch (code) {
    case ErrorCycle:
        return QStringLiteral("expression is cycled");
    case ErrorNotFound:
        return QStringLiteral("variable not found");
    default:
        return code < 0 ? QStringLiteral("undefined error") : expressionparser::errorMessage(code);
    }
}

void OwnedPropertiesProcessorImpl::setOwner(ObjectImpl* owner)
{
    m_owner.reset();
    if (owner) {
        m_owner.setImplPointer(owner);
        m_owner.setWeak(true);
    }
}

void OwnedPropertiesProcessorImpl::release()
{
    PropertiesProcessorImpl::release();
    setOwner(nullptr);
}

ObjectImpl* OwnedPropertiesProcessorImpl::owner() const
{
    return m_owner.isValid() ? m_owner.impl() : nullptr;
}

void OwnedPropertiesProcessorImpl::gatherProperties()
{
    clearEntries();
    QList<bxObject> list;
    if (ObjectImpl* o = owner())
        o->getProperties(list);
    collectProperties(list, transform());
}

PropertiesProcessorImpl* bxPropertiesProcessor::processorImpl() const
{
    return isNull() ? nullptr : dynamic_cast<PropertiesProcessorImpl*>(impl());
}

void bxPropertiesProcessor::prepareData(const bxPropertiesProcessor& top, const QTransform& transform) const
{
    if (PropertiesProcessorImpl* p = processorImpl())
        p->prepareData(top.processorImpl(), transform);
}

PropertiesMap bxPropertiesProcessor::properties() const
{
    PropertiesProcessorImpl* p = processorImpl();
    return p ? p->properties() : PropertiesMap();
}

bool bxPropertiesProcessor::process() const
{
    PropertiesProcessorImpl* p = processorImpl();
    return p && p->process();
}

void bxPropertiesProcessor::processActive() const
{
    if (PropertiesProcessorImpl* p = processorImpl())
        p->processActive();
}

void bxPropertiesProcessor::bindProperies(bool cap) const
{
    if (PropertiesProcessorImpl* p = processorImpl())
        p->bindProperies(cap);
}

void bxPropertiesProcessor::unbindProperties() const
{
    if (PropertiesProcessorImpl* p = processorImpl())
        p->unbindProperties();
}

bool bxPropertiesProcessor::hasChanges() const
{
    const PropertiesProcessorImpl* p = processorImpl();
    return p && p->hasChanges();
}

bxNotifier bxPropertiesProcessor::propertyNotifier() const
{
    const PropertiesProcessorImpl* p = processorImpl();
    return p ? p->notifier() : bxNotifier();
}
