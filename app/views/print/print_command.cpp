/*
 * Carries the print commands from the check for data to the finished job. Each command rejects a
 * request with nothing to print, gathers its settings, and wraps the matching printout in a
 * callback that draws on whatever printer it is given. Run hands that callback to the preview or
 * to the printer chosen in the dialog. The callbacks capture by reference, so both ways must
 * finish before the command returns.
 */
#include "views/print/print_command.h"

#include <QEventLoop>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include "acquisition/data_manager.h"
#include "views/dialogs/dialog_message.h"
#include "views/print/circle_print.h"
#include "views/print/curve_print.h"
#include "views/print/list_print.h"
#include "views/print/print_frame.h"
#include "views/print/print_info_dialog.h"
#include "views/print/print_texts.h"
#include "views/widgets/chart_paint.h"

namespace views::print {
namespace {

// The header texts, asked for only when a note is on; false when cancelled.
bool AskPrintInfo(QWidget* parent, PrintInfoMode mode) {
    if (!AsksForPrintInfo(mode)) return true;
    CPrintInfoDlg dialog(mode, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool Run(QWidget* parent, PrintTarget target, PrintMode mode, int pages, const PrintPages& print) {
    if (target == PrintTarget::Preview) return OpenPrintPreview(parent, mode, pages, print);
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog is built on this printer, so the dialog opens with the printout's own
    // orientation.
    printer.setPageOrientation(PaperOrientation(static_cast<int>(mode)));
    QPrintDialog dialog(&printer, parent);
    // The upper limit is kept at 1 or more, and choosing a page range is offered just for
    // printouts of several pages.
    dialog.setMinMax(1, std::max(1, pages));
    if (pages > 1) dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (dialog.exec() != QDialog::Accepted) return false;
    return print(printer);
}

}  // namespace

bool OpenPrintPreview(QWidget* owner, PrintMode mode, int pages, const PrintPages& print) {
    // The caller's objects stay alive while the frame shows them: its own
    // event loop runs until the frame is gone.
    QPointer<CPrintFrame> frame = new CPrintFrame(owner, static_cast<int>(mode), pages, print);
    bool printed = false;
    QEventLoop loop;
    QObject::connect(frame, &QObject::destroyed, &loop, &QEventLoop::quit);
    QObject::connect(frame, &CPrintFrame::printDone, &loop, [&printed] { printed = true; });
    frame->Open();
    // If the frame was already destroyed during Open, its quit signal has passed and the loop
    // would never end, so it is not entered.
    if (frame) loop.exec();
    return printed;
}

bool RunCurvePrint(QWidget* parent, PrintTarget target, std::shared_ptr<const acquisition::CDataManager> data,
                   const CurveState& curve) {
    if (!data || !data->Config() || !curve.HasData()) return false;
    if (!AskPrintInfo(parent, PrintInfoMode::Curve)) return false;
    // Read after the dialog has been accepted, so that changes made to the settings while it was
    // open reach the page.
    const CurvePrintSettings settings = CurvePrintSettings::Load();
    return Run(parent, target, PrintMode::Curve, 1,
               [&](QPrinter& printer) { return PrintCurve(printer, data, curve, settings); });
}

bool RunListPrint(QWidget* parent, PrintTarget target, std::shared_ptr<const acquisition::CDataManager> data,
                  const DataListState& list) {
    if (!data || !data->Config()) return false;
    // The count serves as the check for data and as the page limit offered by the dialog or
    // preview.
    const int pages = ListPrintPageCount(*data, list);
    if (pages <= 0) return false;
    const CurvePrintSettings settings = CurvePrintSettings::Load();
    return Run(parent, target, PrintMode::DataList, pages,
               [&](QPrinter& printer) { return PrintDataList(printer, *data, list, settings); });
}

bool RunCirclePrint(QWidget* parent, PrintTarget target, std::shared_ptr<const acquisition::CDataManager> data,
                    const CircleState& circle) {
    if (!data || !data->Config() || !circle.HasData()) return false;
    int largest = 0;
    // Checked before the texts are asked for, so the user doesn't fill in a form for a chart that
    // will be refused; `largest` supplies the number in the message.
    if (!CheckPrintChannels(*data, circle, CirclePrintSettings::Load(), &largest)) {
        views::dialogs::ShowDialogError(parent, FormatNumber(kTextTooManyChannels, largest));
        return false;
    }
    if (!AskPrintInfo(parent, PrintInfoMode::Circle)) return false;
    // Loaded a second time instead of keeping the copy used for the check, since the dialog has
    // run in between.
    const CirclePrintSettings settings = CirclePrintSettings::Load();
    return Run(parent, target, PrintMode::Circle, 1,
               [&](QPrinter& printer) { return PrintCircle(printer, *data, circle, settings); });
}

}  // namespace views::print
