#include "model/core/ExpressionParser.h"

#include <muParser.h>

#include <limits>

namespace expressionparser {
namespace {

struct PassState {
    Resolver resolver;
    // The cell of names the resolver does not know: the parser needs an
    // address for every name it meets, and an evaluation that used this one
    // fails.
    double unknownCell = std::numeric_limits<double>::quiet_NaN();
};

PassState& pass()
{
    static PassState state;
    return state;
}

double* resolve(const mu::char_type* name, void* data)
{
    auto* state = static_cast<PassState*>(data);
    double* cell = state->resolver ? state->resolver(QString::fromLatin1(name)) : nullptr;
    return cell ? cell : &state->unknownCell;
}

mu::Parser& parser()
{
    static mu::Parser instance;
    static const bool named =
        (instance.DefineNameChars(".0123456789_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"), true);
    Q_UNUSED(named)
    return instance;
}

} // namespace

void beginPass(Resolver resolver)
{
    mu::Parser& p = parser();
    p.ClearVar();
    pass().resolver = std::move(resolver);
    p.SetVarFactory(&resolve, &pass());
}

bool evaluate(const QString& text, double& result, int& error)
{
    mu::Parser& p = parser();
    try {
        p.SetExpr(text.toStdString());
        const double value = p.Eval();
        const mu::varmap_type used = p.GetUsedVar();
        for (const auto& v : used) {
            if (v.second == &pass().unknownCell) {
                error = UnknownName;
                return false;
            }
        }
        result = value;
        return true;
    } catch (const mu::Parser::exception_type& e) {
        error = int(e.GetCode());
    } catch (...) {
        error = OtherFailure;
    }
    return false;
}

QString errorMessage(int code)
{
    if (code < 0 || code >= int(mu::ecCOUNT))
        return QString();
    return QString::fromStdString(mu::ParserError(mu::EErrorCodes(code)).GetMsg());
}

} // namespace expressionparser
