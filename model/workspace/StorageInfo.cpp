#include "model/workspace/StorageInfo.h"

#include <atomic>

namespace {

// Process-wide source of write-pass stamps. Writer threads make contexts of
// their own, hence atomic; 0 is never handed out (it marks "never written").
quint32 nextPassStamp()
{
    static std::atomic<quint32> counter{0};
    quint32 stamp = ++counter;
    while (stamp == 0)
        stamp = ++counter;
    return stamp;
}

} // namespace

const char* StorageInfo::BlockParserException::what() const noexcept
{
    switch (m_code) {
    case ObjectRefused: return "object refused its data";
    case NoBlock: return "no block where an object was expected";
    case BadObjectHeader: return "object block starts with neither objectType nor href";
    case NotAGlyph: return "entry of a glyph list is not a glyph";
    case UnknownType: return "unknown object type";
    case UnknownClassTag: return "unknown tag in a class block";
    case BadReference: return "object reference out of range";
    }
    return "block parser error";
}

StorageInfo::StorageInfo(int mode)
    : m_mode(mode)
    , m_passStamp(nextPassStamp())
{
}

StorageInfo::~StorageInfo() = default;

void StorageInfo::beginWritePass()
{
    m_objectsByKey.clear();
    m_passStamp = nextPassStamp();
    m_nextWriteIndex = 0;
}
