#pragma once

// The token reader of the JSON block form (workspace files): it cuts the
// text into tokens as it goes, without building a document, keeps a stack of
// the open containers and hands out members in the order of the text. It
// supplies the "objectType" the writer leaves out, records the id text of
// every object read and turns an "href" with an id text into the index of
// that object among the objects read so far.
//
// Problems are collected as messages (hasErrors / errors); reading goes on.

#include "model/formats/BlockReader.h"

#include <QHash>
#include <QVector>

#include <deque>

class QDataStream;
class QIODevice;

class BlockReaderJSON : public BlockReader {
public:
    BlockReaderJSON(QDataStream& stream, StorageInfo* storage);
    BlockReaderJSON(QIODevice* device, StorageInfo* storage);

    bool nextTag(int& tag) override;
    bool nextTagName(QString& name) override;
    void readColor(QColor& color) override;
    void readPoint(QPointF& point) override;
    void readRect(QRectF& rect) override;
    void readBytes(QByteArray& bytes) override;
    void readString(QString& text) override;
    void readBool(bool& value) override;
    void readUInt64(quint64& value) override;
    void readUShort(quint16& value) override;
    void readShort(qint16& value) override;
    void readChar(char& value) override;
    void readUChar(uchar& value) override;
    void readUInt(quint32& value) override;
    void readInt(qint32& value) override;
    void readDouble(double& value) override;
    void readUtf8String(QString& text) override;
    bool readImage(QImage& image) override;
    void readData(QByteArray& bytes) override;
    int readTagId() override;
    bool enterBlock() override;
    void leaveBlock() override;
    bool atEnd() override;
    int progress() override;
    bool enterArray() override;
    void leaveArray() override;
    void reportErrorContext() override;

    struct Token {
        enum Kind { None, Open, Close, OpenArray, CloseArray, Key, String, Bare };
        Kind kind = None;
        QString text;
        bool isMarker() const { return kind == Open || kind == Close || kind == OpenArray || kind == CloseArray; }
    };

private:
    enum ContainerKind { ObjectKind = 0, ArrayKind = 1, ObjectElementKind = 2, WrapperKind = 3 };
    struct Container {
        int kind;
        int tag;
    };

    // Tokenizer.
    bool ensureTokens(size_t count);
    void cutTokens(size_t wanted);
    void finishQuoted();
    void finishBare();
    void pushToken(Token::Kind kind, const QString& text);

    // The token step: takes the next token and keeps the container stack.
    Token takeToken();
    const Token* peekToken(size_t ahead = 0);
    void pushFront(Token::Kind kind, const QString& text);

    // A value for a read operation (one token, or a whole container, which
    // gives an empty text).
    Token takeValue();
    qint64 takeInteger();
    void skipValue();
    // Leaves one-member wrapper objects whose value has been read.
    void closeWrappers();

    QIODevice* m_device;
    std::deque<Token> m_tokens;
    QVector<Container> m_containers;
    QHash<QString, int> m_idIndex;
    bool m_valuePending = false;  // a key was handed out and its value not read

    // Tokenizer state between reads.
    QByteArray m_quoted;
    QByteArray m_bare;
    bool m_inQuote = false;
    bool m_escape = false;
    bool m_haveQuoted = false;  // a finished quoted text waits for ':' or not
    bool m_eof = false;
};
