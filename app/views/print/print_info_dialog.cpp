/*
 * Asks for the header texts of a printout and stores them for the next one. The constructor loads
 * the settings and saved texts of the chosen mode and builds one edit per row; accept copies the
 * edits back into the rows and saves them for that same mode. rows_ and edits_ run in parallel, so
 * an edit is matched to its note by index alone.
 */
#include "views/print/print_info_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "views/dialogs/dialog_message.h"
#include "views/print/print_texts.h"
#include "views/widgets/chart_paint.h"

namespace views::print {

bool AsksForPrintInfo(PrintInfoMode mode) {
    if (mode == PrintInfoMode::Curve) {
        _tagCurvePrintInfoSet set{};
        LoadCurvePrintInfoSet(&set);
        return AsksForPrintInfo(set.bBottom);
    }
    _tagCirclePrintInfoSet set{};
    LoadCirclePrintInfoSet(&set);
    return AsksForPrintInfo(set.bBottom);
}

CPrintInfoDlg::CPrintInfoDlg(PrintInfoMode mode, QWidget* parent) : QDialog(parent), mode_(mode) {
    setObjectName(QString::number(kDialogPrintInfo));
    setWindowTitle(Qs(PrintDialogText(kDialogPrintInfo, kControlCaption)));
    _tagPrintInfo stored{};
    if (mode == PrintInfoMode::Curve) {
        _tagCurvePrintInfoSet set{};
        LoadCurvePrintInfoSet(&set);
        LoadCurvePrintInfo(&stored);
        rows_ = PrintInfoRows(set.bBottom, set.Note, stored);
    } else {
        _tagCirclePrintInfoSet set{};
        LoadCirclePrintInfoSet(&set);
        LoadCirclePrintInfo(&stored);
        rows_ = PrintInfoRows(set.bBottom, set.Note, stored);
    }
    auto* form = new QFormLayout(this);
    for (const PrintInfoRow& row : rows_) {
        auto* edit = new QLineEdit(Qs(row.text), this);
        edit->setObjectName(QString::number(row.note == 0 ? kControlFirstInfoEdit : kControlLaterInfoEdits + row.note));
        // This limit counts characters, while the stored field is measured in bytes; PrintInfoOf
        // makes the final cut.
        edit->setMaxLength(kPrintTextSize);
        edit->setMinimumWidth(160);
        form->addRow(Qs(row.caption), edit);
        edits_.push_back(edit);
    }
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(Qs(PrintDialogText(kDialogPrintStyle, kControlOk)), QDialogButtonBox::AcceptRole)
        ->setObjectName(QString::number(kControlOk));
    buttons->addButton(Qs(PrintDialogText(kDialogPrintStyle, kControlCancel)), QDialogButtonBox::RejectRole)
        ->setObjectName(QString::number(kControlCancel));
    // accept() is virtual, so naming the base class here still runs the override that saves the
    // texts.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

void CPrintInfoDlg::accept() {
    for (size_t i = 0; i < rows_.size(); ++i) rows_[i].text = edits_[i]->text().toStdString();
    // Notes without a row come out empty, so saving clears any text stored for them earlier.
    const _tagPrintInfo info = PrintInfoOf(rows_);
    const app_settings::SettingsWrite write =
        mode_ == PrintInfoMode::Curve ? SaveCurvePrintInfo(&info) : SaveCirclePrintInfo(&info);
    if (!write) {
        views::dialogs::ShowDialogError(this, app_settings::SettingsNotWrittenText(write));
        // Returning before QDialog::accept() keeps the dialog and the typed texts, so the user can
        // try again or cancel.
        return;
    }
    QDialog::accept();
}

}  // namespace views::print
