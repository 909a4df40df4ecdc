#pragma once

// A small object kind for tests of object blocks: it stores one integer and
// one text as fields, and refuses its data when the integer read is negative.

#include "model/core/Model.h"
#include "model/core/ObjectImpl.h"
#include "model/formats/BlockReader.h"
#include "model/formats/BlockWriter.h"
#include "model/formats/LegacyBlockReader.h"

class TestValueImpl : public ObjectImpl {
public:
    static int kind;  // the kind id the current registration uses
    static int liveCount;

    TestValueImpl() { ++liveCount; }
    ~TestValueImpl() override { --liveCount; }

    int type() const override { return kind; }

    void write(BlockWriter& w) override
    {
        w.writeInt(-46, value, 0);        // "value"
        w.writeString(-7, text, QString());  // "name"
    }

    bool read(BlockReader& r) override
    {
        int tag = 0;
        while (r.nextTag(tag)) {
            if (tag == -46) {
                r.readInt(value);
                if (value < 0)
                    return false;
            } else if (tag == -7) {
                r.readString(text);
            } else {
                break;
            }
        }
        return true;
    }

    bool readBin(LegacyBlockReader& r) override
    {
        int tag = 0;
        while (r.readTagHeader(tag)) {
            if (tag == -46)
                value = r.readInt();
            else if (tag == -7)
                text = r.readString();
        }
        return true;
    }

    static ObjectImpl* create() { return new TestValueImpl; }

    qint32 value = 0;
    QString text;
};

// Registers TestValueImpl under a kind id for the lifetime of the guard and
// restores the previous creator afterwards.
class TestKindRegistration {
public:
    explicit TestKindRegistration(int kind)
        : m_kind(kind)
        , m_previousKind(TestValueImpl::kind)
        , m_previous(bxModel::registerKind(kind, &TestValueImpl::create))
    {
        TestValueImpl::kind = kind;
    }
    ~TestKindRegistration()
    {
        bxModel::registerKind(m_kind, m_previous);
        TestValueImpl::kind = m_previousKind;
    }

private:
    int m_kind;
    int m_previousKind;
    bxModel::Creator m_previous;
};

inline bxObject makeTestValue(qint32 value, const QString& text = QString())
{
    auto* impl = new TestValueImpl;
    impl->value = value;
    impl->text = text;
    return bxObject(impl);
}

inline TestValueImpl* testValue(const bxObject& o)
{
    return static_cast<TestValueImpl*>(o.impl());
}
