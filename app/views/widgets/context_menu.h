#pragma once
// The context menus of the chart pages: items by command id (0 a separator),
// shown at a screen position; the chosen command, or 0.
#include <QPoint>
#include <QWidget>
#include <functional>
#include <vector>

namespace views {

struct MenuItem {
    int command = 0;  // 0: a separator
    bool enabled = true;
    bool checked = false;
};

int RunContextMenu(QWidget* owner, const QPoint& globalPosition, const std::vector<MenuItem>& items);

// Tests answer the menus through this instead of a person (null: the real menu).
using ContextMenuRunner = std::function<int(const std::vector<MenuItem>&)>;
void SetContextMenuRunner(ContextMenuRunner runner);

}  // namespace views
