#pragma once

// Undoable package commands. A command captures at construction everything
// it needs to apply its change and to take it back; the history runs it
// forwards (execute) and backwards (undo). Commands live only in memory.

#include "model/core/Object.h"
#include "model/core/ObjectImpl.h"

#include <QList>

class CommandImpl : public ObjectImpl {
public:
    // Applies the change (first run and redo).
    virtual void execute() {}
    // Takes the change back.
    virtual void undo() {}
    // True when the command changes the glyph set or every glyph.
    virtual bool affectsGlyphs() const { return false; }

    // The objects whose undo histories should record the command.
    const QList<bxObject>& affectedObjects() const { return m_affected; }

protected:
    QList<bxObject> m_affected;
};

class bxCommand : public bxObject {
public:
    bxCommand() = default;
    // A handle over a command implementation; other objects give a null one.
    explicit bxCommand(const bxObject& object)
        : bxObject(dynamic_cast<CommandImpl*>(object.impl()) ? object : bxObject()) {}
    explicit bxCommand(CommandImpl* impl) : bxObject(impl) {}

    CommandImpl* impl() const { return static_cast<CommandImpl*>(bxObject::impl()); }
    void execute() const
    {
        if (!isNull())
            impl()->execute();
    }
    void undo() const
    {
        if (!isNull())
            impl()->undo();
    }
    bool affectsGlyphs() const { return !isNull() && impl()->affectsGlyphs(); }
};
