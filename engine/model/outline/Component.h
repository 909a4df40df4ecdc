#pragma once

#include <iosfwd>
#include <string>

#include "engine/model/base/Matrix.h"

namespace sx {

// A reference to another glyph, by name, drawn through a transform.
struct Component {
    std::string baseGlyph;
    Matrix matrix;
    // The composite takes its advance from this component's glyph (TrueType's
    // use-my-metrics flag); the writer keeps it only while the advances agree.
    bool useMyMetrics = false;

    Component() = default;
    explicit Component(const std::string& baseGlyph_, const Matrix& matrix_ = Matrix())
        : baseGlyph(baseGlyph_), matrix(matrix_) {}

    // "<component link=\"base\" />", or with a matrix element inside when
    // the matrix is not the identity.
    std::ostream& writeXml(std::ostream& out) const;
};

} // namespace sx
