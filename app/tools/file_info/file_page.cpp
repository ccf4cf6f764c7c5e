/*
 * Shows the file's name, record period, interval and tags read-only and lets the user edit the
 * alias. Each edit goes into the rules object, which cuts and stores it, and the alias box and
 * counter are then set from what was stored. AliasText() returns the content of the box, which the
 * dialog passes on at OK.
 */
#include "tools/file_info/file_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "tools/file_info/file_info_texts.h"
#include "views/dialogs/dialog_parts.h"

namespace file_info {
namespace {

using views::dialogs::Named;

constexpr int kDlg = kDialogFilePage;
constexpr int kFirstTagName = 1088;
// Row i uses 1088 + i for the name and 1098 + i for the text, so the numbers stay distinct only up
// to ten rows.
constexpr int kFirstTagText = 1098;

QLabel* L(int control) { return Named<QLabel>(control, QString::fromStdString(FileInfoLabel(kDlg, control))); }
QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CFileTagDlg::CFileTagDlg(FilePageRules& rules, QWidget* parent) : QWidget(parent), rules_(rules) {
    setObjectName(QString::number(kDlg));
    fileName_ = Named<QLineEdit>(1027);
    fileName_->setReadOnly(true);
    alias_ = Named<QLineEdit>(1020);
    // Limits UTF-16 units while typing; the limit on stored bytes is applied by EditAlias().
    alias_->setMaxLength(kAliasCharacters);
    counter_ = Named<QLabel>(1108);
    period_ = Named<QLabel>(1028);
    interval_ = Named<QLabel>(1029);

    auto* grid = new QGridLayout(this);
    grid->addWidget(L(3000), 0, 0);
    grid->addWidget(fileName_, 0, 1, 1, 2);
    grid->addWidget(L(3001), 1, 0);
    grid->addWidget(alias_, 1, 1);
    grid->addWidget(counter_, 1, 2);
    grid->addWidget(L(3002), 2, 0);
    grid->addWidget(period_, 2, 1, 1, 2);
    grid->addWidget(L(3003), 3, 0);
    grid->addWidget(interval_, 3, 1, 1, 2);
    auto* tags = Named<QGroupBox>(3004, Q(FileInfoLabel(kDlg, 3004)));
    auto* t = new QGridLayout(tags);
    for (int i = 0; i < kMaxFileTags; ++i) {
        tagNames_[i] = Named<QLabel>(kFirstTagName + i);
        tagTexts_[i] = Named<QLineEdit>(kFirstTagText + i);
        tagTexts_[i]->setReadOnly(true);
        t->addWidget(tagNames_[i], i, 0);
        t->addWidget(tagTexts_[i], i, 1);
    }
    t->setColumnStretch(1, 1);
    grid->addWidget(tags, 4, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);

    // textEdited comes from user input only, so the setText calls below and in Fill() do not run
    // this handler again.
    connect(alias_, &QLineEdit::textEdited, this, [this](const QString& text) {
        rules_.EditAlias(text.toStdString());
        const FilePageView view = rules_.View();
        if (Q(view.alias) != text) alias_->setText(Q(view.alias));
        alias_->setCursorPosition(static_cast<int>(alias_->text().size()));
        counter_->setText(Q(view.counter));
    });
    Fill();
}

// The dialog's edit_ member, and the rules with it, is destroyed before the dialog's child widgets
// are, so nothing may reach rules_ from here on.
CFileTagDlg::~CFileTagDlg() { views::dialogs::DisconnectEdits(this); }

std::string CFileTagDlg::AliasText() const { return alias_->text().toStdString(); }

void CFileTagDlg::Fill() {
    const FilePageView view = rules_.View();
    fileName_->setText(Q(view.fileName));
    alias_->setText(Q(view.alias));
    counter_->setText(Q(view.counter));
    period_->setText(Q(view.period));
    interval_->setText(Q(view.interval));
    for (int i = 0; i < kMaxFileTags; ++i) {
        // View() packs the tags in use, so rows past the end of the list are blanked and hidden.
        const bool used = i < static_cast<int>(view.tags.size());
        tagNames_[i]->setText(used ? Q(view.tags[i].name) : QString());
        tagTexts_[i]->setText(used ? Q(view.tags[i].text) : QString());
        tagNames_[i]->setVisible(used);
        tagTexts_[i]->setVisible(used);
    }
}

}  // namespace file_info
