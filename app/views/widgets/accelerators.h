#pragma once
// The program's keyboard accelerators as the charts see them: a key that
// matches one is handed to the history view as its command.
#include <QKeyEvent>

namespace views {

// The command of the key, or 0 when it is no accelerator.
int AcceleratorCommand(const QKeyEvent& event);

}  // namespace views
