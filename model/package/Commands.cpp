#include "model/package/Commands.h"

CommandsImpl::CommandsImpl(const QList<bxCommand>& commands) : m_commands(commands)
{
    for (const bxCommand& command : m_commands)
        if (!command.isNull())
            m_affected.append(command.impl()->affectedObjects());
}

void CommandsImpl::execute()
{
    for (const bxCommand& command : m_commands)
        command.execute();
}

void CommandsImpl::undo()
{
    for (auto it = m_commands.crbegin(); it != m_commands.crend(); ++it)
        it->undo();
}

bool CommandsImpl::affectsGlyphs() const
{
    for (const bxCommand& command : m_commands)
        if (command.affectsGlyphs())
            return true;
    return false;
}
