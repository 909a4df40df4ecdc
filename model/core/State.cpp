#include "model/core/State.h"

#include "model/formats/BlockReader.h"
#include "model/formats/BlockTagIds.h"
#include "model/formats/BlockWriter.h"

#include <QDomElement>

void StateImpl::writeXml(XmlNode element, XMLWriterHelper&, StorageInfo&)
{
    XMLWriterHelper::addAttribute(element, QStringLiteral("state"), m_state);
}

bool StateImpl::readXml(const QDomElement& element, StorageInfo&)
{
    m_state = qint32(element.attribute(QStringLiteral("state"), QStringLiteral("0")).toUInt());
    return true;
}

void StateImpl::write(BlockWriter& writer)
{
    writer.writeInt(TagState, m_state, 0);
}

bool StateImpl::read(BlockReader& reader)
{
    int tag = 0;
    while (reader.nextTag(tag)) {
        if (tag != TagState)
            return false;
        quint32 value = 0;
        reader.readUInt(value);
        m_state = qint32(value);
    }
    return true;
}
