#include "model/core/Expression.h"

#include "model/core/Model.h"
#include "model/formats/BlockReader.h"
#include "model/formats/BlockTagIds.h"
#include "model/formats/BlockWriter.h"
#include "model/formats/LegacyBlockReader.h"

namespace {

const bool kRegistered = (bxModel::registerKind(ExpressionImpl::Kind, &ExpressionImpl::create), true);


// Characters that separate the names of a formula: the arithmetic and
// comparison operators of the parser, brackets, the argument separator and
// white space.
bool isSeparator(QChar c)
{
    switch (c.unicode()) {
    case '(': case ')': case '/': case '*': case '-': case '+': case '^': case ',': case '<':
    case '>': case '=': case '!': case '&': case '|': case '?': case ':':
        return true;
    default:
        return c.isSpace();
    }
}

// A number up to its exponent letter ("2.5e", ".5E"): a sign that follows
// belongs to the exponent.
bool isOpenExponent(const QString& token)
{
    if (token.size() < 2)
        return false;
    const QChar last = token.at(token.size() - 1);
    if (last != QLatin1Char('e') && last != QLatin1Char('E'))
        return false;
    bool ok = false;
    token.left(token.size() - 1).toDouble(&ok);
    return ok;
}

} // namespace

void ExpressionImpl::setText(const QString& value)
{
    QString stripped = value;
    stripped.remove(QLatin1Char(' '));
    if (stripped == text)
        return;
    text = stripped;
    variables = bxExpression::parseVariables(text);
    changed();
}

void ExpressionImpl::write(BlockWriter& writer)
{
    writer.writeString(TagExpr, text, QString());
}

bool ExpressionImpl::read(BlockReader& reader)
{
    int tag = 0;
    while (reader.nextTag(tag)) {
        if (tag != TagExpr)
            return false;  // the binary form cannot pass over an unknown field
        QString value;
        reader.readString(value);
        setText(value);
    }
    return true;
}

bool ExpressionImpl::readBin(LegacyBlockReader& reader)
{
    setText(reader.readString());
    return !reader.failed();
}

bxExpression bxExpression::create()
{
    return bxExpression(bxObject(new ExpressionImpl));
}

bxExpression bxExpression::create(const QString& text)
{
    auto* impl = new ExpressionImpl;
    bxExpression e{bxObject(impl)};
    impl->setText(text);
    impl->ready = !impl->text.isEmpty();
    return e;
}

bool bxExpression::isExpression(const bxObject& object)
{
    return object.isValid() && object.type() == ExpressionImpl::Kind;
}

ExpressionImpl* bxExpression::expressionImpl() const
{
    return isExpression(*this) ? static_cast<ExpressionImpl*>(impl()) : nullptr;
}

QString bxExpression::expression() const
{
    const ExpressionImpl* e = expressionImpl();
    return e ? e->text : QString();
}

QString bxExpression::expression(const QHash<QString, QString>& aliases) const
{
    return substituteAliases(expression(), aliases);
}

void bxExpression::setExpression(const QString& text) const
{
    if (ExpressionImpl* e = expressionImpl())
        e->setText(text);
}

bool bxExpression::hasExpression() const
{
    return !expression().isEmpty();
}

QStringList bxExpression::variables() const
{
    const ExpressionImpl* e = expressionImpl();
    return e ? e->variables : QStringList();
}

QStringList bxExpression::variables(const QHash<QString, QString>& aliases) const
{
    return parseVariables(expression(aliases));
}

bool bxExpression::ready() const
{
    const ExpressionImpl* e = expressionImpl();
    return e && e->ready;
}

void bxExpression::setReady(bool on) const
{
    if (ExpressionImpl* e = expressionImpl()) {
        e->ready = on;
        e->error = ExpressionImpl::NoError;
    }
}

void bxExpression::resetReady() const
{
    setReady(!hasExpression());
}

bool bxExpression::hasError() const
{
    return error() != ExpressionImpl::NoError;
}

int bxExpression::error() const
{
    const ExpressionImpl* e = expressionImpl();
    return e ? e->error : ExpressionImpl::NoError;
}

void bxExpression::setError(int code) const
{
    if (ExpressionImpl* e = expressionImpl())
        e->error = code;
}

void bxExpression::clearError() const
{
    setError(ExpressionImpl::NoError);
}

bool bxExpression::isNeedToComplete() const
{
    const ExpressionImpl* e = expressionImpl();
    if (!e || e->variables.size() != 1 || e->text.isEmpty())
        return false;
    const QChar last = e->text.at(e->text.size() - 1);
    return last == QLatin1Char('+') || last == QLatin1Char('-');
}

QStringList bxExpression::parseVariables(const QString& text)
{
    QStringList names;
    const int n = text.size();
    int i = 0;
    while (i < n) {
        if (isSeparator(text.at(i))) {
            ++i;
            continue;
        }
        QString token;
        while (i < n) {
            const QChar c = text.at(i);
            if (isSeparator(c)) {
                // The sign of an exponent continues the number.
                if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && isOpenExponent(token)) {
                    token.append(c);
                    ++i;
                    continue;
                }
                break;
            }
            token.append(c);
            ++i;
        }
        bool isNumber = false;
        token.toDouble(&isNumber);
        if (isNumber || token == QLatin1String("_pi") || token == QLatin1String("_e"))
            continue;
        int next = i;
        while (next < n && text.at(next).isSpace())
            ++next;
        if (next < n && text.at(next) == QLatin1Char('('))
            continue;  // a function of the parser
        names.append(token);
    }
    return names;
}

QString bxExpression::substituteAliases(const QString& text, const QHash<QString, QString>& aliases)
{
    QString out = text;
    for (auto it = aliases.constBegin(); it != aliases.constEnd(); ++it) {
        const QString& name = it.key();
        if (name.isEmpty())
            continue;
        int p = out.indexOf(name, 0, Qt::CaseSensitive);
        while (p >= 0) {
            if (p == 0 || out.at(p - 1) != QLatin1Char('.')) {
                out.replace(p, name.size(), it.value());
                p += it.value().size();
            } else {
                p += 1;
            }
            p = out.indexOf(name, p, Qt::CaseSensitive);
        }
    }
    return out;
}
