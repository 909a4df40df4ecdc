#include "model/formats/BlockReaderJSON.h"

#include "model/formats/BlockTagIds.h"
#include "model/formats/BlockTags.h"
#include "model/formats/ImageBytes.h"
#include "model/formats/JsonText.h"
#include "model/workspace/StorageInfo.h"

#include <QDataStream>
#include <QIODevice>
#include <QImage>

namespace {

constexpr size_t kTokensAhead = 1000;
constexpr int kChunkSize = 4096;

bool isBlank(char c)
{
    // Carriage returns count as blanks too, so text saved with CR LF line
    // ends reads like text saved with LF.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

BlockReaderJSON::BlockReaderJSON(QDataStream& stream, StorageInfo* storage)
    : BlockReaderJSON(stream.device(), storage)
{
}

BlockReaderJSON::BlockReaderJSON(QIODevice* device, StorageInfo* storage)
    : BlockReader(storage)
    , m_device(device)
{
}

// ---- tokenizer ---------------------------------------------------------

void BlockReaderJSON::pushToken(Token::Kind kind, const QString& text)
{
    m_tokens.push_back(Token{kind, text});
}

void BlockReaderJSON::finishQuoted()
{
    // A quoted text not followed by ':' is a value.
    if (m_haveQuoted) {
        pushToken(Token::String, jsontext::unescaped(m_quoted));
        m_haveQuoted = false;
    }
}

void BlockReaderJSON::finishBare()
{
    if (!m_bare.isEmpty()) {
        pushToken(Token::Bare, QString::fromUtf8(m_bare));
        m_bare.clear();
    }
}

void BlockReaderJSON::cutTokens(size_t wanted)
{
    char chunk[kChunkSize];
    while (!m_eof && m_tokens.size() < wanted) {
        const qint64 got = m_device ? m_device->read(chunk, kChunkSize) : -1;
        if (got <= 0) {
            m_eof = true;
            if (m_inQuote) {  // unterminated text: keep what there is
                m_inQuote = false;
                m_haveQuoted = true;
            }
            finishQuoted();
            finishBare();
            break;
        }
        for (qint64 i = 0; i < got; ++i) {
            const char c = chunk[i];
            if (m_inQuote) {
                if (m_escape) {
                    m_escape = false;
                } else if (c == '\\') {
                    m_escape = true;
                } else if (c == '"') {
                    m_inQuote = false;
                    m_haveQuoted = true;
                    continue;
                }
                m_quoted += c;
                continue;
            }
            if (m_haveQuoted) {
                if (isBlank(c))
                    continue;
                if (c == ':') {
                    pushToken(Token::Key, jsontext::unescaped(m_quoted));
                    m_haveQuoted = false;
                    continue;
                }
                finishQuoted();
            }
            switch (c) {
            case ' ': case '\t': case '\n': case '\r': case ':': case ',':
                finishBare();
                break;
            case '"':
                finishBare();
                m_inQuote = true;
                m_quoted.clear();
                break;
            case '{': finishBare(); pushToken(Token::Open, QStringLiteral("_{")); break;
            case '}': finishBare(); pushToken(Token::Close, QStringLiteral("_}")); break;
            case '[': finishBare(); pushToken(Token::OpenArray, QStringLiteral("_[")); break;
            case ']': finishBare(); pushToken(Token::CloseArray, QStringLiteral("_]")); break;
            default: m_bare += c;
            }
        }
    }
}

bool BlockReaderJSON::ensureTokens(size_t count)
{
    if (m_tokens.size() < count)
        cutTokens(qMax(count, kTokensAhead));
    return m_tokens.size() >= count;
}

const BlockReaderJSON::Token* BlockReaderJSON::peekToken(size_t ahead)
{
    if (!ensureTokens(ahead + 1))
        return nullptr;
    return &m_tokens[ahead];
}

void BlockReaderJSON::pushFront(Token::Kind kind, const QString& text)
{
    m_tokens.push_front(Token{kind, text});
}

// ---- the token step ----------------------------------------------------

BlockReaderJSON::Token BlockReaderJSON::takeToken()
{
    if (!ensureTokens(1))
        return Token{};
    Token t = m_tokens.front();
    m_tokens.pop_front();

    switch (t.kind) {
    case Token::Key:
        // The id text of an object belongs to the object read last; its
        // value stays in place for a reader that wants it.
        if (m_storage && t.text == QLatin1String("id") && !m_storage->objectsRead().isEmpty()) {
            const Token* value = peekToken();
            if (value && (value->kind == Token::String || value->kind == Token::Bare))
                m_idIndex.insert(value->text, m_storage->objectsRead().size() - 1);
        }
        break;
    case Token::OpenArray:
        m_containers.append(Container{ArrayKind, m_tag});
        break;
    case Token::Open: {
        if (!m_containers.isEmpty() && m_containers.last().kind == ArrayKind) {
            const Token* first = peekToken();
            const bool href = first && first->kind == Token::Key && first->text == QLatin1String("href");
            if (!href && jsontext::isTypedObjectArray(m_containers.last().tag)) {
                m_containers.append(Container{ObjectElementKind, m_tag});
                pushFront(Token::Bare, QStringLiteral("0"));
                pushFront(Token::Key, QStringLiteral("objectType"));
            } else {
                m_containers.append(Container{href ? ObjectElementKind : ObjectKind, m_tag});
            }
        } else {
            m_containers.append(Container{ObjectKind, m_tag});
        }
        break;
    }
    case Token::CloseArray:
        if (m_containers.isEmpty()) {
            addError(QStringLiteral("Empty stack"));
            return Token{};
        }
        if (m_containers.takeLast().kind != ArrayKind) {
            addError(QStringLiteral("Error stack tag, expected blockArray"));
            return Token{};
        }
        break;
    case Token::Close:
        if (m_containers.isEmpty()) {
            addError(QStringLiteral("Empty stack"));
            return Token{};
        }
        if (m_containers.takeLast().kind == ArrayKind) {
            addError(QStringLiteral("Error stack tag, expected blockArray"));
            return Token{};
        }
        break;
    default:
        break;
    }
    return t;
}

void BlockReaderJSON::closeWrappers()
{
    while (!m_containers.isEmpty() && m_containers.last().kind == WrapperKind) {
        const Token* next = peekToken();
        if (!next || next->kind != Token::Close)
            return;
        m_tokens.pop_front();
        m_containers.removeLast();
    }
}

void BlockReaderJSON::skipValue()
{
    m_valuePending = false;
    const Token* next = peekToken();
    if (!next || next->kind == Token::Close || next->kind == Token::CloseArray)
        return;
    const Token first = takeToken();
    if (first.kind != Token::Open && first.kind != Token::OpenArray)
        return;
    int depth = 1;
    while (depth > 0 && ensureTokens(1)) {
        const Token t = takeToken();
        if (t.kind == Token::Open || t.kind == Token::OpenArray)
            ++depth;
        else if (t.kind == Token::Close || t.kind == Token::CloseArray)
            --depth;
    }
}

// ---- members -----------------------------------------------------------

bool BlockReaderJSON::nextTag(int& tag)
{
    QString name;
    while (nextTagName(name)) {
        if (m_tag != UnknownBlockTag) {
            tag = m_tag;
            return true;
        }
        skipValue();  // a key no dictionary knows: step over its value
    }
    return false;
}

bool BlockReaderJSON::nextTagName(QString& name)
{
    if (m_valuePending)
        skipValue();
    closeWrappers();
    for (;;) {
        const Token* next = peekToken();
        if (!next)
            return false;
        if (next->kind == Token::Open && !m_containers.isEmpty() && m_containers.last().kind == ArrayKind) {
            // A tagged item inside an array sits in a one-member object.
            const Token* key = peekToken(1);
            if (!key || key->kind != Token::Key)
                return false;
            m_tokens.pop_front();
            m_containers.append(Container{WrapperKind, m_tag});
            continue;
        }
        if (next->kind == Token::Close || next->kind == Token::CloseArray)
            return false;
        if (next->kind != Token::Key) {
            // A value where a key belongs cannot be handed out as a member;
            // it is stepped over so that a reading loop still moves on.
            skipValue();
            return false;
        }
        break;
    }
    const Token key = takeToken();
    const Token* value = peekToken();
    using jsontext::ValueKind;
    const ValueKind kind = !value ? ValueKind::Scalar
                           : value->kind == Token::Open ? ValueKind::Object
                           : value->kind == Token::OpenArray ? ValueKind::Array
                                                               : ValueKind::Scalar;
    m_tag = jsontext::tagForMember(key.text, kind);
    m_valuePending = true;
    name = key.text;
    return !name.isEmpty();
}

// ---- values ------------------------------------------------------------

BlockReaderJSON::Token BlockReaderJSON::takeValue()
{
    m_valuePending = false;
    const Token* next = peekToken();
    if (!next || next->kind == Token::Close || next->kind == Token::CloseArray)
        return Token{};
    if (next->kind == Token::Open || next->kind == Token::OpenArray) {
        // A byte array that is not plain text: {"hex":"..."}; any other
        // container read as a plain value is stepped over.
        QString hex;
        bool isHex = false;
        takeToken();
        int depth = 1;
        bool hexNext = false;
        while (depth > 0 && ensureTokens(1)) {
            const Token t = takeToken();
            if (t.kind == Token::Open || t.kind == Token::OpenArray) {
                ++depth;
            } else if (t.kind == Token::Close || t.kind == Token::CloseArray) {
                --depth;
            } else if (depth == 1 && t.kind == Token::Key) {
                hexNext = t.text == QLatin1String(jsontext::hexMemberKey());
                continue;
            } else if (hexNext && depth == 1) {
                hex = t.text;
                isHex = true;
            }
            hexNext = false;
        }
        if (isHex)
            return Token{Token::None, hex};  // None marks decoded-hex content
        return Token{};
    }
    return takeToken();
}

namespace {

// The bytes of a value token: a hex object's content decoded, else UTF-8.
QByteArray bytesOf(const BlockReaderJSON::Token& t)
{
    if (t.kind == BlockReaderJSON::Token::None)
        return QByteArray::fromHex(t.text.toLatin1());
    return t.text.toUtf8();
}

QString textOf(const BlockReaderJSON::Token& t)
{
    if (t.kind == BlockReaderJSON::Token::None)
        return QString::fromUtf8(QByteArray::fromHex(t.text.toLatin1()));
    return t.text;
}

} // namespace

qint64 BlockReaderJSON::takeInteger()
{
    qint64 value = 0;
    const Token t = takeValue();
    if (t.kind == Token::None || !jsontext::parseInteger(t.text.trimmed(), value))
        return 0;
    return value;
}

void BlockReaderJSON::readColor(QColor& color)
{
    jsontext::parseColour(takeValue().text, color);
}

void BlockReaderJSON::readPoint(QPointF& point)
{
    double v[2];
    if (jsontext::parseNumbers(takeValue().text, 2, v))
        point = QPointF(v[0], v[1]);
}

void BlockReaderJSON::readRect(QRectF& rect)
{
    double v[4];
    if (jsontext::parseNumbers(takeValue().text, 4, v))
        rect = QRectF(v[0], v[1], v[2], v[3]);
}

void BlockReaderJSON::readBytes(QByteArray& bytes)
{
    bytes = bytesOf(takeValue());
}

void BlockReaderJSON::readString(QString& text)
{
    text = textOf(takeValue());
}

void BlockReaderJSON::readBool(bool& value)
{
    const Token t = takeValue();
    value = t.kind != Token::None && t.text.toLower() == QLatin1String("true");
}

void BlockReaderJSON::readUInt64(quint64& value)
{
    value = quint64(takeInteger());
}

void BlockReaderJSON::readUShort(quint16& value)
{
    value = quint16(takeInteger());
}

void BlockReaderJSON::readShort(qint16& value)
{
    value = qint16(takeInteger());
}

void BlockReaderJSON::readChar(char& value)
{
    value = char(jsontext::byteFromCharText(textOf(takeValue())));
}

void BlockReaderJSON::readUChar(uchar& value)
{
    value = jsontext::byteFromCharText(textOf(takeValue()));
}

void BlockReaderJSON::readUInt(quint32& value)
{
    value = quint32(takeInteger());
}

void BlockReaderJSON::readInt(qint32& value)
{
    value = qint32(takeInteger());
}

void BlockReaderJSON::readDouble(double& value)
{
    const Token t = takeValue();
    bool ok = false;
    value = t.kind == Token::None ? 0.0 : t.text.trimmed().toDouble(&ok);
    if (!ok)
        value = 0.0;
}

void BlockReaderJSON::readUtf8String(QString& text)
{
    text = textOf(takeValue());
}

bool BlockReaderJSON::readImage(QImage& image)
{
    if (!enterBlock())
        return false;
    int tag = 0;
    while (nextTag(tag)) {
        if (tag == TagPng) {
            QString hex;
            readString(hex);
            QString error;
            if (!imagebytes::decode(QByteArray::fromHex(hex.toLatin1()), "png", image, error))
                addError(error);
        }
    }
    leaveBlock();
    return true;
}

void BlockReaderJSON::readData(QByteArray& bytes)
{
    // putData writes hexadecimal once; it is decoded once.
    const Token t = takeValue();
    bytes = QByteArray::fromHex(t.text.toLatin1());
}

int BlockReaderJSON::readTagId()
{
    return qint32(takeInteger());
}

// ---- structure ---------------------------------------------------------

bool BlockReaderJSON::enterBlock()
{
    m_valuePending = false;
    const Token* next = peekToken();
    if (!next || next->kind != Token::Open) {
        addError(QStringLiteral("Unexpected dict finished"));
        for (int i = 0; i < m_tokens.size() && !messagesFull(); ++i)
            addError(m_tokens.at(i).text);
        // A plain value is consumed; an end of container stays for its owner.
        if (next && next->kind != Token::Close && next->kind != Token::CloseArray)
            skipValue();
        return false;
    }
    takeToken();
    const Token* first = peekToken();
    if (first && first->kind == Token::Key && first->text == QLatin1String("href")) {
        takeToken();
        const Token id = takeValue();
        int index = -1;
        const auto it = m_idIndex.constFind(id.text);
        if (it != m_idIndex.constEnd()) {
            index = it.value();
        } else {
            // No object was read under that id: -1 makes the object reader
            // fail with a reference error instead of taking another object.
            addError(QStringLiteral("Unknown object id: %1").arg(id.text));
        }
        pushFront(Token::Bare, QString::number(index));
        pushFront(Token::Key, QStringLiteral("href"));
    } else if (m_tag > 0) {
        const int type = blockTagType(m_tag);
        const bool stored = first && first->kind == Token::Key && first->text == QLatin1String("objectType");
        if (type > 0 && !stored) {
            pushFront(Token::Bare, QString::number(type));
            pushFront(Token::Key, QStringLiteral("objectType"));
        }
        m_tag = 0;
    }
    return true;
}

void BlockReaderJSON::leaveBlock()
{
    m_valuePending = false;
    int depth = 0;
    for (;;) {
        if (!ensureTokens(1)) {
            addError(QStringLiteral("Unexpected dict finished"));
            return;
        }
        const Token t = takeToken();
        if (t.kind == Token::Open) {
            ++depth;
        } else if (t.kind == Token::Close) {
            if (depth == 0)
                return;
            --depth;
        }
    }
}

bool BlockReaderJSON::atEnd()
{
    closeWrappers();
    const Token* next = peekToken();
    if (!next)
        return true;  // nothing left: the end of every block
    if (m_containers.isEmpty())
        return false;
    // Any closing bracket ends the innermost container for its reader, a
    // mismatched one too: leaving then reports it, and no loop stalls on it.
    return next->kind == Token::Close || next->kind == Token::CloseArray;
}

int BlockReaderJSON::progress()
{
    if (!m_device || m_device->size() <= 0)
        return 0;
    return int(m_device->pos() * 100 / m_device->size());
}

bool BlockReaderJSON::enterArray()
{
    m_valuePending = false;
    const Token* next = peekToken();
    if (!next || next->kind == Token::Close || next->kind == Token::CloseArray)
        return false;  // an end belongs to the open container
    if (next->kind != Token::OpenArray) {
        skipValue();
        return false;
    }
    takeToken();
    return true;
}

void BlockReaderJSON::leaveArray()
{
    m_valuePending = false;
    closeWrappers();
    const Token t = takeToken();
    if (t.kind != Token::CloseArray) {
        addError(QStringLiteral("Unexpected array finish token: %1").arg(t.text));
        reportErrorContext();
    }
}

void BlockReaderJSON::reportErrorContext()
{
    for (const Container& c : qAsConst(m_containers))
        addError(QStringLiteral("%1 %2").arg(c.kind).arg(blockTagName(c.tag)));
}
