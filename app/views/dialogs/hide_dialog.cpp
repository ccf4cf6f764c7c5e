/*
 * Copies the channels' states into rows, shows them as a check list, and writes the ticks back to
 * the configuration on OK. Until then the buttons and check boxes change just the table; accept
 * brings rows_ up to date from it.
 */
#include "views/dialogs/hide_dialog.h"

#include <QHBoxLayout>
#include <QTableWidget>
#include <QVBoxLayout>

#include "views/dialogs/dialog_parts.h"
#include "views/model/device_text.h"

namespace views::dialogs {

// The returned function keeps a reference to data, so it must not outlive the manager.
ChannelNamer NamerOf(const acquisition::CDataManager& data) {
    return [&data](const _tagChnlInfo& channel) { return ChannelNameText(data, channel.Name); };
}

CHideDlg::CHideDlg(acquisition::CDataManager& data, int tab, QWidget* parent) : QDialog(parent), data_(data) {
    setObjectName(QString::number(kDialogHideChannels));
    setWindowTitle(DialogQText(kDialogHideChannels, 0));
    // Without a configuration rows_ stays empty and the list opens with no rows.
    if (const _tagDevConfig* config = data_.Config()) rows_ = HideRows(*config, tab, NamerOf(data_));

    std::vector<CheckListRow> listed;
    for (const HideRow& row : rows_)
        listed.push_back({.channel = row.channel, .name = row.name, .checked = row.checked});
    list_ = CheckList(1038, QString::fromStdString(DialogString(kTextSelect)), listed, 45, 130);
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
    for (int i = 0; i < list_->rowCount(); ++i) SetRowChecked(list_, i, on);
}

void CHideDlg::accept() {
    // rows_ and the table were filled in the same order, so index i means the same channel in
    // both. The ticks must be read before ApplyHideRows uses them.
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) rows_[i].checked = IsRowChecked(list_, i);
    data_.EditConfig([this](_tagDevConfig& config) { ApplyHideRows(config, rows_); });
    QDialog::accept();
}

}  // namespace views::dialogs
