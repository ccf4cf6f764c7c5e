/*
 * Fills a page with one data list and turns the view's requests into changes of the list's state.
 * Changing the state paints nothing, so most methods here follow it with Redraw; SetTimeRange
 * leaves that to its caller. The list's commands and selection changes are passed on unchanged,
 * while its request for a context menu is answered here.
 */
#include "views/widgets/data_list_page.h"

#include <QVBoxLayout>

#include "acquisition/data_manager.h"
#include "views/model/view_commands.h"
#include "views/widgets/context_menu.h"
#include "views/widgets/data_list.h"

using namespace views;

CDataListDlg::CDataListDlg(QWidget* parent) : QWidget(parent), m_list(new CDataList(this)) {
    setObjectName(QStringLiteral("314"));
    m_list->setObjectName(QStringLiteral("1002"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    connect(m_list, &CDataList::contextMenuRequested, this, &CDataListDlg::ShowContextMenu);
    connect(m_list, &CDataList::commandRequested, this, &CDataListDlg::commandRequested);
    connect(m_list, &CDataList::cursorsMoved, this, &CDataListDlg::cursorsMoved);
}

void CDataListDlg::SetDataManager(std::shared_ptr<acquisition::CDataManager> data) {
    // Copied first and moved afterwards, because both the page and the list keep a share in the
    // data manager.
    m_pData = data;
    m_list->SetDataManager(std::move(data));
}

void CDataListDlg::SetTimeRange(Time start, Time end) { m_list->State().SetTimeRange(start, end); }

void CDataListDlg::ShowTime(Time t) {
    m_list->State().ShowTime(t);
    m_list->Redraw();
}

void CDataListDlg::SelectAll() {
    m_list->State().SelectAll();
    m_list->Redraw();
}

void CDataListDlg::LiveRefresh() {
    // The first and last record times are read afresh on each call, as a live document grows.
    // Without data or a configuration the state is left alone and only the painting is repeated.
    if (const _tagDevConfig* config = m_pData ? m_pData->Config() : nullptr) {
        m_list->State().LiveRefresh(config->FirstTime, config->LastTime);
    }
    m_list->Redraw();
}

void CDataListDlg::ShowContextMenu(const QPoint& globalPosition) {
    const int command = RunContextMenu(this, globalPosition,
                                       {{kCmdSelectAll},
                                        {kCmdCopy},
                                        {},
                                        {kCmdHideChannels},
                                        {},
                                        {kCmdFind},
                                        {kCmdFindNext},
                                        {},
                                        {kCmdExportSheet},
                                        {kCmdDataFilter},
                                        {},
                                        {kCmdCumulativeList},
                                        {kCmdFileInfo}});
    // 0 means the menu closed without a choice, so no signal goes out.
    if (command) emit commandRequested(command);
}
