/*
 * Turns a list of menu items into a QMenu, runs it until the user chooses or dismisses it, and
 * returns the chosen command. An installed runner takes the whole call over: it gets the same
 * items, and no menu is built.
 */
#include "views/widgets/context_menu.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <iterator>

#include "views/model/view_commands.h"
#include "views/model/view_texts.h"
#include "views/widgets/chart_paint.h"

namespace views {
namespace {

ContextMenuRunner& Runner() {
    static ContextMenuRunner runner;
    return runner;
}

}  // namespace

void SetContextMenuRunner(ContextMenuRunner runner) { Runner() = std::move(runner); }

int RunContextMenu(QWidget* owner, const QPoint& globalPosition, const std::vector<MenuItem>& items) {
    if (Runner()) return Runner()(items);
    QMenu menu(owner);
    QMenu* hours = nullptr;
    for (const MenuItem& item : items) {
        if (item.command == 0) {
            menu.addSeparator();
            continue;
        }
        // The hour commands of the circle chart sit in their own popup.
        const bool hour = std::find(std::begin(kRevolutionCommands), std::end(kRevolutionCommands), item.command) !=
                          std::end(kRevolutionCommands);
        // The popup is made at the first hour command, so it sits at that command's place and a
        // list without hour commands shows no empty popup.
        if (hour && !hours) hours = menu.addMenu(QStringLiteral("时间轴"));
        QAction* action = (hour ? hours : &menu)->addAction(Qs(ViewMenuText(item.command)));
        action->setData(item.command);
        action->setEnabled(item.enabled);
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
    }
    const QAction* chosen = menu.exec(globalPosition);
    // A dismissed menu gives a null action and so 0, which no selectable item carries because 0
    // marks separators.
    return chosen ? chosen->data().toInt() : 0;
}

}  // namespace views
