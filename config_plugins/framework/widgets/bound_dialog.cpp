/*
 * Builds a modal dialog from a control table and runs it, by a user or by an installed driver. The
 * panel shows the logic's view; OK commits the focused control, then asks the logic, whose
 * message, if any, keeps the dialog open.
 */
#include "bound_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "messages.h"

namespace cfg {
namespace {

// The plug-ins load no Qt translations: the buttons speak the build's language.
QString OkText(PluginLanguage language) { return language == PluginLanguage::kChinese ? "确定" : "OK"; }
QString CancelText(PluginLanguage language) { return language == PluginLanguage::kChinese ? "取消" : "Cancel"; }

DialogDriver& Driver() {
    static DialogDriver driver;
    return driver;
}

}  // namespace

// An empty driver brings back the ordinary modal run.
void SetDialogDriver(DialogDriver driver) { Driver() = std::move(driver); }

CBoundDialog::CBoundDialog(QWidget* parent, const QString& caption, std::span<const ControlSpec> controls,
                           const TextTable& texts, const numedit::NumEditForm& form,
                           std::unique_ptr<IDialogLogic> logic)
    : QDialog(parent), logic_(std::move(logic)) {
    setWindowTitle(caption);
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    // Uses the member logic_, since the parameter was already moved from in the initializer list.
    panel_ = new ControlPanel(this, grid, controls, texts, form, *logic_, [this] { Reload(); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The object names stay the same in both languages, unlike the captions.
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->button(QDialogButtonBox::Ok)->setText(OkText(texts.language));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    buttons->button(QDialogButtonBox::Cancel)->setText(CancelText(texts.language));
    connect(buttons, &QDialogButtonBox::accepted, this, &CBoundDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CBoundDialog::reject);
    column->addWidget(buttons);
}

void CBoundDialog::Reload() { panel_->Render(logic_->View()); }

void CBoundDialog::accept() {
    // An entry that cannot be committed stops here, before the logic is asked.
    if (!panel_->CommitFocused()) return;
    const Outcome outcome = logic_->Accept();
    if (!outcome.message.empty()) {
        Messages().Inform(this, outcome.message);
        Reload();
        return;
    }
    // The base version closes the dialog; an unqualified call would recurse.
    QDialog::accept();
}

int CBoundDialog::Run() {
    Reload();
    if (!Driver()) return exec();
    // Without exec() the result is set here, so it counts as rejected until accept() succeeds.
    setResult(QDialog::Rejected);
    show();
    Driver()(*this);
    // A driver that returns with the dialog still open has cancelled it.
    if (isVisible()) reject();
    return result();
}

}  // namespace cfg
