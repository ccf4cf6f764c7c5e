#include "shell/frame/about_dialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "settings/language_settings.h"
#include "settings/program_facts.h"
#include "shell/frame/core/resource_text.h"

namespace frame {

QString ProgramTitle() {
    const std::string title = GetMainTitle();
    return QString::fromStdString(title.empty() ? GetProductShortName() : title);
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QString::number(IDD_ABOUTBOX));
    const QString title = ProgramTitle();
    setWindowTitle(QString::fromStdString(FormatText("%s %s", {LoadString(IDS_ABOUT), title.toStdString()})));
    auto* icon = new QLabel(this);
    icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    auto* version = new QLabel(title + " " + QString::fromStdString(GetVersionText()), this);
    version->setObjectName(QString::number(IDC_ABOUT_VERSION));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok =
        buttons->addButton(QString::fromStdString(DialogText(IDD_ABOUTBOX, IDOK_BUTTON)), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QString::number(IDOK_BUTTON));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(version, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(row);
    column->addWidget(buttons);
}

}  // namespace frame
