/*
 * Shows accumulated channel totals in a three-column table and copies them as text. SetDataManager
 * builds the rows, and RefreshValues later replaces only the totals column, matching rows by
 * position. Both, like Copy, ask CumulativeRows for a fresh list from the shared data manager, so
 * the table itself is never read back.
 */
#include "views/widgets/cumulative_list.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "acquisition/data_manager.h"
#include "views/model/cumulative_rows.h"
#include "views/model/view_texts.h"
#include "views/widgets/chart_paint.h"
#include "views/widgets/clipboard.h"

using namespace views;

CCumuDlg::CCumuDlg(QWidget* parent) : QDialog(parent), m_list(new QTableWidget(0, 3, this)) {
    setObjectName(QStringLiteral("343"));
    setWindowTitle(Qs(ViewDialogText(kDialogCumulative, kControlCaption)));
    m_list->setObjectName(QStringLiteral("1038"));
    m_list->setHorizontalHeaderLabels(
        {Qs(ViewText(kTextSequence)), Qs(ViewText(kTextChannel)), Qs(ViewText(kTextAccumulated))});
    m_list->setColumnWidth(0, 45);
    m_list->setColumnWidth(1, 130);
    m_list->setColumnWidth(2, 150);
    m_list->verticalHeader()->hide();
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setShowGrid(true);

    auto* copy = new QPushButton(Qs(ViewDialogText(kDialogCumulative, kControlCopy)), this);
    copy->setObjectName(QStringLiteral("1096"));
    auto* close = new QPushButton(Qs(ViewDialogText(kDialogCumulative, kControlClose)), this);
    close->setObjectName(QStringLiteral("2"));
    connect(copy, &QPushButton::clicked, this, &CCumuDlg::Copy);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(380, 300);
}

void CCumuDlg::SetDataManager(std::shared_ptr<acquisition::CDataManager> data) {
    m_pData = std::move(data);
    // Emptying the table before the null test means that a null data manager leaves an empty list
    // instead of the former channels.
    m_list->setRowCount(0);
    if (!m_pData) return;
    const std::vector<CumulativeRow> rows = CumulativeRows(*m_pData);
    m_list->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        m_list->setItem(i, 0, new QTableWidgetItem(QString::number(i + 1)));
        m_list->setItem(i, 1, new QTableWidgetItem(Qs(rows[i].name)));
        m_list->setItem(i, 2, new QTableWidgetItem(Qs(CumulativeListText(*m_pData, rows[i]))));
    }
}

void CCumuDlg::RefreshValues() {
    if (!m_pData) return;
    const std::vector<CumulativeRow> rows = CumulativeRows(*m_pData);
    // Both bounds are needed because the fresh list may differ in length from the table: 5 rows
    // now against 3 shown rewrites 3 totals. Numbers and names stay as SetDataManager wrote them,
    // so the order of channels must not have changed since.
    for (int i = 0; i < static_cast<int>(rows.size()) && i < m_list->rowCount(); ++i) {
        // The table owns its items and deletes the one that setItem replaces, so repeated
        // refreshes do not pile up items.
        m_list->setItem(i, 2, new QTableWidgetItem(Qs(CumulativeListText(*m_pData, rows[i]))));
    }
}

void CCumuDlg::Copy() {
    // The text is worked out from the current data, so it can be newer than the totals on display.
    // Without data the clipboard keeps its content.
    if (m_pData) PutTextOnClipboard(CumulativeCopyText(*m_pData, CumulativeRows(*m_pData)));
}
