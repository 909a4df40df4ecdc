#include "model/workspace/StorageInfo.h"

#include <atomic>

namespace {

// Process-wide source of write-pass ids. Writer threads make contexts of
// their own, hence atomic. 64 bits never wrap in practice, so no pass can
// take the id of an earlier one; 0 marks "never written".
quint64 nextPassStamp()
{
    static std::atomic<quint64> counter{0};
    return ++counter;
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

bool StorageInfo::packageDefersNodeDecoding(int mode, int fileVersion)
{
    if (mode == ModeJson)
        return true;
    return mode == ModePackage && fileVersion >= 6 && fileVersion <= 8;
}

void StorageInfo::beginPackageRead(int fileVersion)
{
    if (m_mode == ModeJson)
        fileVersion = 8;
    m_formatVersion = fileVersion;
    m_deferNodeDecoding = packageDefersNodeDecoding(m_mode, fileVersion);
}

void StorageInfo::beginWritePass()
{
    m_objectsByKey.clear();
    m_objectsById.clear();
    m_passStamp = nextPassStamp();
    // The first object of the pass gets number 0 (readers reject -1).
    m_nextWriteIndex = 0;
    // A restarted counter over old entries would hand out ids that are taken.
    m_strings.clear();
    m_stringIds.clear();
    m_stringCounter = -1;
}

void StorageInfo::internString(const QString& text)
{
    if (m_stringIds.contains(text))
        return;
    ++m_stringCounter;
    registerString(m_stringCounter, text);
}

void StorageInfo::registerString(int id, const QString& text)
{
    const auto oldText = m_strings.constFind(id);
    if (oldText != m_strings.constEnd() && oldText.value() != text)
        m_stringIds.remove(oldText.value());
    const auto oldId = m_stringIds.constFind(text);
    if (oldId != m_stringIds.constEnd() && oldId.value() != id)
        m_strings.remove(oldId.value());
    m_strings.insert(id, text);
    m_stringIds.insert(text, id);
}
