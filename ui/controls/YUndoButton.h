#pragma once

// Tool buttons bound to an undo stack that, besides their ordinary click,
// offer the stack's history: holding the button for half a second, or
// dragging away from it, pops up a menu of the commands that can be undone
// (or redone); choosing one reports the stack index to jump to.

#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

class YUndoButtonBase : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(QUndoStack* undoStack READ undoStack WRITE setUndoStack)
public:
    static constexpr int holdMs = 500;

    explicit YUndoButtonBase(QUndoStack* stack, QWidget* parent = nullptr);

    QUndoStack* undoStack() const { return m_stack; }
    void setUndoStack(QUndoStack* stack) { m_stack = stack; }
    const QTimer& pressTimer() const { return m_pressTimer; }

    virtual void showHistoryMenu();

signals:
    // The stack index the user picked; the owner applies it.
    void indexChanged(int index);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    // Runs a menu of the commands first to last; returns the chosen
    // command's number, or -1.
    int runHistoryMenu(int first, int last);

private slots:
    void onTimer();

private:
    QPointer<QUndoStack> m_stack;
    QTimer m_pressTimer;
    QPoint m_pressPosition;
};

class YUndoButton : public YUndoButtonBase {
    Q_OBJECT
public:
    explicit YUndoButton(QUndoStack* stack, QWidget* parent = nullptr);
    // Commands from the newest done one back to the first.
    void showHistoryMenu() override;
};

class YRedoButton : public YUndoButtonBase {
    Q_OBJECT
public:
    explicit YRedoButton(QUndoStack* stack, QWidget* parent = nullptr);
    // Commands from the next to redo to the last.
    void showHistoryMenu() override;
};
