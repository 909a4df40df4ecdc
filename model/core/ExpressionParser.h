#pragma once

// The one muParser object of the process. Names may hold "." besides the
// library's name characters, so that a prefixed property name ("S.top") is a
// single variable. Variables are resolved by a callback that answers the
// address of a value cell; the parser reads the cells when it evaluates.
//
// Main thread only.

#include <QString>

#include <functional>

namespace expressionparser {

// Answers the cell of a variable name, or null for an unknown name.
using Resolver = std::function<double*(const QString& name)>;

enum : int {
    // A name the resolver did not know.
    UnknownName = -2,
    // A failure of the library other than a parse error.
    OtherFailure = -3,
};

// Forgets the variables bound so far and installs the resolver for the names
// met from now on (one evaluation pass).
void beginPass(Resolver resolver);
// Evaluates the text. On failure answers false with the library's error
// code (0 and above), UnknownName or OtherFailure.
bool evaluate(const QString& text, double& result, int& error);
// The library's message for one of its error codes.
QString errorMessage(int code);

} // namespace expressionparser
