/*
 * Shows a device configuration block in three tabs and writes the user's changes back when OK is
 * pressed. The pages work on copies kept in edit_, so Cancel has nothing to undo. OK first gathers
 * the pages' contents into one Apply, which may refuse them, and then runs ApplySettings, whose
 * failure is reported but does not keep the dialog open.
 */
#include "tools/file_info/file_info_dialog.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "settings/settings_write.h"
#include "settings/view_defaults.h"
#include "tools/file_info/display_page.h"
#include "tools/file_info/file_info_texts.h"
#include "tools/file_info/file_page.h"
#include "views/dialogs/circle_graph_page.h"
#include "views/dialogs/dialog_message.h"
#include "views/dialogs/dialog_parts.h"

namespace file_info {
namespace {

constexpr int kDlg = kDialogFileInfo;

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CFileCfgDlg::CFileCfgDlg(std::shared_ptr<acquisition::CDataManager> data, QWidget* parent)
    : QDialog(parent), edit_(std::move(data)) {
    setObjectName(QString::number(kDlg));
    setWindowTitle(Q(FileInfoLabel(kDlg, 0)));
    tabs_ = views::dialogs::Named<QTabWidget>(1087);
    // Without a configuration block the tabs stay empty and the three page pointers stay null, so
    // code that uses a page must check HasData() or be out of reach.
    if (edit_.HasData()) {
        const bool live = edit_.Data().Mode() == acquisition::DataMode::Live;
        display_ = new CFileDisplayDlg(edit_.Display(), live);
        circle_ = new views::dialogs::CCircleGraphDlg(edit_.CircleCopy(), edit_.Data());
        file_ = new CFileTagDlg(edit_.File());
        tabs_->addTab(display_, Q(FileInfoString(kTextTabDisplay)));
        tabs_->addTab(circle_, Q(FileInfoString(kTextTabCircle)));
        tabs_->addTab(file_, Q(FileInfoString(kTextTabFile)));
    }
    auto* restore = views::dialogs::Named<QPushButton>(1022, Q(FileInfoLabel(kDlg, 1022)));
    // RestoreDefaults uses the page pointers without a check; the disabled button keeps it from
    // running while they are null.
    restore->setEnabled(edit_.HasData());
    QDialogButtonBox* buttons = views::dialogs::OkCancel(this, kDlg);
    buttons->addButton(restore, QDialogButtonBox::ResetRole);
    connect(restore, &QPushButton::clicked, this, &CFileCfgDlg::RestoreDefaults);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
}

CFileCfgDlg::~CFileCfgDlg() = default;

void CFileCfgDlg::RestoreDefaults() {
    _tagViewDef defaults{};
    LoadViewDefaults(&defaults);
    edit_.RestoreDefaults(defaults);
    // Both pages still show the old values and are filled again; the file page is left alone
    // because the defaults do not touch the alias.
    display_->Reload();
    circle_->LoadSettings();
}

void CFileCfgDlg::accept() {
    if (edit_.HasData()) {
        // A value typed but not yet left is taken as it stands.
        if (QWidget* focused = focusWidget()) focused->clearFocus();
        const StoreResult result =
            edit_.Apply(display_->General(), display_->ShownChannel(), circle_->Settings(), file_->AliasText());
        // On a refusal Apply returns before it writes to the block, and the dialog stays open with
        // the user's entries.
        if (result == StoreResult::DuplicateScaleChannel) {
            views::dialogs::ShowDialogError(this, FileInfoString(kTextDuplicateScale));
            return;
        }
        // The settings hold for this session either way; the user learns
        // that the file does not have them.
        if (const acquisition::FileFault fault = edit_.ApplySettings(); fault.Faulted())
            views::dialogs::ShowDialogError(this, app_settings::SettingsNotWrittenText({fault.path, fault.error}));
    }
    // Also reached without data and after a failed write of the settings, so RunFileInfo returns
    // true in both cases.
    QDialog::accept();
}

bool RunFileInfo(QWidget* parent, std::shared_ptr<acquisition::CDataManager> data) {
    CFileCfgDlg dialog(std::move(data), parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace file_info
