#pragma once

// StorageInfo: the context of one save, load, undo snapshot, counting pass or
// clipboard transfer, handed to every block writer and reader and to the
// objects they write and read. It numbers the objects of one write pass so
// that a repeated object is stored once and referred to afterwards, and keeps
// the objects read so far so that references can be resolved.

#include "model/core/Object.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <exception>

class StorageInfo {
public:
    enum Mode {
        ModePlain = 0,      // a plain context
        ModeFolder = 1,     // .tqx folder package
        ModePackage = 2,    // .tqc package file
        ModeSnapshot = 3,   // in-memory undo snapshot or counting pass
        ModeClipboard = 4,  // glyphs on the clipboard
        ModeJson = 5,       // .tqj package file
    };

    enum BlockParserExceptionCode {
        ObjectRefused = 0,    // the object refused its data (or a block without tags)
        NoBlock = 1,          // no block where an object was expected
        BadObjectHeader = 2,  // first field neither "objectType" nor "href"
        NotAGlyph = 3,        // an entry of an older glyph list that is not a glyph
        UnknownType = 4,      // the type is unknown to the object factory
        UnknownClassTag = 7,  // an unknown tag in an older class block
        BadReference = 8,     // a reference out of range or unknown
    };

    class BlockParserException : public std::exception {
    public:
        explicit BlockParserException(BlockParserExceptionCode code) : m_code(code) {}
        BlockParserExceptionCode code() const { return m_code; }
        const char* what() const noexcept override;

    private:
        BlockParserExceptionCode m_code;
    };

    explicit StorageInfo(int mode = ModePlain);
    ~StorageInfo();
    StorageInfo(const StorageInfo&) = delete;
    StorageInfo& operator=(const StorageInfo&) = delete;

    int mode() const { return m_mode; }

    // Format version of the file being read or written (8 by default).
    int formatVersion() const { return m_formatVersion; }
    void setFormatVersion(int version) { m_formatVersion = version; }

    // Decimals of reals in the text forms (2 by default).
    double decimals() const { return m_decimals; }
    void setDecimals(double decimals) { m_decimals = decimals; }

    // Write passes. Every context starts a pass of its own; the stamp tells
    // the objects written in it from those written under any other context.
    void beginWritePass();
    quint32 passStamp() const { return m_passStamp; }
    // The number the next object written in full receives (0, 1, 2 ...).
    int takeWriteIndex() { return m_nextWriteIndex++; }

    // Mode 3: objects by identity key (written objects, or the live objects
    // a snapshot is read back into).
    QHash<quint64, bxObject>& objectsByKey() { return m_objectsByKey; }
    // Objects read so far, in reading order (targets of numbered references).
    QList<bxObject>& objectsRead() { return m_objectsRead; }
    // Mode 5: objects by identifier.
    QMap<QString, bxObject>& objectsById() { return m_objectsById; }

private:
    int m_mode;
    int m_formatVersion = 8;
    double m_decimals = 2.0;
    quint32 m_passStamp = 0;
    int m_nextWriteIndex = 0;
    QHash<quint64, bxObject> m_objectsByKey;
    QList<bxObject> m_objectsRead;
    QMap<QString, bxObject> m_objectsById;
};
