#pragma once

// bxExpression (kind 84, "Expression"): the text of a small arithmetic
// formula bound to a value of the model (a coordinate of a pin, a number
// property of a layer or package). The object keeps the text without
// blanks, the variable names the text refers to (parsed once per change of
// the text) and the evaluation state the properties processor sets: a ready
// mark and an error code. It evaluates nothing itself.

#include "model/core/Object.h"
#include "model/core/ObjectImpl.h"

#include <QHash>
#include <QString>
#include <QStringList>

class ExpressionImpl : public ObjectImpl {
public:
    static constexpr int Kind = 84;
    // The error code that means "no error".
    static constexpr int NoError = 0xFFFFFF;

    static ObjectImpl* create() { return new ExpressionImpl; }

    int type() const override { return Kind; }
    // Block form: the text under "expr" (-41), nothing for an empty text.
    void write(BlockWriter& writer) override;
    bool read(BlockReader& reader) override;
    // Legacy stream: one string.
    bool readBin(LegacyBlockReader& reader) override;

    // Stores the text without blanks and reparses the variables; reports the
    // change only when the text differs.
    void setText(const QString& text);

    QString text;
    bool ready = false;
    QStringList variables;
    int error = NoError;
};

class bxExpression : public bxObject {
public:
    bxExpression() = default;
    bxExpression(const bxObject& other) : bxObject(other) {}

    // A new expression with empty text, not ready.
    static bxExpression create();
    // A new expression with the text; ready exactly when the text is not
    // empty.
    static bxExpression create(const QString& text);
    static bool isExpression(const bxObject& object);

    ExpressionImpl* expressionImpl() const;

    QString expression() const;
    // The text with the aliases substituted; the stored text stays.
    QString expression(const QHash<QString, QString>& aliases) const;
    void setExpression(const QString& text) const;
    bool hasExpression() const;
    QStringList variables() const;
    // The variables of the alias-substituted text, parsed afresh.
    QStringList variables(const QHash<QString, QString>& aliases) const;

    bool ready() const;
    // Sets the ready mark and clears the error.
    void setReady(bool on) const;
    // Ready exactly when there is no text.
    void resetReady() const;
    bool hasError() const;
    int error() const;
    // Stores the code; the ready mark stays.
    void setError(int code) const;
    void clearError() const;
    // Exactly one variable and the text ends in "+" or "-": the processor
    // completes the text with the present distance to that variable.
    bool isNeedToComplete() const;

    // The variable names of a text, in order, duplicates kept. Numbers
    // (exponents included) are not variables, nor are names of functions
    // (followed by "(") and the parser's constants "_pi" and "_e".
    static QStringList parseVariables(const QString& text);
    // Each alias name found in the text, not preceded by ".", is replaced by
    // the alias text; the search resumes after the inserted text, so an
    // alias that contains its own name is replaced once.
    static QString substituteAliases(const QString& text, const QHash<QString, QString>& aliases);
};
