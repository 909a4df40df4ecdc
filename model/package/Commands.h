#pragma once

// The composite command: several commands run as one undo step. Members run
// in the order given and are taken back in the reverse order; composites may
// nest.

#include "model/package/Command.h"

#include <QList>

class CommandsImpl : public CommandImpl {
public:
    // The affected objects are the members' lists, in member order.
    explicit CommandsImpl(const QList<bxCommand>& commands);

    void execute() override;
    void undo() override;
    // True when any member changes the glyph set or every glyph.
    bool affectsGlyphs() const override;

    const QList<bxCommand>& commands() const { return m_commands; }

private:
    QList<bxCommand> m_commands;
};

class bxCommands : public bxCommand {
public:
    explicit bxCommands(const QList<bxCommand>& commands) : bxCommand(new CommandsImpl(commands)) {}
};
