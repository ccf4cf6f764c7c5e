/*
 * Builds the about box in its constructor: window title, icon, version line and one OK button.
 * Title and texts come from the settings and the text tables, so nothing has to be filled in
 * before exec().
 */
#include "shell/frame/about_dialog.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "settings/language_settings.h"
#include "settings/program_facts.h"
#include "shell/frame/core/shell_texts.h"
#include "shell/frame/program_icon.h"
#include "text/common_texts.h"

namespace frame {

QString ProgramTitle() {
    const std::string title = GetMainTitle();
    return QString::fromStdString(title.empty() ? GetProductShortName() : title);
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    // Object names are the decimal resource ids, so a widget can be looked up by its number.
    setObjectName(QString::number(IDD_ABOUTBOX));
    const QString title = ProgramTitle();
    setWindowTitle(
        QString::fromStdString(app_text::FormatText("%s %s", {app_text::LoadString(IDS_ABOUT), title.toStdString()})));
    setWindowIcon(ProgramIcon());
    auto* icon = new QLabel(this);
    icon->setObjectName("icon");
    icon->setPixmap(ProgramIcon().pixmap(32, 32));
    auto* version = new QLabel(title + " " + QString::fromStdString(GetVersionText()), this);
    version->setObjectName(QString::number(IDC_ABOUT_VERSION));
    auto* buttons = new QDialogButtonBox(this);
    // The accept role makes the button box emit accepted, which closes the dialog through the
    // connection below.
    QPushButton* ok =
        buttons->addButton(QString::fromStdString(app_text::DialogText(IDD_ABOUTBOX, app_text::IDOK_BUTTON)),
                           QDialogButtonBox::AcceptRole);
    ok->setObjectName(QString::number(app_text::IDOK_BUTTON));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Created without a parent: addLayout hands it to the column, which belongs to the dialog.
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    // The stretch of 1 gives spare width to the text, so the icon keeps its size.
    row->addWidget(version, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(row);
    column->addWidget(buttons);
}

}  // namespace frame
