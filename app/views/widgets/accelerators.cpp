/*
 * Maps a key press to a command number through one fixed table, in which several key combinations
 * may share a command, as Ctrl+C and Ctrl+Insert both give kCmdCopy. It only looks the command up
 * and carries nothing out; a combination outside the table gives 0.
 */
#include "views/widgets/accelerators.h"

#include "views/model/view_commands.h"

namespace views {

int AcceleratorCommand(const QKeyEvent& event) {
    struct Accelerator {
        Qt::KeyboardModifiers modifiers;
        int key;
        int command;
    };
    static const Accelerator table[] = {
        {Qt::ControlModifier, Qt::Key_C, kCmdCopy},
        {Qt::ControlModifier, Qt::Key_Insert, kCmdCopy},
        {Qt::ShiftModifier, Qt::Key_Delete, kCmdCut},
        {Qt::ControlModifier, Qt::Key_X, kCmdCut},
        {Qt::ControlModifier, Qt::Key_V, kCmdPaste},
        {Qt::ShiftModifier, Qt::Key_Insert, kCmdPaste},
        {Qt::AltModifier, Qt::Key_Backspace, kCmdUndo},
        {Qt::ControlModifier, Qt::Key_Z, kCmdUndo},
        {Qt::ControlModifier | Qt::AltModifier, Qt::Key_F, kCmdFileInfo},
        {Qt::ControlModifier, Qt::Key_N, kCmdNew},
        {Qt::ControlModifier, Qt::Key_O, kCmdOpen},
        {Qt::ControlModifier, Qt::Key_P, kCmdPrint},
        {Qt::ControlModifier, Qt::Key_S, kCmdStopLive},
        {Qt::NoModifier, Qt::Key_F6, kCmdNextPane},
        {Qt::ShiftModifier, Qt::Key_F6, kCmdPreviousPane},
        {Qt::ControlModifier, Qt::Key_L, kCmdAddLabel},
        {Qt::NoModifier, Qt::Key_F3, kCmdFindNext},
        {Qt::ControlModifier, Qt::Key_F, kCmdFind},
        {Qt::ControlModifier, Qt::Key_A, kCmdSelectAll},
    };
    // Drops other flags such as the keypad one, so Ctrl with Insert on the numeric keypad still
    // matches.
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    for (const Accelerator& a : table) {
        // The modifiers must be equal, not just included: Ctrl+Alt+F gives kCmdFileInfo rather
        // than kCmdFind, and Ctrl+Shift+C gives 0.
        if (a.key == event.key() && a.modifiers == modifiers) return a.command;
    }
    return 0;
}

}  // namespace views
