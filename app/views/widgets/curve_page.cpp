/*
 * Wraps one chart widget and fills the whole page with it. Calls from outside pass straight
 * through to the chart or its state, and the chart's command and cursor signals are passed on
 * unchanged. Only the context menu is handled here: the chart asks for it, the page runs it and
 * sends the choice out through the same signal as the chart's own commands.
 */
#include "views/widgets/curve_page.h"

#include <QVBoxLayout>

#include "acquisition/data_manager.h"
#include "views/model/view_commands.h"
#include "views/widgets/context_menu.h"
#include "views/widgets/curve_ctrl.h"

using namespace views;

// The chart is a Qt child of this page, which deletes it, so the raw pointer stays valid for the
// page's whole life.
CHisCurveDlg::CHisCurveDlg(QWidget* parent) : QWidget(parent), m_curve(new CCurveCtrl(this)) {
    setObjectName(QStringLiteral("313"));
    m_curve->setObjectName(QStringLiteral("1000"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_curve);
    connect(m_curve, &CCurveCtrl::contextMenuRequested, this, &CHisCurveDlg::ShowContextMenu);
    connect(m_curve, &CCurveCtrl::commandRequested, this, &CHisCurveDlg::commandRequested);
    connect(m_curve, &CCurveCtrl::cursorsMoved, this, &CHisCurveDlg::cursorsMoved);
}

void CHisCurveDlg::SetDataManager(std::shared_ptr<acquisition::CDataManager> data) {
    // The page keeps its own copy of the pointer for ShowContextMenu, so the copy has to come
    // before the move on the next line.
    m_pData = data;
    m_curve->SetDataManager(std::move(data));
}

TimeRange CHisCurveDlg::GetVisibleRange() const { return m_curve->State().VisibleRange(); }

TimeRange CHisCurveDlg::GetExportRange() const { return m_curve->State().ExportRange(); }

void CHisCurveDlg::SetRange(Time t1, Time t2) { m_curve->SetTimeRange(t1, t2); }

void CHisCurveDlg::GoToTime(Time t) { m_curve->GoToTime(t); }

void CHisCurveDlg::LiveRefresh() { m_curve->LiveRefresh(); }

void CHisCurveDlg::ShowContextMenu(const QPoint& globalPosition) {
    // Without a data manager this is false, so the menu can open before any data is set.
    const bool live = m_pData && m_pData->Mode() == acquisition::DataMode::Live;
    const int command = RunContextMenu(this, globalPosition,
                                       {{kCmdSelectAll},
                                        {kCmdCopy},
                                        {kCmdTimeRange},
                                        {},
                                        {kCmdHideChannels},
                                        {},
                                        {kCmdFind},
                                        {kCmdFindNext},
                                        {},
                                        {kCmdExportSheet},
                                        {},
                                        {kCmdAddLabel, !live},
                                        {kCmdManageLabels},
                                        {},
                                        {kCmdCumulativeList},
                                        {kCmdFileInfo}});
    // A result of 0 stands for no choice and is not sent on.
    if (command) emit commandRequested(command);
}
