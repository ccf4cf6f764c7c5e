/*
 * Lets the user edit where measurements are saved and whether, and at which hour, they are saved
 * automatically. The constructor fills the controls from LoadSaveParam, Browse only changes the
 * path field, and accept checks the folder before it writes all three values back with
 * SaveSaveParam. Nothing is stored until accept succeeds; a failed check or write leaves the
 * dialog open with the entries intact.
 */
#include "shell/frame/save_settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "acquisition/save_outcome.h"
#include "settings/app_folders.h"
#include "settings/config_settings.h"
#include "shell/frame/core/hour_list.h"
#include "shell/frame/core/shell_texts.h"
#include "text/common_texts.h"
#include "text/user_prompt.h"

namespace frame {
namespace {

QString Text(int control) { return QString::fromStdString(app_text::DialogText(IDD_SAVESET, control)); }

bool IsFolder(const std::string& path) {
    // The error_code overload reports an unreadable or missing path as false instead of throwing.
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

std::string WithTrailingSlash(std::string path) {
    // "/data/runs" becomes "/data/runs/", while a path already ending in a slash stays as it is.
    // An empty path stays empty, as a slash would turn it into the root folder.
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

}  // namespace

CSaveSetDlg::CSaveSetDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QString::number(IDD_SAVESET));
    setWindowTitle(Text(0));
    auto* label = new QLabel(Text(IDC_SAVE_PATH_LABEL), this);
    label->setObjectName(QString::number(IDC_SAVE_PATH_LABEL));
    path_ = new QLineEdit(this);
    path_->setObjectName(QString::number(IDC_SAVE_PATH));
    path_->setMinimumWidth(300);
    auto* browse = new QPushButton(Text(IDC_BROWSE), this);
    browse->setObjectName(QString::number(IDC_BROWSE));
    auto_ = new QCheckBox(Text(IDC_AUTO_SAVE), this);
    auto_->setObjectName(QString::number(IDC_AUTO_SAVE));
    hour_ = new QComboBox(this);
    hour_->setObjectName(QString::number(IDC_AUTO_HOUR));
    // The row index is itself the stored hour: row 13 is hour 13 whichever clock style the texts
    // use. The rows must therefore stay in hour order, starting at 0.
    for (const std::string& text : HourListTexts(UsesTwelveHourClock())) hour_->addItem(QString::fromStdString(text));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(Text(app_text::IDOK_BUTTON), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QString::number(app_text::IDOK_BUTTON));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(Text(app_text::IDCANCEL_BUTTON), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QString::number(app_text::IDCANCEL_BUTTON));

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(path_, 0, 1);
    grid->addWidget(browse, 0, 2);
    grid->addWidget(auto_, 1, 0);
    grid->addWidget(hour_, 1, 1);
    grid->addWidget(buttons, 2, 0, 1, 3);

    _tagSaveParam param{};
    LoadSaveParam(&param);
    path_->setText(QString::fromStdString(param.SavePath));
    auto_->setChecked(param.Autoflag != 0);
    // A stored hour outside 0 to 23 falls back to row 0; an index past the list would leave the
    // box with no selection, and accept would then store -1.
    hour_->setCurrentIndex(param.AutoTime >= 0 && param.AutoTime < 24 ? param.AutoTime : 0);
    // Set by hand because the checkbox is filled before its toggled signal is connected below.
    hour_->setEnabled(param.Autoflag != 0);

    connect(auto_, &QCheckBox::toggled, hour_, &QWidget::setEnabled);
    connect(browse, &QPushButton::clicked, this, &CSaveSetDlg::Browse);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSaveSetDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSaveSetDlg::reject);
}

void CSaveSetDlg::Browse() {
    const QString chosen = QFileDialog::getExistingDirectory(
        this, QString::fromStdString(app_text::LoadString(IDS_CHOOSE_SAVE_FOLDER)), path_->text());
    // A cancelled folder dialog returns an empty string, and the path typed so far is kept.
    if (chosen.isEmpty() || !IsFolder(chosen.toStdString())) return;
    path_->setText(QString::fromStdString(WithTrailingSlash(chosen.toStdString())));
}

void CSaveSetDlg::accept() {
    // Blanks around a pasted path are dropped before the checks, so the trimmed text is what gets
    // tested and stored.
    const std::string typed = path_->text().trimmed().toStdString();
    // The default folder is made when it is first needed, which on a fresh
    // install is here; another folder must exist.
    if (!IsFolder(typed) && !IsUserDataFolder(typed)) {
        app_text::UserPrompt().Warn(app_text::FormatText(app_text::LoadString(IDS_SAVE_FOLDER_MISSING), {typed}),
                                    app_text::LoadString(app_text::IDS_NOTE));
        path_->setFocus();
        return;
    }
    // A folder that cannot take files would fail every save at a stop.
    if (const int error = acquisition::CheckSaveFolder(typed)) {
        app_text::UserPrompt().Warn(acquisition::UnusableFolderText(typed, error),
                                    app_text::LoadString(app_text::IDS_NOTE));
        path_->setFocus();
        return;
    }
    // The hour is stored even with automatic saving off, so it is still selected when the user
    // turns it on again later.
    const _tagSaveParam param{.Autoflag = auto_->isChecked() ? 1 : 0,
                              .AutoTime = hour_->currentIndex(),
                              .SavePath = WithTrailingSlash(typed)};
    // Closing only after a successful write means an accepted dialog always stands for stored
    // settings.
    if (!app_settings::TellIfNotWritten(SaveSaveParam(&param))) return;
    QDialog::accept();
}

}  // namespace frame
