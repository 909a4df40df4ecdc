#pragma once

// Common base of the block writers and readers.
#include <QtGlobal>

class DataBlock {
public:
    DataBlock() = default;

protected:
    // A one-byte member cleared by both constructors; the block operations
    // do not depend on it.
    quint8 m_dataBlockFlag = 0;
};
