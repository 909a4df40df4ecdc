#pragma once

// A model object that carries one integer state (kind 6, "State").

#include "model/core/Object.h"
#include "model/core/ObjectImpl.h"

class StateImpl : public ObjectImpl {
public:
    explicit StateImpl(qint32 state = 0) : m_state(state) {}

    int type() const override { return Kind; }
    // XML: the attribute "state" in decimal; absent reads as 0.
    void writeXml(XmlNode element, XMLWriterHelper& doc, StorageInfo& storage) override;
    bool readXml(const QDomElement& element, StorageInfo& storage) override;
    // Block: tag -32 "state", left out when 0. Any other tag refuses the block.
    void write(BlockWriter& writer) override;
    bool read(BlockReader& reader) override;

    qint32 state() const { return m_state; }
    void setState(qint32 state) { m_state = state; }

    static constexpr int Kind = 6;

private:
    qint32 m_state;
};

class bxState : public bxObject {
public:
    bxState() = default;
    explicit bxState(qint32 state) : bxObject(new StateImpl(state)) {}
    explicit bxState(const bxObject& object)
        : bxObject(object.type() == StateImpl::Kind ? object : bxObject()) {}

    qint32 state() const { return isNull() ? 0 : impl()->state(); }
    void setState(qint32 state)
    {
        if (!isNull())
            impl()->setState(state);
    }
    StateImpl* impl() const { return static_cast<StateImpl*>(bxObject::impl()); }
};
