#pragma once

// StorageInfo: the context of one save, load, undo snapshot, counting pass or
// clipboard transfer, handed to every block writer and reader and to the
// objects they write and read. It numbers the objects of one write pass so
// that a repeated object is stored once and referred to afterwards, and keeps
// the objects read so far so that references can be resolved.

#include "model/core/Object.h"

#include <QBrush>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPen>
#include <QSet>
#include <QString>
#include <QStringList>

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

    // Write passes. Every context starts a pass of its own; the pass id tells
    // the objects written in it from those written under any other context or
    // pass. Ids are 64-bit and never repeat within a process, so an object
    // written long ago can never pass for one written in this pass.
    void beginWritePass();
    quint64 passStamp() const { return m_passStamp; }
    // The number the next object written in full receives (0, 1, 2 ...).
    int takeWriteIndex() { return m_nextWriteIndex++; }
    int nextWriteIndex() const { return m_nextWriteIndex; }

    // Identity map: in mode 3 objects by identity key (written objects, or
    // the live objects a snapshot is read back into); in XML reading objects
    // by their "id" attribute.
    QHash<quint64, bxObject>& objectsByKey() { return m_objectsByKey; }
    // Objects read so far, in reading order (targets of numbered references).
    QList<bxObject>& objectsRead() { return m_objectsRead; }
    // Mode 5: objects by identifier.
    QMap<QString, bxObject>& objectsById() { return m_objectsById; }

    // XML folder package (mode 1). The package writer and reader fill the
    // shared objects, href map, href file names and folder before objects
    // are written or read.
    QHash<quint64, quint32>& xmlWrittenIds() { return m_xmlWrittenIds; }
    QSet<quint64>& xmlSharedObjects() { return m_xmlShared; }
    quint32& xmlIdCounter() { return m_xmlIdCounter; }
    QHash<quint64, QString>& xmlHrefs() { return m_xmlHrefs; }
    bool xmlInlineOnce() const { return m_xmlInlineOnce; }
    void setXmlInlineOnce(bool on) { m_xmlInlineOnce = on; }
    QHash<QString, bxObject>& hrefCache() { return m_hrefCache; }
    QHash<QString, QString>& hrefFileNames() { return m_hrefFileNames; }
    // Object files being read, outermost first (a reference back into
    // them is a cycle).
    QStringList& hrefsBeingRead() { return m_hrefsBeingRead; }
    const QString& folder() const { return m_folder; }
    void setFolder(const QString& folder) { m_folder = folder; }

    // String table: ids 0, 1, 2 ... in order of first use.
    void internString(const QString& text);
    // Stores the pair both ways, replacing earlier entries of either.
    void registerString(int id, const QString& text);
    int stringId(const QString& text) const { return m_stringIds.value(text, -1); }
    QString stringById(int id) const { return m_strings.value(id); }
    // Objects that have a name write it as its index in the string table
    // ("nameIx") instead of the text, where the table holds it.
    bool namesAsIndexes() const { return m_namesAsIndexes; }
    void setNamesAsIndexes(bool on) { m_namesAsIndexes = on; }

    // Style tables of a package write (filled by ShapesPropsCounter::count).
    QList<QPen>& pens() { return m_pens; }
    QList<QBrush>& brushes() { return m_brushes; }
    QList<QColor>& colors() { return m_colors; }

    // Undo snapshots: images kept by value under a key, so a snapshot of
    // image data holds the key instead of encoded bytes.
    QHash<quint64, QImage>& images() { return m_images; }

    // Saves: history-capable objects accept their current history state at
    // the end of their write.
    bool acceptHistory() const { return m_acceptHistory; }
    void setAcceptHistory(bool on) { m_acceptHistory = on; }
    // Objects read are marked as modified (workspace reading).
    bool markModified() const { return m_markModified; }
    void setMarkModified(bool on) { m_markModified = on; }
    // What a read left out, and why (a reference cycle, say).
    QStringList& readMessages() { return m_readMessages; }

    // Packed contour nodes read stay packed until first used (package
    // reading sets it; the contour decodes at once otherwise).
    bool deferNodeDecoding() const { return m_deferNodeDecoding; }
    void setDeferNodeDecoding(bool on) { m_deferNodeDecoding = on; }
    // The package reader's entry: takes the version from the file header
    // (a JSON package has none and counts as the current one) and lets the
    // packed nodes of JSON packages and of binary packages of the block
    // generation (versions 6 to 8) stay packed until used.
    void beginPackageRead(int fileVersion);
    static bool packageDefersNodeDecoding(int mode, int fileVersion);

    // Set while an undo snapshot is read back.
    bool readingHistory() const { return m_readingHistory; }
    void setReadingHistory(bool on) { m_readingHistory = on; }

private:
    int m_mode;
    int m_formatVersion = 8;
    bool m_deferNodeDecoding = false;
    double m_decimals = 2.0;
    quint64 m_passStamp = 0;
    int m_nextWriteIndex = 0;
    QHash<quint64, bxObject> m_objectsByKey;
    QList<bxObject> m_objectsRead;
    QMap<QString, bxObject> m_objectsById;
    QHash<quint64, quint32> m_xmlWrittenIds;
    QSet<quint64> m_xmlShared;
    quint32 m_xmlIdCounter = 0;
    QHash<quint64, QString> m_xmlHrefs;
    bool m_xmlInlineOnce = false;
    QHash<QString, bxObject> m_hrefCache;
    QHash<QString, QString> m_hrefFileNames;
    QStringList m_hrefsBeingRead;
    QString m_folder;
    QHash<int, QString> m_strings;
    QHash<QString, int> m_stringIds;
    int m_stringCounter = -1;
    bool m_namesAsIndexes = false;
    QList<QPen> m_pens;
    QList<QBrush> m_brushes;
    QList<QColor> m_colors;
    QHash<quint64, QImage> m_images;
    bool m_acceptHistory = false;
    bool m_markModified = false;
    bool m_readingHistory = false;
    QStringList m_readMessages;
};
