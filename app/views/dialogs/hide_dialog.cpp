#include "views/dialogs/hide_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "views/dialogs/dialog_parts.h"
#include "views/model/device_text.h"
#include "views/model/view_texts.h"

namespace views::dialogs {

ChannelNamer NamerOf(const acquisition::CDataManager& data) {
    return [&data](const _tagChnlInfo& channel) { return ChannelNameText(data, channel.Name); };
}

CHideDlg::CHideDlg(acquisition::CDataManager& data, int tab, QWidget* parent) : QDialog(parent), data_(data) {
    setObjectName(QString::number(kDialogHideChannels));
    setWindowTitle(DialogQText(kDialogHideChannels, 0));
    if (const _tagDevConfig* config = data_.Config()) rows_ = HideRows(*config, tab, NamerOf(data_));

    list_ = Named<QTableWidget>(1038, static_cast<int>(rows_.size()), 2);
    list_->setHorizontalHeaderLabels(
        {QString::fromStdString(DialogString(kTextSelect)), QString::fromStdString(ViewText(kTextChannel))});
    list_->verticalHeader()->hide();
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setColumnWidth(0, 45);
    list_->setColumnWidth(1, 130);
    list_->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        auto* check = new QTableWidgetItem;
        check->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        check->setCheckState(rows_[i].checked ? Qt::Checked : Qt::Unchecked);
        check->setData(Qt::UserRole, rows_[i].channel);
        list_->setItem(i, 0, check);
        list_->setItem(i, 1, new QTableWidgetItem(QString::fromStdString(rows_[i].name)));
    }
    list_->setMinimumSize(220, 260);

    auto* showAll = Button(kDialogHideChannels, 1129);
    auto* hideAll = Button(kDialogHideChannels, 1130);
    connect(showAll, &QPushButton::clicked, this, [this] { CheckAll(true); });
    connect(hideAll, &QPushButton::clicked, this, [this] { CheckAll(false); });
    auto* side = new QVBoxLayout;
    side->addWidget(showAll);
    side->addWidget(hideAll);
    side->addStretch();
    QDialogButtonBox* buttons = OkCancel(this, kDialogHideChannels);
    buttons->setOrientation(Qt::Vertical);
    side->addWidget(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(side);
}

void CHideDlg::CheckAll(bool on) {
    for (int i = 0; i < list_->rowCount(); ++i) list_->item(i, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void CHideDlg::accept() {
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
        rows_[i].checked = list_->item(i, 0)->checkState() == Qt::Checked;
    if (_tagDevConfig* config = data_.Config()) ApplyHideRows(*config, rows_);
    QDialog::accept();
}

}  // namespace views::dialogs
