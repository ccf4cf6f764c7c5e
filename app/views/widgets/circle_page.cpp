/*
 * Wraps the circle chart in a page that it fills to the edges, and passes data, time ranges and
 * live refreshes down to it. The chart's commands and cursor moves leave through the page's own
 * signals. Its menu requests end here: the page runs the context menu and emits the chosen command
 * itself.
 */
#include "views/widgets/circle_page.h"

#include <QVBoxLayout>
#include <algorithm>

#include "acquisition/data_manager.h"
#include "views/model/view_commands.h"
#include "views/widgets/circle_ctrl.h"
#include "views/widgets/context_menu.h"

using namespace views;

CCirculDlg::CCirculDlg(QWidget* parent) : QWidget(parent), m_circle(new CCirculCtrl(this)) {
    setObjectName(QStringLiteral("315"));
    m_circle->setObjectName(QStringLiteral("1003"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_circle);
    connect(m_circle, &CCirculCtrl::contextMenuRequested, this, &CCirculDlg::ShowContextMenu);
    connect(m_circle, &CCirculCtrl::commandRequested, this, &CCirculDlg::commandRequested);
    connect(m_circle, &CCirculCtrl::cursorsMoved, this, &CCirculDlg::cursorsMoved);
}

void CCirculDlg::SetDataManager(std::shared_ptr<acquisition::CDataManager> data) {
    // Copied before the move below, which leaves `data` empty.
    m_pData = data;
    m_circle->SetDataManager(std::move(data));
}

void CCirculDlg::SetTimeRange(Time start, Time end) { m_circle->SetTimeRange(start, end); }

void CCirculDlg::SetRevolution(int revolution) {
    // A value such as 7 becomes 4, so one of the five hour commands in the menu always matches
    // m_revolution.
    m_revolution = std::clamp(revolution, 0, 4);
    m_circle->SetRevolution(m_revolution);
}

void CCirculDlg::LiveRefresh() { m_circle->LiveRefresh(); }

void CCirculDlg::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_circle->BuildChannelList();
    m_circle->RecalcLayout();
    m_circle->Redraw();
}

void CCirculDlg::ShowContextMenu(const QPoint& globalPosition) {
    const bool live = m_pData && m_pData->Mode() == acquisition::DataMode::Live;
    std::vector<MenuItem> items{{kCmdCopy}, {}, {kCmdTimeRange}, {}};
    for (int revolution = 0; revolution < 5; ++revolution) {
        items.push_back({kRevolutionCommands[revolution], live, revolution == m_revolution});
    }
    items.insert(items.end(), {{}, {kCmdCumulativeList}, {kCmdFileInfo}});
    // A result of 0 means that there is no command to hand on.
    const int command = RunContextMenu(this, globalPosition, items);
    if (command) emit commandRequested(command);
}
